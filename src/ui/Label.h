#pragma once

#include "ui/DesignTokens.h"
#include "ui/View.h"

#include <QLabel>
#include <QTextLayout>

namespace tolva {

/// Plain text. It stays on one line and ends in an ellipsis where room is short, unless it `wraps` or has a
/// `lineLimit`.
class Label : public QLabel, public Modifiers<Label> {
    Q_OBJECT

public:
    /// Without a colour it takes the foreground of the view around it.
    explicit Label(const QString& text = {}, const QFont& font = DesignTokens::bodyFont,
                   std::optional<Color> color = {});

    Label* textFont(const QFont& font);
    Label* color(std::optional<Color> color);
    /// Takes as many lines as it needs.
    Label* wraps() { return lineLimit(unlimited); }
    Label* lineLimit(int lines);
    Label* lineSpacing(int extra);
    Label* truncation(Qt::TextElideMode mode);
    Label* centered();
    /// Every digit takes the width of the widest, so a count or a clock keeps its place as it changes, in any family.
    /// For one line.
    Label* monospacedDigits();
    /// The pointer can select the text. It then wraps without a limit.
    Label* selectable();

    /// The lines drawn at this width, the ellipsis included.
    QStringList linesFor(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_lineLimit > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int unlimited = std::numeric_limits<int>::max();

    /// What measuring the text found, kept until the text, its font or how it is set changes. Shaping a line of
    /// text is the dearest part of laying out a pane, and a layout asks for the same measures again and again.
    struct Measures {
        QString text;
        QFont font;
        std::optional<QSize> sizeHint;
        /// For the latest few widths.
        QList<std::pair<int, QStringList>> linesByWidth;
        /// The shaped text, for breaking it into lines.
        std::unique_ptr<QTextLayout> wrapping;
        /// The text on one line, as shaped to measure it, to be drawn as well where it fits.
        std::shared_ptr<QTextLayout> line;
        /// The lines as last drawn, kept shaped in the painter's font: a row that fades in on hover repaints its
        /// labels on every frame.
        QStringList drawnLines;
        QFont drawnFont;
        std::vector<std::shared_ptr<QTextLayout>> shapedLines;
    };

    Label* remeasured();
    Measures& measures() const;
    QStringList layOutLines(int width) const;
    QTextLayout& wrapping() const;
    const std::vector<std::shared_ptr<QTextLayout>>& shapedLines(const QStringList& lines, const QFont& font) const;
    QSize measuredSize() const;
    /// Whether the drawn text, where it fits, is one line drawn as it was shaped to measure it.
    bool isOneShapedLine(const QString& drawn) const;
    bool isSelectable() const { return textInteractionFlags().testFlag(Qt::TextSelectableByMouse); }
    QString drawnText() const;
    int heightOfLines(qsizetype count) const;

    std::optional<Color> m_color;
    int m_lineLimit = 1;
    int m_lineSpacing = 0;
    Qt::TextElideMode m_truncation = Qt::ElideRight;
    bool m_hasMonospacedDigits = false;
    mutable Measures m_measures;
};

inline Label* label(const QString& text, const QFont& font = DesignTokens::bodyFont, std::optional<Color> color = {}) {
    return new Label(text, font, color);
}

} // namespace tolva
