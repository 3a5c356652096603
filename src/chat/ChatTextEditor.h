#pragma once

#include "core/Async.h"
#include "ui/Font.h"
#include "ui/TextArea.h"

#include <QPointer>

namespace tolva {

class AttachmentManager;
enum class ClipboardKind;

/// The text field of a chat composer. It offers the keys that matter to its owner, and turns pasted and dropped files
/// into attachments. It asks for the height of its text, so `minHeight` and `maxHeight` make it grow and then scroll.
class ChatTextEditor : public TextArea {
    Q_OBJECT

public:
    /// Says whether it consumed the key.
    using KeyHandler = std::function<bool()>;

    struct Options {
        QString placeholder{};
        Font font{};
        int verticalInset = 0;
        /// Without one, files are pasted and dropped as text.
        AttachmentManager* attachments = nullptr;
        /// Return without Shift, unless intercepted.
        Action onSubmit{};
        /// Without one, an Escape that is not intercepted goes on to the window.
        Action onEscape{};
        KeyHandler onArrowUp{};
        KeyHandler onArrowDown{};
        KeyHandler interceptSubmit{};
        KeyHandler interceptEscape{};
    };

    /// It takes the focus when it is shown, and when `text` is changed from outside, which puts the caret at the end.
    ChatTextEditor(const Binding<QString>& text, Options options);

signals:
    /// True when a drag that could be attached enters; false when it leaves or is dropped.
    void dragHoverChanged(bool isHovering);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    Task<> insertPasted(ClipboardKind kind, std::stop_token stop) override;

private:
    void replaceText(const QString& text);
    void insertText(const QString& text);
    void setDragHovering(bool isHovering);
    Task<bool> attachPasted(std::stop_token stop);
    Task<> insertUnlessAttached(QString text, Completion<bool> didAttach, std::stop_token stop);

    Options m_options;
    QPointer<AttachmentManager> m_attachments;
    bool m_isReplacingText = false;
    bool m_isDragHovering = false;
    TaskScope m_tasks;
};

} // namespace tolva
