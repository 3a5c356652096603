#include "core/Text.h"

#include <QTextBoundaryFinder>

namespace tolva {
namespace {

struct Advance {
    qsizetype characters = 0;
    qsizetype position = 0;
};

/// Walks over at most `limit` characters. QTextBoundaryFinder analyses all it is given, so it gets a window that
/// grows until the walk ends inside it.
Advance advance(QStringView text, qsizetype limit) {
    if (limit <= 0)
        return {};
    for (qsizetype window = std::min(limit, text.size()) + 16;; window *= 2) {
        const QStringView part = text.left(window);
        QTextBoundaryFinder finder{QTextBoundaryFinder::Grapheme, part};
        Advance walked;
        while (walked.characters < limit && finder.toNextBoundary() > 0)
            walked = {walked.characters + 1, finder.position()};
        // The window may end in half a surrogate pair, which makes a false boundary just before it.
        if (part.size() == text.size() || walked.position < part.size() - 1)
            return walked;
    }
}

} // namespace

qsizetype Text::count(QStringView text, qsizetype limit) {
    return advance(text, limit).characters;
}

QString Text::prefix(QStringView text, qsizetype length) {
    return text.left(advance(text, length).position).toString();
}

QString Text::suffix(QStringView text, qsizetype length) {
    return text.sliced(advance(text, count(text) - length).position).toString();
}

QString Text::shortened(QStringView text, qsizetype length) {
    const QString start = prefix(text, length);
    return start.size() < text.size() ? start + "…" : start;
}

QString Text::withoutAccents(const QString& text) {
    constexpr char16_t firstMark = 0x300;
    return text.normalized(QString::NormalizationForm_D).removeIf([](QChar character) {
        return character.unicode() >= firstMark && character.category() == QChar::Mark_NonSpacing;
    });
}

QString Text::counted(qsizetype count, const QString& noun) {
    return QString::number(count) + ' ' + noun + (count == 1 ? "" : "s");
}

} // namespace tolva
