#pragma once

#include "ui/AsyncPaste.h"
#include "ui/Surface.h"

#include <QLineEdit>

namespace tolva {

enum class ClipboardKind;

/// One line of editable text on the field surface.
///
/// Selecting in it never takes PRIMARY, as that would clear the selection that another application is showing.
/// Pasting never waits for the clipboard's owner.
class TextField : public QLineEdit, public Modifiers<TextField> {
    Q_OBJECT

public:
    /// The placeholder is also its accessible name, until it is `named`.
    explicit TextField(const QString& placeholder = {});

    /// Only the text, without ground, border or padding.
    TextField* plain();
    TextField* textFont(const QFont& font);
    /// Called for what the user types, not for `setText`.
    TextField* onEdit(std::function<void(const QString&)> handler);
    TextField* onSubmit(Action action);
    TextField* bound(const Binding<QString>& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// The toolkit's own menu would read the clipboard to know whether it may paste.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pasteFrom(ClipboardKind kind);

    bool m_isPlain = false;
    AsyncPaste m_paste{this};
};

inline TextField* textField(const QString& placeholder = {}) {
    return new TextField(placeholder);
}

/// A magnifying glass, a plain field, and a button that clears it while it holds text. Escape clears it too.
class SearchField : public Surface {
    Q_OBJECT

public:
    /// `onChange` hears of every change of the text, clearing included.
    SearchField(const QString& placeholder, std::function<void(const QString&)> onChange);

    TextField* field() const { return m_field; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextField* m_field;
};

/// Draws the ground and border that text inputs share.
void paintFieldSurface(QWidget* field);

} // namespace tolva
