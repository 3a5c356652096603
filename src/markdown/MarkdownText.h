#pragma once

#include "markdown/MarkdownLayout.h"
#include "markdown/ShapedText.h"
#include "markdown/TextSelection.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QWidget>

#include <list>
#include <map>

namespace tolva {

class CopyCodeButton;

/// An answer shown as Markdown, with text that can be selected across its blocks.
///
/// It takes the width it is offered and asks for its height through `heightForWidth`, so it belongs
/// in a layout inside the caller's scroll view. Running text takes the widget's font, which starts as
/// the message font. Nothing is laid out until a height is asked for.
class MarkdownText : public QWidget {
    Q_OBJECT

public:
    explicit MarkdownText(const QString& source = {}, QWidget* parent = nullptr);

    /// Shows `source`. When it extends the current one, only the end is redone and the selection stays.
    void setSource(const QString& source);
    const QString& source() const { return m_document.source(); }

    /// Dims the whole answer, as for the placeholder before the first words arrive.
    void setOpacity(qreal opacity);

    /// The text as it is shown, without its marks. The offsets below count in it.
    const QString& text() const { return m_document.text(); }
    qsizetype offsetAt(QPoint point) const;
    QRect characterRect(qsizetype offset) const;

    /// Selecting never takes PRIMARY: that would clear the selection in the application that an answer is meant for.
    void setSelection(TextRange range);
    TextRange selection() const { return m_selection.range(); }
    QString selectedText() const;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// The left button, from its press to its release.
    struct Drag {
        QPoint start;
        QPoint position;
        /// The link under the press, until the pointer moves away.
        QString link;
        /// The table whose scroll knob is held, as it was at the press.
        std::optional<MarkdownLayout::Frame> scrolledTable;
    };

    const MarkdownLayout& layoutFor(int width) const;
    const MarkdownLayout& currentLayout() const { return layoutFor(width()); }
    std::optional<MarkdownLayout::Frame> frameAt(QPoint point) const;
    std::optional<MarkdownLayout::Frame> tableWithKnobAt(QPoint point) const;
    void clear();
    void append(QStringView more);
    void relayout();
    void addVisibleCopyButtons();
    void placeCopyButton(size_t passage, CopyCodeButton* button);

    void beginSelection(QPoint point, TextSelection::Unit unit);
    void extendSelection(QPoint point);
    void selectionChanged();
    /// False when the pointer is within the edges.
    bool scrollTowardsPointer();
    void scrollFrame(const MarkdownLayout::Frame& frame, qreal offset);

    MarkdownDocument m_document;
    ScrollOffsets m_scrollOffsets;
    /// The most recently used first. Qt's layouts ask about a few widths in turn, each of which must grow cheaply.
    mutable std::list<MarkdownLayout> m_layouts;
    ShapeCache m_shapes;
    /// By passage, for the code blocks that are or lately were in sight.
    std::map<size_t, CopyCodeButton*> m_copyButtons;
    qreal m_opacity = 1;

    TextSelection m_selection;
    std::optional<Drag> m_drag;
    QBasicTimer m_autoScroll;
    /// Runs while a layout has more to place.
    mutable QBasicTimer m_layoutLeft;
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickPoint;
};

} // namespace tolva
