#include "selection/KnownApplications.h"

#include <algorithm>
#include <span>

namespace tolva {
namespace {

// clang-format off
constexpr const char* chromiumBrowsers[] = {
    "google-chrome", "google-chrome-beta", "google-chrome-unstable", "google-chrome-canary",
    "chromium", "chromium-browser", "org.chromium.chromium",
    "brave-browser", "brave-browser-beta", "brave-browser-nightly",
    "microsoft-edge", "microsoft-edge-beta", "microsoft-edge-dev",
    "vivaldi", "vivaldi-stable", "vivaldi-snapshot", "opera", "opera gx",
};

constexpr const char* otherBrowsers[] = {
    "firefox", "firefox-esr", "firefox_firefox", "firefox-aurora", "firefox-dev", "firefox-nightly",
    "org.mozilla.firefox", "epiphany", "org.gnome.epiphany",
};

constexpr const char* classicTerminals[] = {
    "xterm", "uxterm", "koi8rxterm", "rxvt", "urxvt", "aterm", "eterm", "mlterm", "pterm", "putty",
};

/// Besides every class that ends in "term" or has "terminal" in it.
constexpr const char* terminals[] = {
    "alacritty", "blackbox", "com.mitchellh.ghostty", "com.raggesilver.blackbox", "contour", "cool-retro-term",
    "dev.warp.warp", "ghostty", "guake", "hyper", "kgx", "kitty", "konsole", "org.gnome.console", "org.gnome.ptyxis",
    "ptyxis", "rio", "sakura", "st", "st-256color", "tabby", "terminator", "terminology", "termit", "termite",
    "termius", "tilda", "tilix", "yakuake", "zutty",
};
// clang-format on

bool isListed(const QString& name, std::span<const char* const> list) {
    return std::ranges::any_of(list, [&name](const char* entry) { return name == QLatin1String(entry); });
}

} // namespace

ApplicationKind applicationKind(const QString& bundleIdentifier) {
    const QString name = bundleIdentifier.toLower();
    const auto isIn = [&name](std::span<const char* const> list) { return isListed(name, list); };
    if (isIn(chromiumBrowsers) || isIn(otherBrowsers))
        return ApplicationKind::browser;
    if (isIn(classicTerminals))
        return ApplicationKind::classicTerminal;
    if (isIn(terminals) || name.endsWith("term") || name.contains("terminal"))
        return ApplicationKind::terminal;
    return ApplicationKind::ordinary;
}

int fetchesPerPaste(const QString& bundleIdentifier) {
    return isListed(bundleIdentifier.toLower(), chromiumBrowsers) ? 2 : 1;
}

bool isTerminal(const QString& bundleIdentifier) {
    const ApplicationKind kind = applicationKind(bundleIdentifier);
    return kind == ApplicationKind::terminal || kind == ApplicationKind::classicTerminal;
}

} // namespace tolva
