#pragma once

#include <QString>

namespace tolva {

/// The applications that need keys or care of their own.
enum class ApplicationKind {
    ordinary,
    /// Its pages may draw selections that only a copy can read.
    browser,
    /// Ctrl+C and Ctrl+A belong to the program inside. Ctrl+Shift+V pastes.
    terminal,
    /// A terminal that pastes only the last selection, with Shift+Insert.
    classicTerminal,
};

/// By the class of the window's `WM_CLASS`, in any letter case.
ApplicationKind applicationKind(const QString& bundleIdentifier);

bool isTerminal(const QString& bundleIdentifier);

/// How often the application fetches the text of one paste. The browsers built on Chromium fetch it once before the
/// page hears of the paste and once as the page reads it or the paste goes in, which a busy page does late.
int fetchesPerPaste(const QString& bundleIdentifier);

} // namespace tolva
