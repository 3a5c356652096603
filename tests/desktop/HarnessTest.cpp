// The harness itself: other tests could pass for the wrong reason if these did not.

#include "support/DesktopTest.h"

#include <QDir>

namespace tolva::test {
namespace {

class EditorTest : public DesktopTest, public testing::WithParamInterface<EditorKind> {};

TEST_P(EditorTest, SelectsItsTextAndReadsBackWhatIsPasted) {
    const Editor editor{desktop(), GetParam(), "Grüße, <b> & \"all\";"};
    editor.dragAcrossFirstLine();
    EXPECT_TRUE(waitUntil([&] { return desktop().read(Selection::primary).trimmed() == "Grüße, <b> & \"all\";"; }))
        << desktop().read(Selection::primary).toStdString();

    desktop().setClipboardText("one\ntwo  ü");
    if (GetParam() == EditorKind::xterm)
        desktop().write(Selection::primary, "one\ntwo  ü");
    desktop().press(GetParam() == EditorKind::xterm ? "shift+Insert" : "ctrl+v");
    editor.waitForText("one\ntwo  ü");
}

INSTANTIATE_TEST_SUITE_P(Each, EditorTest,
                         testing::Values(EditorKind::mousepad, EditorKind::featherpad, EditorKind::xterm,
                                         EditorKind::chromium),
                         testing::PrintToStringParamName{});

TEST(TestDesktop, EndsWithAnOwnerThatIsKilled) {
    QProcess owner;
    startCommand(owner, {"sleep", "infinity"}, QProcessEnvironment::systemEnvironment());
    const QString folder =
        runCommand({TestDesktop::script(), "start", "--owner", QString::number(owner.processId())}).output.trimmed();
    QProcess inhabitant;
    startCommand(inhabitant, {"sleep", "infinity"}, TestDesktop{folder}.environment());

    owner.kill();
    owner.waitForFinished();
    EXPECT_TRUE(waitUntil([&] { return inhabitant.state() == QProcess::NotRunning && !QDir{folder}.exists(); }));
}

} // namespace
} // namespace tolva::test
