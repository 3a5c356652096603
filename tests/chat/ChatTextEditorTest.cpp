#include "chat/ChatTextEditor.h"

#include "ChatFixtures.h"
#include "chat/AttachmentManager.h"
#include "support/TestDesktop.h"
#include "ui/Layout.h"
#include "ui/Theme.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace tolva::test {
namespace {

using testing::ElementsAre;

class ChatTextEditorTest : public testing::Test {
protected:
    void SetUp() override {
        Theme::shared().apply(false);
        const Binding<QString> binding{[this] { return text; }, [this](const QString& value) { text = value; }, &model,
                                       &QObject::objectNameChanged};
        const auto intercept = [this] { return isPaletteOpen; };
        editor = new ChatTextEditor{binding,
                                    {.placeholder = "Ask anything…",
                                     .font = Font{18},
                                     .verticalInset = 6,
                                     .attachments = &attachments,
                                     .onSubmit = [this] { submitted.append(text); },
                                     .onArrowUp = intercept,
                                     .interceptSubmit = intercept}};
        window.add(editor)->fixedWidth(400)->setWindowTitle("Composer");
        window.show();
        desktop.activate(desktop.waitForWindow("Composer"));
        requireThat("the editor has the focus", [this] { return editor->hasFocus(); });
    }

    void setText(const QString& value) {
        text = value;
        model.setObjectName(QUuid::createUuid().toString());
    }

    void waitForText(const QString& expected) {
        requireThat("the text is " + expected, [&] { return text == expected; });
    }

    void waitForAttachments(int count) {
        requireThat("they are attached", [&] { return attachments.pending().size() == count; });
    }

    TestDesktop& desktop = TestDesktop::current();
    QTemporaryDir folder;
    HTTPClient http;
    AttachmentManager attachments{AttachmentStorage{folder.filePath("Attachments")}, http};
    QObject model;
    QString text;
    QStringList submitted;
    bool isPaletteOpen = false;
    Surface window;
    ChatTextEditor* editor = nullptr;
};

TEST_F(ChatTextEditorTest, OffersKeysToItsOwnerAndGrowsWithItsText) {
    const int oneLine = editor->sizeHint().height();

    isPaletteOpen = true;
    desktop.press("a shift+Return b Up Return c");
    waitForText("a\nbc");
    EXPECT_NEAR(editor->sizeHint().height(), 2 * oneLine - 12, 1);

    isPaletteOpen = false;
    desktop.press("Up d alt+Return e");
    waitForText("ade\nbc");
    EXPECT_THAT(submitted, ElementsAre("ad\nbc"));

    setText("new");
    EXPECT_EQ(editor->sizeHint().height(), oneLine);
    desktop.press("s");
    waitForText("news");
}

TEST_F(ChatTextEditorTest, ComposesWithDeadKeysAndInputMethods) {
    const auto restoreLayout = qScopeGuard([this] { desktop.setKeyboardLayout("us"); });
    desktop.setKeyboardLayout("de");
    desktop.press("dead_acute e");
    waitForText("é");

    QInputMethodEvent preedit{"にほ", {}};
    QCoreApplication::sendEvent(editor, &preedit);
    EXPECT_EQ(text, "é");
    QInputMethodEvent commit;
    commit.setCommitString("日本");
    QCoreApplication::sendEvent(editor, &commit);
    EXPECT_EQ(text, "é日本");
}

TEST_F(ChatTextEditorTest, PastesTextBeforeWhatIsTypedNext) {
    desktop.setClipboardText("<b>copied</b>");
    desktop.press("ctrl+v x Return");
    requireThat("it is sent", [this] { return !submitted.isEmpty(); });
    EXPECT_THAT(submitted, ElementsAre("<b>copied</b>x"));

    setText("");
    desktop.write(Selection::primary, "selected");
    desktop.click(editor->mapToGlobal(editor->rect().center()), Button::middle);
    waitForText("selected");

    desktop.press("ctrl+a ctrl+c End ctrl+v");
    waitForText("selectedselected");
}

TEST_F(ChatTextEditorTest, AttachesPastedFilesAndImages) {
    const QByteArray url = writeFile(folder.filePath("my notes.txt"), "text").toEncoded();
    const std::pair<const char*, QByteArray> pastes[]{{"text/uri-list", "# comment\r\n" + url + "\r\n"},
                                                      {"x-special/gnome-copied-files", "copy\n" + url},
                                                      {"image/tiff", encoded(noise({4, 4}), "TIFF")}};
    for (int count = 0; const auto& [format, data] : pastes) {
        desktop.write(Selection::clipboard, data, format);
        desktop.press("ctrl+v");
        waitForAttachments(++count);
    }
    EXPECT_EQ(attachments.pending()[1].fileName, "my notes.txt");
    EXPECT_EQ(attachments.pending()[2].mediaType, "image/png");
    EXPECT_EQ(text, "");
}

TEST_F(ChatTextEditorTest, AttachesADroppedFileAsACopyAndInsertsDroppedText) {
    QList<bool> hovers;
    QObject::connect(editor, &ChatTextEditor::dragHoverChanged, &model, [&](bool isOver) { hovers.append(isOver); });
    const auto drop = [this](const QMimeData& data) {
        constexpr auto actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter{{5, 5}, actions, &data, Qt::LeftButton, Qt::ShiftModifier};
        QCoreApplication::sendEvent(editor->viewport(), &enter);
        QDropEvent release{{5, 5}, actions, &data, Qt::NoButton, Qt::ShiftModifier};
        QCoreApplication::sendEvent(editor->viewport(), &release);
        return release.dropAction();
    };

    QMimeData file, words;
    file.setUrls({writeFile(folder.filePath("a.pdf"), "%PDF")});
    words.setText("words");
    EXPECT_EQ(drop(file), Qt::CopyAction);
    waitForAttachments(1);
    drop(words);
    EXPECT_EQ(text, "words");
    EXPECT_THAT(hovers, ElementsAre(true, false));
}

} // namespace
} // namespace tolva::test
