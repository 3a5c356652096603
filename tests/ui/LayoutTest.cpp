#include "ui/Kit.h"
#include "ui/Screens.h"
#include "ui/SettingsForm.h"
#include "ui/ViewTest.h"

#include <QPainter>

namespace tolva {
namespace {

using LayoutTest = ViewTest;

const QString longText = QString("several words ").repeated(30);

std::unique_ptr<QWidget> laidOut(QWidget* view, int width) {
    view->setFixedWidth(width);
    view->resize(fittingSize(view));
    view->grab();
    return std::unique_ptr<QWidget>(view);
}

TEST_F(LayoutTest, SpareRoomGoesEvenlyToFillingViewsAndOnlyThenToSpacers) {
    QWidget *fixed, *first, *second, *capped, *last;
    const auto row = laidOut(hstack(10, {box()->frame(50, 10)->assign(fixed), nullptr,
                                         box()->frame(99, 10)->shown(false), label("a")->fillWidth()->assign(first),
                                         spacer(), label("a longer one")->fillWidth()->assign(second)}),
                             380);
    EXPECT_EQ(fixed->width(), 50);
    EXPECT_EQ(first->width(), 150);
    EXPECT_EQ(second->width(), 150);

    const auto other = laidOut(hstack(0, {label("a")->fillWidth()->maxWidth(60)->assign(capped), spacer(),
                                          box()->frame(20, 10)->assign(last)}),
                               300);
    EXPECT_EQ(capped->width(), 60);
    EXPECT_EQ(last->x(), 280);
}

TEST_F(LayoutTest, TheWidestLabelGivesWayFirst) {
    Label *brief, *lengthy;
    const auto row = laidOut(hstack(0, {label("Short one")->assign(brief), label(longText)->assign(lengthy)}), 200);

    EXPECT_EQ(brief->linesFor(brief->width()), QStringList{"Short one"});
    EXPECT_EQ(lengthy->geometry().right(), 199);
    EXPECT_TRUE(lengthy->linesFor(lengthy->width()).join("").endsWith("…"));
}

TEST_F(LayoutTest, LabelsWrapUpToTheirLimitAndBreakUnbrokenText) {
    Label text("one\r\n\ntwo\nthree\nfour");
    EXPECT_EQ(text.linesFor(500), QStringList{"one  two three four"});
    EXPECT_EQ(text.lineLimit(3)->linesFor(500), (QStringList{"one", "", "two three four"}));

    text.setText(QString(5'000'000, u'x'));
    const QStringList lines = text.linesFor(100);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.last().endsWith("…"));
}

TEST_F(LayoutTest, ALabelMeasuresAgainAfterAChangeOfItsTextFontOrLimit) {
    QWidget parent;
    const auto measures = [&parent](Label* text) {
        text->setParent(&parent);
        QVariantList found{text->sizeHint()};
        for (const int width : {40, 90, 400})
            found << text->linesFor(width) << text->heightForWidth(width);
        return found;
    };
    Label* text = label("several words")->wraps();
    std::ignore = measures(text);

    text->setText(longText);
    EXPECT_EQ(measures(text), measures(label(longText)->wraps()));
    text->textFont(Font{16});
    EXPECT_EQ(measures(text), measures(label(longText, Font{16})->wraps()));
    // An attribute that the label leaves open comes from around it.
    parent.setFont([] {
        QFont italic;
        italic.setItalic(true);
        return italic;
    }());
    QFont inherited = Font{16};
    inherited.setItalic(true);
    EXPECT_EQ(measures(text), measures(label(longText, inherited)->wraps()));
    text->lineLimit(2);
    EXPECT_EQ(measures(text), measures(label(longText, inherited)->lineLimit(2)));
}

/// Draws a label's lines with `QPainter::drawText`, one to a line of the font's height, as in its own rectangle.
class DrawnText : public QWidget {
public:
    explicit DrawnText(const Label& label) : m_label(label) {
        setFont(label.font());
        resize(label.size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(DesignTokens::textPrimary.resolve(this));
        const QStringList lines = m_label.linesFor(width());
        const int lineHeight = fontMetrics().height();
        QRect line(0, (height() - int(lines.size()) * lineHeight) / 2, width(), lineHeight);
        for (const QString& text : lines) {
            painter.drawText(line, int(m_label.alignment()) | Qt::TextSingleLine | Qt::TextDontClip, text);
            line.translate(0, lineHeight);
        }
    }

private:
    const Label& m_label;
};

TEST_F(LayoutTest, ALabelMeasuresAndDrawsItsLinesAsTheFontMetricsAndDrawingTheTextWould) {
    QFont underlined = Font{13};
    underlined.setUnderline(true);
    const struct {
        QString text;
        QFont font;
        Qt::Alignment alignment;
        int lineLimit;
        QSize size;
    } cases[] = {
        {"Add Alias", Font{12}, Qt::AlignLeft | Qt::AlignVCenter, 1, {80, 15}},
        {"Record Shortcut", Font{12}, Qt::AlignCenter, 1, {117, 26}},
        {"Translate → TR", Font{22}.semibold(), Qt::AlignRight | Qt::AlignBottom, 1, {260, 40}},
        {"trailing spaces   ", Font{12}, Qt::AlignCenter, 1, {200, 20}},
        {"trailing spaces   ", Font{12}, Qt::AlignRight | Qt::AlignTop, 1, {200, 20}},
        {longText, Font{12.5}, Qt::AlignLeft | Qt::AlignVCenter, 1, {150, 20}},
        {longText, Font{11}, Qt::AlignHCenter | Qt::AlignVCenter, 3, {170, 60}},
        {"Привет, мир · ½ ✓", Font{9.5}.semibold(), Qt::AlignLeft | Qt::AlignVCenter, 1, {140, 14}},
        {"underlined", underlined, Qt::AlignLeft | Qt::AlignVCenter, 1, {100, 20}},
    };
    for (const auto& [text, font, alignment, lineLimit, size] : cases) {
        Label view(text, font, DesignTokens::textPrimary);
        view.lineLimit(lineLimit);
        view.setAlignment(alignment);
        view.resize(size);
        if (lineLimit == 1)
            EXPECT_EQ(view.sizeHint().width(), qCeil(QFontMetricsF(font).horizontalAdvance(text)));
        DrawnText reference{view};
        // Twice, as a second painting draws the lines that the first one shaped.
        for (int painting = 0; painting < 2; ++painting)
            EXPECT_EQ(view.grab().toImage(), reference.grab().toImage()) << text.left(20).toStdString();
    }
}

TEST_F(LayoutTest, FittingSizeIsRightAtOnceAfterAChangeDeepInside) {
    Label* text = label("one line")->wraps();
    Surface* list = vstack(0, {box(text)});
    Surface* view = show(vstack(0, {box(scrollView(list)->hugsContent()->maxHeight(100))})->fixedWidth(200));
    const int line = fittingSize(view).height();

    text->setText("two\nlines");
    EXPECT_EQ(fittingSize(view).height(), 2 * line);
    list->add(label("a third"));
    EXPECT_EQ(fittingSize(view).height(), 3 * line);
    text->setText(longText);
    EXPECT_EQ(fittingSize(view).height(), 100);
    list->setViews({label("one again")});
    EXPECT_EQ(fittingSize(view).height(), line);
}

TEST_F(LayoutTest, AViewJustAddedCanBeRevealed) {
    Surface* list = vstack(0, {box()->frame(50, 500)});
    ScrollView* scroller = show(scrollView(list)->frame(200, 100));
    Surface* added = box()->frame(50, 30);
    list->add(vstack(0, {box()->frame(50, 200), added, box()->frame(50, 500)}));

    scroller->reveal(added);
    EXPECT_EQ(added->mapTo(scroller, QPoint()).y(), 70);
}

TEST_F(LayoutTest, SettingsRowsPlaceTheirControlAndGrowWithTheirHelper) {
    QWidget *trailing, *leading;
    const Row plain{"Label", box()->frame(40, 20)->assign(trailing)};
    const Row bare{"", box()->frame(40, 20)->assign(leading)};
    Label* value = label("A value that is not squeezed");
    const Row helped{"Label", longText, value};
    const auto card = laidOut(SettingsCard{"", "A subtitle without a title", {plain, bare, helped}}, 400);

    EXPECT_EQ(plain->mapTo(card.get(), QPoint()), QPoint(16, 4));
    EXPECT_EQ(plain->height(), 48);
    EXPECT_EQ(trailing->geometry().right(), plain->width() - 1);
    EXPECT_EQ(leading->x(), 0);
    EXPECT_GT(helped->height(), 100);
    EXPECT_EQ(value->width(), value->sizeHint().width());
}

TEST(Screens, ClampingKeepsTheTopLeftOfAnOversizedRectangle) {
    const QRect bounds(100, 0, 800, 600);
    EXPECT_EQ(clampedInto({850, 590, 100, 50}, bounds, 8), QRect(792, 542, 100, 50));
    EXPECT_EQ(clampedInto({300, 300, 1000, 50}, bounds, 8), QRect(108, 300, 1000, 50));
}

} // namespace
} // namespace tolva
