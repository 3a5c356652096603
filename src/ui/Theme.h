#pragma once

#include <QObject>

class QWidget;

namespace tolva {

/// Whether the application is drawn light or dark, and the style, font and palette that go with that.
class Theme : public QObject {
    Q_OBJECT

public:
    static Theme& shared();

    /// Gives the application its look and repaints every window. Call it before the first widget is made, and
    /// again whenever the appearance changes.
    void apply(bool dark);

    /// Whether `widget` is drawn dark; without a widget, whether the application is.
    static bool isDark(const QWidget* widget = nullptr);
    /// Keeps `widget` and everything inside it in one appearance, whatever the application's.
    static void force(QWidget* widget, bool dark);

signals:
    /// Only views that keep resolved colours (a text document, a cached picture) need this.
    void changed();

private:
    Theme() = default;

    bool m_isInstalled = false;
    bool m_isDark = false;
};

} // namespace tolva
