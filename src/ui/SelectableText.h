#pragma once

#include "ui/View.h"

#include <QTextEdit>

namespace tolva {

/// Plain text of any length that the pointer can select. It fills its width, breaks even inside a word where it must,
/// and takes the foreground of the view around it.
class SelectableText : public QTextEdit, public Modifiers<SelectableText> {
    Q_OBJECT

public:
    SelectableText(QString text, const QFont& font, int lineSpacing = 0);

    SelectableText* content(const QString& text);
    /// The last line that shows ends in an ellipsis when there is more.
    SelectableText* lineLimit(std::optional<int> lines);

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SelectableText* invalidated();
    QString textFor(int width) const;
    void layOutFor(int width);

    QString m_text;
    int m_lineSpacing;
    std::optional<int> m_lineLimit;
    /// Nothing is laid out until a width is known.
    std::optional<int> m_laidOutWidth;
    QString m_shownText;
};

} // namespace tolva
