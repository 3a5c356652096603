#include "platform/Language.h"

#include <QLocale>

// The library's header uses FILE without including this.
#include <cstdio>

#include <cld2/public/compact_lang_det.h>

namespace tolva {

std::optional<QString> dominantLanguage(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    bool isReliable = false;
    int validBytes = 0;
    const CLD2::Language language =
        CLD2::DetectLanguageCheckUTF8(utf8.constData(), static_cast<int>(utf8.size()), true, &isReliable, &validBytes);
    if (!isReliable || language == CLD2::UNKNOWN_LANGUAGE)
        return std::nullopt;
    return QString(CLD2::LanguageCode(language));
}

QString lowercasedForDominantLanguage(const QString& text) {
    const auto language = dominantLanguage(text);
    return language ? QLocale{*language}.toLower(text) : text.toLower();
}

} // namespace tolva
