#pragma once

#include "ui/AsyncPaste.h"
#include "ui/View.h"

#include <QTextEdit>

namespace tolva {

/// Editable plain text of several lines on the field surface. It grows with its text from `minHeight` to `maxHeight`,
/// and scrolls beyond that. Pasting never waits for the clipboard's owner.
enum class ClipboardKind;

class TextArea : public QTextEdit, public Modifiers<TextArea> {
    Q_OBJECT

public:
    /// The placeholder is also its accessible name, until it is `named`.
    explicit TextArea(const QString& placeholder = {});

    /// Only the text, without ground, border or padding.
    TextArea* plain();
    TextArea* textFont(const QFont& font);
    TextArea* padding(int horizontal, int vertical);
    TextArea* bound(const Binding<QString>& text);

    /// The text as typed. `toPlainText` would turn no-break spaces into ordinary ones.
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    /// Inserts the text that the clipboard holds.
    virtual Task<> insertPasted(ClipboardKind kind, std::stop_token stop);

private:
    bool m_isPlain = false;
    AsyncPaste m_paste{this};
};

inline TextArea* textArea(const QString& placeholder = {}) {
    return new TextArea(placeholder);
}

} // namespace tolva
