#pragma once

#include <QObject>
#include <QPoint>

#include <memory>

namespace tolva {

/// A key going down anywhere on the desktop. The modifier keys themselves are not reported.
struct GlobalKeyEvent {
    /// Escape, Return, Enter, the navigation keys and A to Z are told apart; any other is `Qt::Key_unknown`.
    Qt::Key key = Qt::Key_unknown;
    /// Shift, Control, Alt and Meta (Super) only.
    Qt::KeyboardModifiers modifiers;
    /// One of Tolva's windows has the keyboard, and gets this key as a `QKeyEvent` too.
    bool isInOwnWindow = false;
    /// Tolva typed it itself, or took it away as one of its hotkeys: no other application got it from the user.
    bool isOwn = false;

    /// An arrow, Home, End, Page Up or Page Down.
    bool isNavigation() const;
};

/// The left, middle or right button going down or up anywhere on the desktop.
struct GlobalButtonEvent {
    Qt::MouseButton button = Qt::NoButton;
    /// In logical pixels.
    QPoint position;
    /// It landed in one of Tolva's windows, as they were at that moment.
    bool isInOwnWindow = false;
};

/// Watches keys and buttons in every application without taking them away, for as long as it lives.
class InputMonitor : public QObject {
    Q_OBJECT

public:
    explicit InputMonitor(QObject* parent = nullptr);
    ~InputMonitor() override;

signals:
    void keyPressed(const tolva::GlobalKeyEvent& event);
    void buttonPressed(const tolva::GlobalButtonEvent& event);
    void buttonReleased(const tolva::GlobalButtonEvent& event);

private:
    class Source;
    std::shared_ptr<Source> m_source;
};

/// Whether the left mouse button is down right now.
bool isLeftButtonDown();

} // namespace tolva
