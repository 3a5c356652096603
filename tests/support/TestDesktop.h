#pragma once

#include "support/Command.h"
#include "support/Screen.h"

#include <QDeadlineTimer>
#include <QUrl>

#include <memory>

namespace tolva::test {

/// What a desktop is made of. By default it has everything.
struct DesktopOptions {
    bool compositor = true;
    bool tray = true;
    bool keyring = true;
    bool sound = true;
    bool accessibilityBus = true;
    bool accessibilityEnabled = true;
    QString clipboardManager;          ///< None, "parcellite" or "mate".
    QString windowManager = "openbox"; ///< Or "xfwm4", or "i3", which tiles and has a bar along the bottom.
    QSize size{1920, 1080};
    double scale = 1;
    QString keyboardLayout = "us";
};

enum class Button { left = 1, middle, right };
enum class Selection { clipboard, primary };

/// A private desktop (see scripts/desktop) and the hands of its user. Positions are in device pixels.
/// Input is real and has reached the X server when a call returns; its effect has to be waited for.
class TestDesktop {
public:
    /// Starts a desktop that ends with this object, or with the process if that is killed.
    explicit TestDesktop(const DesktopOptions& options = {});
    /// Uses the desktop in `folder`, and leaves it running.
    explicit TestDesktop(const QString& folder);
    ~TestDesktop();
    Q_DISABLE_COPY_MOVE(TestDesktop)

    /// The path of scripts/desktop.
    static QString script();
    /// The desktop that this program's own windows are on.
    static TestDesktop& current();
    /// Moves this process into the desktop, all but its HOME. To be called before the QApplication is made.
    void makeCurrent();

    /// Starts a part that was left out: "tray", "compositor", "keyring" or "sound".
    void add(const QString& part);
    /// Switches the keyboard layout and returns once the window manager has grabbed its keys again.
    void setKeyboardLayout(const QString& layout) const;
    /// Ends the X server, as a logout does. The folder stays until the desktop ends.
    void endDisplay();
    /// Asks the compositor to quit. `add` starts another.
    void stopCompositor();
    /// Divides the screen into displays with these names, in one step that no other program sees half done, as a
    /// change of the outputs is; the first is on the output. Without any, the output is the one display again.
    void arrangeDisplays(const QList<std::pair<QString, QRect>>& displays) const;

    QString folder() const { return m_folder; }
    QString home() const { return m_folder + "/home"; }
    double scale() const { return m_environment.value("TOLVA_DESKTOP_SCALE").toDouble(); }
    const QProcessEnvironment& environment() const { return m_environment; }
    const Screen& screen() const { return *m_screen; }

    /// Runs a command in the desktop and returns its output. It must succeed.
    QByteArray run(const QStringList& command, const QByteArray& input = {}) const;

    /// Presses and releases keys, named as for xdotool: "super+shift+d", "Escape", "Down Down Return".
    void press(const QString& keys) const;
    void keyDown(const QString& keys) const;
    void keyUp(const QString& keys) const;
    /// Only characters that the keyboard layout has arrive reliably; paste any others.
    void type(const QString& text) const;

    void movePointer(QPoint position) const;
    /// Two calls are two clicks however quickly they follow each other; for a double click, give `times`.
    void click(QPoint position, Button button = Button::left, int times = 1) const;
    void buttonDown(Button button = Button::left) const;
    void buttonUp(Button button = Button::left) const;
    /// Moves the pointer in several steps, as a hand does.
    void glidePointer(QPoint to) const;
    void drag(QPoint from, QPoint to) const;
    /// Drags what lies at `from` into the application at `to`, and lets go once that application has said it
    /// takes it, as the cursor shows; a drop let go before the answer comes is cancelled by its source.
    void dragAndDrop(QPoint from, QPoint to) const;
    /// Turns the wheel at `position`; positive notches scroll down.
    void scroll(QPoint position, int notches) const;

    /// Empty when nobody offers that type.
    QByteArray read(Selection selection, const QString& type = "UTF8_STRING") const;
    /// Another program holds the data afterwards.
    void write(Selection selection, const QByteArray& data, const QString& type = "UTF8_STRING") const;
    QString clipboardText() const { return QString::fromUtf8(read(Selection::clipboard)); }
    void setClipboardText(const QString& text) const { write(Selection::clipboard, text.toUtf8()); }

    /// Waits for a window with `text` in its title.
    WindowInfo waitForWindow(const QString& text) const;
    /// Raises a window and waits until it has the focus.
    void activate(const WindowInfo& window) const;
    /// Does what the frame's close button does.
    void close(const WindowInfo& window) const;
    /// Makes a window the one that a file manager would draw the desktop's icons in.
    void turnIntoDesktopIcons(const WindowInfo& window) const;

    QImage screenshot(QRect area = {}) const { return m_screen->screenshot(area); }
    /// Everything that was handed to the browser or to xdg-open, oldest first.
    QList<QUrl> openedLinks() const;
    /// Plays a sound file into the default microphone, and returns when it has ended.
    void playIntoMicrophone(const QString& file) const;

private:
    void xdotool(const QStringList& arguments) const;

    QString m_folder;
    bool m_owned = false;
    QProcessEnvironment m_environment;
    std::unique_ptr<Screen> m_screen;
    mutable QPoint m_lastClick;
    mutable QDeadlineTimer m_doubleClick;
};

} // namespace tolva::test
