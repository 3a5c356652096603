#include "support/DesktopTest.h"
#include "support/StandInGateway.h"

namespace tolva::test {
namespace {

constexpr auto cardTitle = "Screenshot preview";
constexpr QRect someArea{200, 100, 600, 400};

QPoint farCorner(const QRect& area) {
    return area.bottomRight() + QPoint(1, 1);
}

QImage decoded(const QByteArray& png) {
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

class ScreenshotsTest : public DesktopTest {
protected:
    void start(QJsonObject defaults = {}) {
        defaults.insert("shortcut.captureFullscreen", "Super+Shift+F");
        defaults.insert("shortcut.captureWindow", "Super+Shift+W");
        tolva = &launch({.defaults = defaults, .environment = gateway.environment()});
        requireThat("the tray shows the icon", [this] { return !desktop().screen().trayIcons().isEmpty(); });
    }

    void waitForSelector() {
        requireThat("the selector has the keyboard", [this] {
            const auto focused = desktop().screen().focusedWindow();
            return focused && focused->title.startsWith("Select a");
        });
    }

    QList<WindowInfo> cards() {
        QList<WindowInfo> windows = tolva->windows();
        windows.removeIf([](const WindowInfo& window) { return window.title != cardTitle; });
        return windows;
    }

    void waitForCards(qsizetype count) {
        requireThat(QString("there are %1 cards").arg(count), [&] { return cards().size() == count; });
    }

    void captureArea(const QRect& area = someArea) {
        const qsizetype cardCount = cards().size();
        const qsizetype captureCount = tolva->log().count("Captured ");
        desktop().press("super+shift+2");
        waitForSelector();
        desktop().drag(area.topLeft(), farCorner(area));
        tolva->waitForLog("Captured ", int(captureCount) + 1);
        waitForCards(cardCount + 1);
    }

    QImage copied() {
        desktop().setClipboardText("before");
        tolva->click("Copy");
        return require("an image on the clipboard", [this] {
            const QImage image = decoded(desktop().read(Selection::clipboard, "image/png"));
            return image.isNull() ? std::nullopt : std::optional{image};
        });
    }

    /// Closes the one card that was there before the newest.
    void closeOlderCard() {
        waitForCards(2);
        tolva->click("Close");
        waitForCards(1);
    }

    void place(const Editor& editor, QPoint position) {
        const QString id = QString::number(editor.window().id);
        desktop().run({"xdotool", "windowsize", "--sync", id, "400", "300", "windowmove", "--sync", id,
                       QString::number(position.x()), QString::number(position.y())});
    }

    StandInGateway gateway;
    RunningTolva* tolva = nullptr;
};

struct Display {
    const char* name;
    DesktopOptions options;
};

void PrintTo(const Display& display, std::ostream* stream) {
    *stream << display.name;
}

class ScreenshotsOnDisplays : public ScreenshotsTest, public testing::WithParamInterface<Display> {
    void SetUp() override { startDesktop(GetParam().options); }
};

INSTANTIATE_TEST_SUITE_P(
    , ScreenshotsOnDisplays,
    testing::Values(Display{"Composited", {}}, Display{"PlainAtScale2", {.compositor = false, .scale = 2}},
                    Display{"XfwmAtScale1_5", {.windowManager = "xfwm4", .size{1366, 768}, .scale = 1.5}}),
    testing::PrintToStringParamName());

TEST_P(ScreenshotsOnDisplays, CapturesAreExactAndLeaveTheCardsOut) {
    const QImage bare = desktop().screenshot();
    const QRect belowTray = bare.rect().adjusted(0, 120, 0, 0);
    start();

    const QRect area{210, 120, 600, 402};
    captureArea(area);
    EXPECT_TRUE(copied() == bare.copy(area));

    // Its edges fall on whole logical pixels at every scale here.
    const QRect underCard{QPoint(600, 360), QSize((bare.width() - 606) / 6 * 6, bare.height() - 366)};
    ASSERT_TRUE(underCard.intersects(cards().first().geometry));
    captureArea(underCard);
    closeOlderCard();
    EXPECT_TRUE(copied() == bare.copy(underCard));

    desktop().press("super+shift+f");
    tolva->waitForLog("Captured ", 3);
    closeOlderCard();
    const QImage fullscreen = copied();
    EXPECT_EQ(fullscreen.size(), bare.size());
    EXPECT_TRUE(fullscreen.copy(belowTray) == bare.copy(belowTray));
}

TEST_P(ScreenshotsOnDisplays, AWindowIsCapturedWholeFromUnderAnother) {
    Editor back{desktop(), EditorKind::xterm};
    Editor front{desktop(), EditorKind::xterm};
    place(back, {100, 100});
    place(front, {250, 250});
    const QRect inside = back.window().geometry;
    const QColor ground = desktop().screen().pixel(inside.topLeft() + QPoint(60, 100));
    start();

    tolva->chooseFromTray("Capture Window");
    waitForSelector();
    desktop().click(inside.topLeft() + QPoint(60, 100));
    tolva->click("Save");
    tolva->waitForLog("Saved ");

    const QDir pictures(tolva->path("~/Pictures"));
    const QImage picture(pictures.filePath(pictures.entryList(QDir::Files).value(0)));
    ASSERT_GT(picture.width(), inside.width());
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
    // The frame of the window in front runs through this part of the one behind.
    QRect middle({}, inside.size() * 0.6);
    middle.moveCenter(picture.rect().center());
    QImage plain(middle.size(), picture.format());
    plain.fill(ground);
    EXPECT_TRUE(picture.copy(middle) == plain);
}

TEST_P(ScreenshotsOnDisplays, TheCurtainShowsTheWallpaperOverTheIconsAndUnderWindows) {
    const QImage wallpaper = desktop().screenshot();
    const Screen& screen = desktop().screen();
    Editor icons{desktop(), EditorKind::xterm};
    const WindowInfo iconWindow = icons.window();
    desktop().turnIntoDesktopIcons(iconWindow);
    Editor application{desktop(), EditorKind::xterm};
    const QPoint origin = icons.window().geometry.topLeft();
    place(application, origin + QPoint(150, 100));
    const auto showsWallpaperAt = [&](QPoint point) { return screen.pixel(point) == wallpaper.pixelColor(point); };
    const QPoint onIcons = origin + QPoint(50, 80), onApplication = application.window().geometry.center();
    requireThat("the icons show", [&] { return !showsWallpaperAt(onIcons); });
    start();

    tolva->chooseFromTray("Hide Desktop Icons");
    EXPECT_TRUE(waitUntil([&] { return showsWallpaperAt(onIcons) && !showsWallpaperAt(onApplication); }));
    EXPECT_TRUE(screen.windows().last().id == application.window().id);

    // A click reaches the desktop, which some window managers then raise.
    desktop().click(onIcons);
    EXPECT_TRUE(waitUntil([&] { return screen.windows().first().id == iconWindow.id && showsWallpaperAt(onIcons); }));

    tolva->chooseFromTray("Show Desktop Icons");
    tolva->waitForLog("Desktop icons restored");
    EXPECT_TRUE(waitUntil([&] { return !showsWallpaperAt(onIcons); }));
}

TEST_F(ScreenshotsTest, EscapeCancelsAndGivesTheKeyboardBack) {
    Editor editor{desktop(), EditorKind::mousepad};
    start();
    for (const char* hotkey : {"super+shift+2", "super+shift+w"}) {
        desktop().press(hotkey);
        waitForSelector();
        desktop().press("Escape");
        requireThat("the selector is gone", [&] { return tolva->windows().isEmpty(); });
        desktop().type("x");
    }
    editor.waitForText("xx");
    EXPECT_FALSE(tolva->log().contains("Captured"));
}

TEST_F(ScreenshotsTest, AFailedUploadKeepsTheCardAndASuccessfulOneSharesAndRemembersIt) {
    const QImage expected = desktop().screenshot(someArea);
    start();
    captureArea();

    gateway.fail("POST assets/upload", 503, "busy");
    tolva->click("Upload");
    tolva->waitForText("Tolva asset error 503: busy");

    gateway.hold("POST assets/upload");
    tolva->click("Upload");
    tolva->waitFor("Uploading*");
    EXPECT_TRUE(copied() == expected);
    gateway.release();
    waitForCards(0);

    const StoredAsset asset = gateway.uploads.assets().value(0);
    EXPECT_TRUE(decoded(asset.file.data) == expected);
    EXPECT_EQ(asset.fields.value("useCase"), "screenshot");
    EXPECT_EQ(desktop().clipboardText(), asset.shareUrl);
    tolva->waitForLog("Share link ready, showing banner");

    tolva->restart();
    tolva->chooseFromTray({asset.fields.value("title"), "Open Link"});
    EXPECT_TRUE(waitUntil([&] { return desktop().openedLinks() == QList{QUrl(asset.shareUrl)}; }));
}

TEST_F(ScreenshotsTest, AutoCloseSparesTheCardUnderThePointerAndOneThatFailedToUpload) {
    start({{"quickAccessAutoCloseEnabled", true},
           {"quickAccessAutoCloseInterval", 5},
           {"quickAccessAutoCloseAction", "uploadAndClose"},
           {"quickAccessPosition", "left"}});
    gateway.fail("POST assets/upload", 200, "nonsense");
    captureArea();
    tolva->waitForLog("Upload failed");

    captureArea();
    const QPoint secondCard{150, 790};
    desktop().movePointer(secondCard);
    desktop().press("super+shift+f");
    // The third card came last and has gone, so the other two have outlived their time.
    requireThat("a card was uploaded", [&] { return !gateway.uploads.assets().isEmpty(); });
    EXPECT_EQ(gateway.uploads.assets().first().fields.value("width"), "1920");
    waitForCards(2);

    desktop().movePointer({900, 500});
    waitForCards(1);
    EXPECT_EQ(gateway.uploads.assets().size(), 2);
    EXPECT_TRUE(tolva->shows("Upload failed"));
}

TEST_F(ScreenshotsTest, DraggingDropsTheFileAndClosesTheCardUnlessShiftIsHeld) {
    const auto page = Editor::page(desktop(), R"html(
        <textarea id="text" style="width: 100%; height: 90vh"></textarea>
        <script>{
            const field = document.getElementById('text');
            const show = value => { field.value = value; field.dispatchEvent(new Event('input', {bubbles: true})); };
            field.ondragover = event => { event.preventDefault(); show('over'); };
            field.ondrop = event => {
                event.preventDefault();
                createImageBitmap(event.dataTransfer.files[0]).then(image => show(image.width));
            };
        }</script>)html");
    start();
    captureArea();
    const auto dragToPage = [&] {
        const QPoint target = page.window().geometry.center();
        desktop().movePointer(tolva->waitFor(cardTitle).geometry.center() - QPoint(85, 0));
        desktop().buttonDown();
        requireThat("the drag is over the page", [&] {
            desktop().glidePointer(target + QPoint(20, 20));
            desktop().glidePointer(target);
            return page.text() == "over";
        });
        desktop().buttonUp();
    };

    desktop().keyDown("shift");
    dragToPage();
    page.waitForText("600");
    desktop().keyUp("shift");

    dragToPage();
    page.waitForText("600");
    waitForCards(0);
}

TEST_F(ScreenshotsTest, APinShowsTheCaptureAndMovesWithThePointer) {
    startDesktop({.compositor = false, .scale = 2});
    constexpr QMargins rim{100, 100, 20, 20};
    const QImage expected = desktop().screenshot(someArea - rim);
    start();
    captureArea();
    tolva->click("Pin");
    const QRect before = tolva->waitFor("Pinned screenshot").geometry;

    desktop().drag(before.center(), before.center() - QPoint(400, 200));
    const QRect after = before.translated(-400, -200);
    EXPECT_TRUE(waitUntil([&] { return desktop().screenshot(after - rim) == expected; }));

    tolva->click("Unpin");
    tolva->waitUntilGone("Pinned screenshot");
}

TEST_F(ScreenshotsTest, TheEditorIsFramedWithTolvasIcon) {
    startDesktop({.windowManager = "xfwm4"}); // Openbox would give it one of its own.
    start();
    captureArea();
    tolva->click("Annotate");
    const WindowInfo editor = desktop().waitForWindow("Annotate");
    EXPECT_TRUE(desktop().run({"xprop", "-id", QString::number(editor.id), "_NET_WM_ICON"}).contains("CARDINAL"));
}

TEST_F(ScreenshotsTest, TheCardsKeepClearOfABarThatOnlyReservesItsStrip) {
    startDesktop({.windowManager = "i3"});
    start();
    captureArea();
    const QRect bar = desktop().waitForWindow("i3bar").geometry;
    EXPECT_LT(cards().first().geometry.bottom(), bar.top());
}

TEST_F(ScreenshotsTest, TheEditorHandsBackWhatWasDrawnAtFullResolution) {
    const QImage bare = desktop().screenshot();
    start();
    tolva->chooseFromTray("Capture Fullscreen");
    tolva->click("Annotate");
    waitForCards(0);
    const QPoint middle = tolva->waitFor("Canvas").center();

    tolva->click("Line");
    tolva->click("White");
    desktop().drag(middle - QPoint(200, 0), middle + QPoint(200, 0));
    tolva->click("Black");
    desktop().drag(middle - QPoint(0, 200), middle + QPoint(0, 200));
    desktop().press("ctrl+z t");
    desktop().click(middle + QPoint(-300, 200));
    tolva->waitFor("Annotation text");
    desktop().type("plate"); // Each letter is also the key of a tool.

    desktop().close(desktop().waitForWindow("Annotate"));
    tolva->click("Cancel");
    tolva->click("Done");
    tolva->waitUntilGone("Canvas");

    const QImage result = copied();
    ASSERT_EQ(result.size(), bare.size());
    EXPECT_EQ(result.pixelColor(960, 539), Qt::white);
    const QRect undone{900, 300, 120, 200}, text{500, 760, 200, 120};
    EXPECT_TRUE(result.copy(undone) == bare.copy(undone));
    EXPECT_FALSE(result.copy(text) == bare.copy(text));
}

} // namespace
} // namespace tolva::test
