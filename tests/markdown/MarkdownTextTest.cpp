#include "markdown/MarkdownText.h"
#include "markdown/CopyCodeButton.h"
#include "support/Controls.h"
#include "support/Wait.h"
#include "ui/ScrollView.h"
#include "ui/Theme.h"

#include <QAccessible>
#include <QScrollBar>
#include <gmock/gmock.h>

namespace tolva::test {
namespace {

const QString answer = R"(# A **title**
Some *words* and `code`, 😀 and a [link](https://tolva.example/a).
שלום **עולם** and back

1. An item that is long enough to need more than a single line of this narrow view
2. Another

| Name | Value |
|:---|---:|
| a cell that wraps onto further lines | 1 |
| short |

```js
/* two
if */ const a = "b";
	call(a) // 😀
```
The end.)";

/// Records where a widget is painted, and which of the children that it gains have painted themselves.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }

    QRegion painted;
    QSet<QObject*> paintedChildren;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        else if (event->type() == QEvent::Paint && watched == m_widget)
            painted += static_cast<QPaintEvent*>(event)->region();
        else if (event->type() == QEvent::Paint)
            paintedChildren.insert(watched);
        return false;
    }

private:
    QWidget* m_widget;
};

/// Once it is all laid out at `width`. Each call lays out a further slice, which adds lines.
int wholeHeight(const MarkdownText& view, int width) {
    int height = 0;
    for (int more = 0; (more = view.heightForWidth(width)) != height;)
        height = more;
    return height;
}

QImage pictureOf(MarkdownText& view, int width = 320) {
    // On a loaded machine, even a short answer may take more than one slice.
    view.resize(width, std::max(wholeHeight(view, width), 1));
    return view.grab().toImage();
}

TEST(MarkdownText, StreamedAnswerLooksAsIfItCameWhole) {
    MarkdownText streamed;
    for (qsizetype length = 1; length <= answer.size(); ++length) {
        streamed.setSource(answer.first(length));
        MarkdownText whole{answer.first(length)};
        ASSERT_EQ(streamed.text(), whole.text());
        ASSERT_TRUE(pictureOf(streamed) == pictureOf(whole)) << answer.first(length).toStdString();
    }
}

TEST(MarkdownText, TakesANewAppearanceAtOnce) {
    MarkdownText drawn{answer};
    const QImage light = pictureOf(drawn);
    Theme::force(&drawn, true);
    MarkdownText fresh{answer};
    Theme::force(&fresh, true);
    EXPECT_TRUE(pictureOf(drawn) == pictureOf(fresh));
    EXPECT_FALSE(pictureOf(drawn) == light);
}

TEST(MarkdownText, LongLineWrapsWithoutASeam) {
    const QString source = QString{"word "}.repeated(600);
    MarkdownText view;
    view.resize(300, 100);
    for (qsizetype length = 0; length <= source.size(); length += 25) {
        view.setSource(source.first(length));
        view.heightForWidth(300);
    }

    std::map<int, int> wordsByLine;
    for (qsizetype offset = 0; offset < source.size(); offset += 5) {
        const QRect rect = view.characterRect(offset);
        ++wordsByLine[rect.top()];
        ASSERT_EQ(view.offsetAt({rect.left() + 1, rect.center().y()}), offset);
    }
    wordsByLine.erase(wordsByLine.rbegin()->first);
    EXPECT_THAT(wordsByLine, testing::Each(testing::Pair(testing::_, wordsByLine.begin()->second)));
}

TEST(MarkdownText, SelectionStaysOnItsWordsUntilTheAnswerIsReplaced) {
    MarkdownText view{"Some **bold wo"};
    view.setSelection({7, 11});
    view.setSource("Some **bold words** and more");
    EXPECT_EQ(view.selectedText(), "bold");
    view.setSource("Other");
    EXPECT_EQ(view.selectedText(), "");
    EXPECT_EQ(view.text(), "Other");
}

TEST(MarkdownText, ShowsHugeAndHostileAnswers) {
    const auto fill = [](const QString& unit, qsizetype size = 100'000) { return unit.repeated(size / unit.size()); };
    const QString sources[] = {
        fill(answer + "\n\n", 1'000'000),
        fill("x"),
        fill("*a **b [c](`"),
        fill("["),
        fill("👩‍👩‍👧 אב ", 20'000),
        "- " + fill("e\u0301\u0301"),
        fill("```\n"),
        "```js\n" + fill("/* \\\" `"),
        fill("a|", 4000) + "\n" + fill("---|", 8000) + fill("\nb|"),
        QString{QChar{0xD83D}} + QChar{0} + "\r\f\u2028*\n```go\n" + QChar{0xDC00},
    };
    for (const QString& source : sources) {
        MarkdownText view{source};
        view.resize(400, view.heightForWidth(400));
        view.setSelection({0, view.text().size()});
        const QRect end{0, std::max(view.height() - 300, 0), 400, 300};
        EXPECT_FALSE(view.grab(end).isNull());
        EXPECT_GT(view.offsetAt(end.bottomRight()), 0) << source.left(20).toStdString();
    }
}

TEST(MarkdownText, OffersItsTextToAssistiveTechnology) {
    MarkdownText view{"**Hello** <b>you</b>"};
    QAccessibleTextInterface* accessible = QAccessible::queryAccessibleInterface(&view)->textInterface();
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(0, accessible->characterCount()), "Hello <b>you</b>");
    accessible->setSelection(0, 6, 99);
    EXPECT_EQ(view.selectedText(), "<b>you</b>");
}

class MarkdownOnScreen : public testing::Test {
protected:
    void show(const QString& source, QSize size = {420, 600}) {
        view->setSource(source);
        window.setWindowTitle("Answer");
        window.resize(size);
        window.show();
        desktop.activate(desktop.waitForWindow("Answer"));
        ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow(); }));
    }

    /// Just inside the left edge of the first character of `words`.
    QPoint startOf(const QString& words) const {
        const QRect rect = view->characterRect(view->text().indexOf(words));
        return view->mapToGlobal(QPoint{rect.left() + 1, rect.center().y()});
    }

    bool selects(const QString& words) const {
        return waitUntil([&] { return view->selectedText() == words; });
    }

    bool isLaidOut() const {
        const int height = wholeHeight(MarkdownText{view->source()}, view->width());
        return waitUntil([&] { return view->height() == height; });
    }

    QList<CopyCodeButton*> visibleCopyButtons() const {
        QList<CopyCodeButton*> buttons = view->findChildren<CopyCodeButton*>();
        buttons.removeIf([](const CopyCodeButton* button) { return !button->isVisible(); });
        return buttons;
    }

    TestDesktop& desktop = TestDesktop::current();
    MarkdownText* view = new MarkdownText;
    ScrollView window{view};
};

TEST_F(MarkdownOnScreen, SelectsAcrossBlocksAndCopiesWithoutTakingPrimary) {
    desktop.write(Selection::primary, "theirs");
    show(answer);
    desktop.click(startOf("ords"), Button::left, 2);
    EXPECT_TRUE(selects("words"));
    desktop.click(startOf("const"), Button::left, 3);
    EXPECT_TRUE(selects("if */ const a = \"b\";"));

    const QString expected = "Another\n\nName\tValue\na cell that wraps onto further lines\t1\nshort\n\n/* ";
    desktop.drag(startOf("Another"), startOf("two"));
    EXPECT_TRUE(selects(expected));
    desktop.press("ctrl+c");
    EXPECT_TRUE(waitUntil([&] { return desktop.clipboardText() == expected; }));
    EXPECT_EQ(desktop.read(Selection::primary), "theirs");
}

TEST_F(MarkdownOnScreen, DraggingBeyondTheEdgeScrolls) {
    show(QString{"- item\n"}.repeated(40) + "- last", {300, 200});
    desktop.movePointer(startOf("item"));
    desktop.buttonDown();
    desktop.glidePointer(window.mapToGlobal(QPoint{250, 300}));
    EXPECT_TRUE(waitUntil([&] { return view->selectedText().endsWith("last"); }));
    desktop.buttonUp();
    EXPECT_GT(window.verticalScrollBar()->value(), 0);
}

TEST_F(MarkdownOnScreen, OpensOnlyWebLinks) {
    show("[local](file:///etc/passwd) or [web](https://tolva.example/page)");
    desktop.click(startOf("ocal"));
    desktop.click(startOf("eb"));
    ASSERT_TRUE(waitUntil([&] { return !desktop.openedLinks().isEmpty(); }));
    EXPECT_EQ(desktop.openedLinks(), QList{QUrl{"https://tolva.example/page"}});
}

TEST_F(MarkdownOnScreen, CopiesTheWholeOfAGrowingCodeBlock) {
    show("```sh\nls");
    Controls controls{desktop, "markdown_tests"};
    controls.waitFor("Copy");
    view->setSource("```sh\nls -l\n\n  cd **\n```\nDone");
    controls.click("Copy");
    EXPECT_TRUE(waitUntil([&] { return desktop.clipboardText() == "ls -l\n\n  cd **"; }));
}

TEST_F(MarkdownOnScreen, WideTableAndCodeScrollSideways) {
    show("a|b|c|d|far\n---|---|---|---|---\n```\n" + QString{"long "}.repeated(300) + "end\n```");
    for (const QString words : {"far", "end"}) {
        const auto isInSight = [&] { return view->characterRect(view->text().indexOf(words)).right() < view->width(); };
        ASSERT_FALSE(isInSight());
        const QPointF point{50, qreal(view->mapFromGlobal(startOf(words)).y())};
        QWheelEvent turn{point, {}, {}, {0, -120'000}, Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false};
        QCoreApplication::sendEvent(view, &turn);
        EXPECT_TRUE(isInSight());
    }
}

TEST_F(MarkdownOnScreen, AHugeLineIsLaidOutOverSeveralTurnsToItsWholeHeight) {
    const QString line = QString{"word "}.repeated(100'000);
    show(line);
    ASSERT_TRUE(waitUntil([&] { return window.verticalScrollBar()->isVisible(); }));
    const int height = wholeHeight(MarkdownText{line}, view->width());
    EXPECT_TRUE(waitUntil([&] { return view->height() == height; })) << view->height() << " of " << height;
}

TEST_F(MarkdownOnScreen, ACopyButtonStaysOnItsCodeWhileANewWidthIsLaidOut) {
    // Long enough that each width takes several turns to lay out.
    const QString paragraph = QString{"Words that wrap over the lines of this view. "}.repeated(20) + "\n\n";
    show(paragraph.repeated(600) + "```sh\nls -l\n```");
    const qsizetype code = view->text().lastIndexOf("ls -l");
    for (const int width : {300, 360}) {
        ASSERT_TRUE(isLaidOut());
        window.scrollToEnd();
        ASSERT_TRUE(waitUntil([&] { return visibleCopyButtons().size() == 1; }));

        window.resize(width, window.height());
        ASSERT_TRUE(waitUntil([&] { return view->width() < width; }));
        ASSERT_TRUE(isLaidOut());
        window.scrollToEnd();
        // Just above the code, and nowhere else.
        EXPECT_TRUE(waitUntil([&] {
            const QList<CopyCodeButton*> buttons = visibleCopyButtons();
            const int codeTop = view->characterRect(code).top();
            return buttons.size() == 1 && buttons[0]->geometry().bottom() < codeTop &&
                   buttons[0]->geometry().top() > codeTop - 60;
        })) << visibleCopyButtons().size();
    }
}

TEST_F(MarkdownOnScreen, GrowingRepaintsOnlyTheEnd) {
    const QString lines = QString{"line\n"}.repeated(10);
    for (const QString& source : {lines + "last", "```js\n" + lines + "last"}) {
        PaintRecorder recorder{view};
        show(source);
        const auto hasPainted = [&](const QString& words) {
            return waitUntil([&] { return recorder.painted.contains(view->mapFromGlobal(startOf(words))); });
        };
        ASSERT_TRUE(hasPainted("last"));
        // The Copy button of code comes after the text, and as it appears, what lies under it is painted again.
        if (source.startsWith("```"))
            ASSERT_TRUE(waitUntil([&] { return !recorder.paintedChildren.isEmpty(); }));
        QCoreApplication::processEvents();

        recorder.painted = {};
        view->setSource(source + " word");
        ASSERT_TRUE(hasPainted("word"));
        EXPECT_GT(recorder.painted.boundingRect().top(), view->characterRect(lines.size() / 2).top());
    }
}

} // namespace
} // namespace tolva::test
