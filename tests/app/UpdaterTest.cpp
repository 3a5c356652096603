#include "app/install/ApplicationsFolderInstaller.h"
#include "app/updates/UpdateCoordinator.h"
#include "core/AppInfo.h"
#include "core/Files.h"
#include "support/StandInUpdateFeed.h"
#include "support/Wait.h"

namespace tolva::test {
namespace {

using Kind = UpdateError::Kind;

void write(const QString& path, const QByteArray& content) {
    ASSERT_TRUE(Files::writeAtomically(path, content));
}

class UpdaterTest : public testing::Test {
protected:
    UpdaterTest() {
        for (const QString& file : Installation::files())
            write(installed.root + '/' + file, "old");
    }

    UpdateSource source() const { return {QUrl{feed.url()}, QByteArray::fromBase64(feed.publicKey())}; }

    /// Takes every step there is to take, and gives the kind of the failure that ended them.
    std::optional<Kind> update() {
        Updater updater{http, source(), installed};
        const auto found = await(updater.check({}));
        if (!found || !*found)
            return found ? std::nullopt : std::optional{found.error().kind};
        const auto archive = await(updater.download(**found, [](qint64) {}, {}));
        if (!archive)
            return archive.error().kind;
        const auto done = await(updater.install(**found, *archive, {}));
        return done ? std::nullopt : std::optional{done.error().kind};
    }

    void expectIntact() const {
        for (const QString& file : Installation::files())
            EXPECT_EQ(*Files::read(installed.root + '/' + file), "old");
        expectNoLeftovers();
    }

    void expectNoLeftovers() const {
        const QDir parent = QFileInfo{installed.root}.dir();
        EXPECT_EQ(parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"tolva"});
    }

    StandInUpdateFeed feed;
    HTTPClient http;
    const Installation installed = Installation::perUser();
};

TEST_F(UpdaterTest, ReplacesTheProgramAndItsPlugIn) {
    feed.publishScript("99.1");
    EXPECT_EQ(update(), std::nullopt);
    EXPECT_EQ(*installed.reportedVersion(), "99.1");
    EXPECT_EQ(*Files::read(installed.root + "/lib/tolva/libtolva_media.so"), "plug-in 99.1");
    EXPECT_EQ(installed.recordedVersion(), "99.1");
    expectNoLeftovers();
}

TEST_F(UpdaterTest, BadInputInstallsNothing) {
    const auto archive = [this] { return *Files::read(feed.archivePath()); };
    const auto relabelOldRelease = [this] {
        feed.publishScript("0.1");
        feed.setField("version", "99.1");
    };
    const auto signWithAnotherKey = [this] {
        StandInUpdateFeed forger;
        forger.publishScript("99.1");
        write(feed.feedPath(), *Files::read(forger.feedPath()));
    };
    const auto publishWhatCannotStart = [this] { feed.publishScript("99.1", "case $0 in */opt/*) exit 127; esac"); };
    const std::tuple<const char*, std::function<void()>, std::optional<Kind>> cases[]{
        {"no feed", [&] { QFile::remove(feed.feedPath()); }, Kind::feed},
        {"not JSON", [&] { write(feed.feedPath(), "<html>"); }, Kind::feed},
        {"no releases", [&] { write(feed.feedPath(), "{}"); }, Kind::feed},
        {"a local file", [&] { feed.setField("url", "file://" + feed.archivePath()); }, Kind::feed},
        {"an absurd length", [&] { feed.setField("length", 1e15); }, Kind::feed},
        {"another architecture", [&] { feed.setField("architecture", "vax"); }, std::nullopt},
        {"a signed older version", [&] { feed.publishScript("0.1"); }, std::nullopt},
        {"an older version under a new number", relabelOldRelease, Kind::signature},
        {"no signature", [&] { feed.setField("signature", ""); }, Kind::signature},
        {"another key", signWithAnotherKey, Kind::signature},
        {"no archive", [&] { QFile::remove(feed.archivePath()); }, Kind::download},
        {"half an archive", [&] { write(feed.archivePath(), archive().chopped(50)); }, Kind::download},
        {"an altered archive", [&] { write(feed.archivePath(), archive().replace(20, 4, "evil")); }, Kind::signature},
        {"a program that does not start", publishWhatCannotStart, Kind::installation},
    };
    for (const auto& [name, spoil, failure] : cases) {
        SCOPED_TRACE(name);
        feed.publishScript("99.1");
        spoil();
        EXPECT_EQ(update(), failure);
        expectIntact();
    }
}

TEST_F(UpdaterTest, ANewerEntryThatDoesNotVerifyHidesNoSignedRelease) {
    const auto signedWithAnotherKey = [] {
        StandInUpdateFeed other;
        other.publishScript("99.2");
        return other.release();
    };
    const auto editedToANewerNumber = [this] {
        QJsonObject entry = feed.release();
        entry.insert("version", "99.2");
        return entry;
    };
    const std::pair<const char*, std::function<QJsonObject()>> cases[]{
        {"another key", signedWithAnotherKey},
        {"an edited entry", editedToANewerNumber},
    };
    for (const auto& [name, newerEntry] : cases) {
        SCOPED_TRACE(name);
        for (const QString& file : Installation::files())
            write(installed.root + '/' + file, "old");
        feed.publishScript("99.1");
        feed.addEntry(newerEntry());
        EXPECT_EQ(update(), std::nullopt);
        EXPECT_EQ(*installed.reportedVersion(), "99.1");
    }
}

TEST(ReleaseTest, TheNewestIsChosenByNumberAndArchitecture) {
    const QList<Release> releases{{"1.9", "x86_64"}, {"1.10.0", "x86_64"}, {"2", "arm64"}, {"1.2", "x86_64"}};
    EXPECT_EQ(newestRelease(releases, "1.0.0", "x86_64").value().version, "1.10.0");
    EXPECT_FALSE(newestRelease(releases, "1.10", "x86_64"));
}

TEST_F(UpdaterTest, TheScheduleOutlivesAFailedCheckAndShowsNoWindow) {
    UpdateCoordinator coordinator{http, source(), installed};
    coordinator.start(20ms);
    EXPECT_FALSE(coordinator.canCheckForUpdates());
    ASSERT_TRUE(waitUntil([&] { return coordinator.canCheckForUpdates(); }));
    EXPECT_EQ(coordinator.availableUpdateVersion(), std::nullopt);

    feed.publishScript("99.1");
    EXPECT_TRUE(waitUntil([&] { return coordinator.availableUpdateVersion() == "99.1"; }));
    EXPECT_TRUE(std::ranges::none_of(QApplication::topLevelWidgets(), &QWidget::isVisible));
    expectIntact();
}

TEST_F(UpdaterTest, AFailedMoveKeepsTheInstalledCopy) {
    const Installation withoutPlugIn{QDir::homePath() + "/Downloads"};
    write(withoutPlugIn.program(), "new");
    EXPECT_FALSE(ApplicationsFolderInstaller::install(withoutPlugIn));
    expectIntact();
}

TEST_F(UpdaterTest, AMovePutsNoOlderVersionOverANewerOne) {
    const Installation downloaded{QDir::homePath() + "/Downloads/Tolva"};
    for (const QString& file : Installation::files())
        write(downloaded.root + '/' + file, "new");
    // In this order, as a move leaves a record that the next case replaces.
    const std::pair<std::optional<QString>, bool> cases[]{
        {std::nullopt, true},
        {"0.1", true},
        {AppInfo::version(), true},
        {"99.0", false},
    };
    for (const auto& [recorded, replaces] : cases) {
        SCOPED_TRACE(recorded.value_or("no record").toStdString());
        for (const QString& file : Installation::files())
            write(installed.root + '/' + file, "old");
        if (recorded)
            ASSERT_TRUE(installed.recordVersion(*recorded));
        EXPECT_EQ(bool(ApplicationsFolderInstaller::install(downloaded)), replaces);
        if (replaces) {
            EXPECT_EQ(*Files::read(installed.program()), "new");
            EXPECT_EQ(installed.recordedVersion(), AppInfo::version());
        } else {
            expectIntact();
            EXPECT_EQ(installed.recordedVersion(), recorded);
        }
    }
}

TEST(InstallerTest, KnowsWhereACopyCountsAsInstalled) {
    for (const QString& path : QStringList{"/usr/bin/tolva", "/opt/t/bin/tolva", userPrefix() + "/bin/tolva"})
        EXPECT_TRUE(ApplicationsFolderInstaller::isInApplicationsFolder(path)) << qPrintable(path);
    for (const QString& path : QStringList{"/optical/bin/tolva", "/home/usr/tolva", userPrefix() + "e/bin/tolva"})
        EXPECT_FALSE(ApplicationsFolderInstaller::isInApplicationsFolder(path)) << qPrintable(path);
}

} // namespace
} // namespace tolva::test
