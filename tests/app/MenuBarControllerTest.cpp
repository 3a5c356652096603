#include "app/menubar/MenuBarController.h"

#include "support/Wait.h"

#include <gmock/gmock.h>

namespace tolva::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

QStringList titles(const QMenu& menu) {
    QStringList titles;
    for (const QAction* item : menu.actions())
        titles << item->text();
    return titles;
}

struct MenuBarControllerTest : testing::Test {
    QStringList open() {
        emit controller.menu().aboutToShow();
        return titles(controller.menu());
    }

    QAction* item(const QString& title) {
        return controller.menu().actions().value(titles(controller.menu()).indexOf(title));
    }

    MenuState state;
    MenuBarController controller{[this] { return state; }};
};

TEST_F(MenuBarControllerTest, ListsThreePendingUploadsAndActsOnTheChosenOne) {
    state.pendingUploads = {{.id = "a", .duration = "0:01", .isUploading = true}};
    EXPECT_THAT(open(), IsSupersetOf({"1 recording didn’t upload", "Recording · 0:01 — uploading…"}));
    EXPECT_THAT(open(), Not(Contains("Retry All Uploads")));
    EXPECT_FALSE(item("Recording · 0:01 — uploading…")->isEnabled());

    state.pendingUploads += {{"b", "0:02"}, {"c", "0:03"}, {"d", "0:04"}};
    EXPECT_THAT(open(), IsSupersetOf({"4 recordings didn’t upload", "Recording · 0:03", "Retry All Uploads"}));
    EXPECT_THAT(open(), Not(Contains("Recording · 0:04")));

    QString retried;
    QObject::connect(&controller, &MenuBarController::retryUpload, [&](const QString& id) { retried = id; });
    item("Recording · 0:02")->menu()->actions().at(1)->trigger();
    open();
    EXPECT_TRUE(waitUntil([&] { return retried == "b"; }));

    // The take that was just stopped is uploading, and has not failed.
    state.pendingUploads.prepend({.id = "e", .duration = "0:05", .isUploading = true, .hasFailed = false});
    const QStringList titles = open();
    EXPECT_THAT(titles, IsSupersetOf({"Recording · 0:05 — uploading…", "4 recordings didn’t upload"}));
    EXPECT_LT(titles.indexOf("Recording · 0:05 — uploading…"), titles.indexOf("4 recordings didn’t upload"));
    state.pendingUploads = {state.pendingUploads.first()};
    EXPECT_TRUE(open().filter("didn’t upload").isEmpty());
}

TEST_F(MenuBarControllerTest, ShowsCapturesWithTheirTitlesAsTheyAre) {
    EXPECT_THAT(open(), Contains("No recent captures"));
    EXPECT_THAT(open(), Not(Contains("Clear Recent")));

    state.captures = {{.title = "Q&A\tnotes", .createdAt = QDateTime::currentDateTime()}};
    ASSERT_THAT(open(), IsSupersetOf({"Q&&A notes", "Clear Recent"}));
    EXPECT_THAT(titles(*item("Q&&A notes")->menu()).mid(1), ElementsAre("Open Link", "Copy Link"));
}

/// Where the picture is opaque, in the pixels of the icon's image.
QRect opaqueArea(const QIcon& icon) {
    const QImage image = icon.pixmap(icon.availableSizes().value(0)).toImage();
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 127)
                area |= QRect{x, y, 1, 1};
        }
    }
    return area;
}

TEST_F(MenuBarControllerTest, FitsThumbnailsBesideTheirTitlesWithoutEnlargingThem) {
    const std::pair<QSize, QRect> cases[] = {
        {{88, 44}, {0, 3, 42, 20}},
        {{44, 44}, {8, 0, 26, 26}},
        {{20, 10}, {11, 8, 20, 10}},
    };
    for (const auto& [size, area] : cases) {
        QImage picture{size, QImage::Format_RGB32};
        picture.fill(Qt::blue);
        state.captures = {{.title = "Capture", .createdAt = QDateTime::currentDateTime(), .thumbnail = picture}};
        open();
        const QIcon icon = item("Capture")->icon();
        EXPECT_EQ(icon.availableSizes().value(0), QSize(42, 26));
        const QRect drawn = opaqueArea(icon);
        const QMargins difference{drawn.left() - area.left(), drawn.top() - area.top(), drawn.right() - area.right(),
                                  drawn.bottom() - area.bottom()};
        for (const int edge : {difference.left(), difference.top(), difference.right(), difference.bottom()})
            EXPECT_LE(std::abs(edge), 1) << testing::PrintToString(size) << " at " << testing::PrintToString(drawn);
    }
}

TEST(StatusItemState, TheTooltipSaysWhatWaits) {
    const std::pair<StatusItemState, const char*> cases[] = {
        {{}, "Tolva"},
        {{.isAccessibilityMissing = true}, "Tolva — Accessibility permission required"},
        {{.pendingUploadCount = 1}, "Tolva — 1 recording is waiting to upload"},
        {{false, "2.4", 2}, "Tolva — version 2.4 is ready to install, 2 recordings are waiting to upload"},
    };
    for (const auto& [state, tooltip] : cases)
        EXPECT_EQ(state.tooltip(), tooltip);
}

TEST_F(MenuBarControllerTest, ShowsOnlyTheGlobalHotkeys) {
    open();
    EXPECT_FALSE(item("Quick Chat")->shortcut().isEmpty());
    EXPECT_TRUE(item("Settings…")->shortcut().isEmpty());
    EXPECT_TRUE(item("Quit Tolva")->shortcut().isEmpty());
}

} // namespace
} // namespace tolva::test
