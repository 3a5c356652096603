#include "chat/ResponseSpeaker.h"

#include <QRegularExpression>

namespace tolva {
namespace {

struct Replacement {
    const char* pattern;
    const char* spoken;
};

/// In order: nothing inside a code block is read, an image goes before it can pass for a link, and double markers go
/// before single ones.
constexpr std::array replacements{
    Replacement{R"(```[\s\S]*?```)", " code block "},
    Replacement{R"(`([^`]+)`)", R"(\1)"},
    Replacement{R"(!\[[^\]]*\]\([^)]*\))", ""},
    Replacement{R"(\[([^\]]+)\]\([^)]*\))", R"(\1)"},
    Replacement{R"(^\s{0,3}#{1,6}\s+)", ""},
    Replacement{R"(\*\*([^*]+)\*\*)", R"(\1)"},
    Replacement{R"(\*([^*]+)\*)", R"(\1)"},
    Replacement{R"(__([^_]+)__)", R"(\1)"},
    Replacement{R"(_([^_]+)_)", R"(\1)"},
    Replacement{R"(~~([^~]+)~~)", R"(\1)"},
    Replacement{R"(^\s*[-*+]\s+)", ""},
    Replacement{R"(^\s*\d+\.\s+)", ""},
};

} // namespace

QString spokenText(QString markdown) {
    constexpr auto options = QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    for (const auto& [pattern, spoken] : replacements)
        markdown.replace(QRegularExpression{pattern, options}, spoken);
    return markdown.trimmed();
}

void ResponseSpeaker::toggle(const QString& markdown) {
    if (isSpeaking())
        stop();
    else
        speak(spokenText(markdown));
}

} // namespace tolva
