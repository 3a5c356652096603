// Whether every apply arrives intact and gives the clipboard back, on a quiet machine and on a busy one.

#include "bench/support/Report.h"
#include "selection/PasteManager.h"
#include "support/Editor.h"
#include "support/Wait.h"

#include <QThread>

#include <thread>

namespace tolva::bench {
namespace {

using namespace test;

constexpr int applies = 200;
constexpr auto arrivalLimit = 5s;

std::vector<std::jthread> occupyAllCores() {
    std::vector<std::jthread> threads;
    for (int core = 0; core < QThread::idealThreadCount(); ++core)
        threads.emplace_back([](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
            }
        });
    return threads;
}

class Apply : public testing::TestWithParam<EditorKind> {
protected:
    void measure(const QString& condition) {
        const Editor editor{m_desktop, GetParam(), "the first selection"};
        const RunningApplication source = frontmostApplication().value();
        int intact = 0;
        for (int round = 0; round < applies; ++round)
            intact += applyOnce(editor, source, round);
        report(QString("applies intact in %1 with the clipboard restored, %2").arg(source.name(), condition), intact,
               QString("of %1").arg(applies), atLeast(applies));
    }

private:
    bool applyOnce(const Editor& editor, const RunningApplication& source, int round) {
        const QString answer = QString("Answer %1: grüße 👍\nand a second line").arg(round);
        const ClipboardContents copied = textContents(QString("copied %1").arg(round))
                                         << ClipboardItem{"text/html", "<b>copied</b>"};
        m_user.offer(copied);
        editor.selectAll();

        // As in the overlay, a panel has the keyboard until the apply, and goes once the source has it back.
        m_panel.show();
        const bool panelHadKeyboard = waitUntil([this] { return m_panel.activateWindow(), m_panel.isActiveWindow(); });
        await(activate(source, {}));
        m_panel.hide();
        await(m_pasteManager.paste(answer, source, false, {}));

        const auto isRestored = [&] {
            const auto now = await(snapshotClipboard(ClipboardKind::clipboard, {}));
            return now && std::ranges::is_permutation(*now, copied);
        };
        const bool restored = waitUntil(isRestored, arrivalLimit);
        const bool arrived = waitUntil([&] { return editor.text() == answer; }, arrivalLimit);
        if (!arrived || !restored || !panelHadKeyboard)
            qWarning() << "Apply" << round << "left" << editor.text() << "restored:" << restored
                       << "the panel had the keyboard:" << panelHadKeyboard;
        return arrived && restored && panelHadKeyboard;
    }

    TestDesktop& m_desktop = TestDesktop::current();
    QWidget m_panel{nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint};
    ClipboardOwner m_user{ClipboardKind::clipboard};
    PasteManager m_pasteManager;
};

TEST_P(Apply, Quiet) {
    measure("quiet");
}

TEST_P(Apply, AllCoresBusy) {
    const auto load = occupyAllCores();
    measure("all cores busy");
}

INSTANTIATE_TEST_SUITE_P(Editors, Apply, testing::Values(EditorKind::mousepad, EditorKind::chromium),
                         testing::PrintToStringParamName());

} // namespace
} // namespace tolva::bench
