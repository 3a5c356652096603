#include "app/updates/UpdateWindow.h"

#include "core/AppInfo.h"
#include "ui/Keys.h"
#include "ui/Kit.h"
#include "ui/ProgressBar.h"
#include "ui/TolvaMark.h"

#include <QCloseEvent>
#include <QLocale>

namespace tolva {
namespace {

constexpr QSize windowSize{460, 164};

QString sizeText(qint64 bytes) {
    return QLocale{}.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

} // namespace

UpdateWindow::UpdateWindow() : AppWindow("Software Update", Axis::vertical) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_title = label({}, Font{14}.semibold());
    m_detail = label({}, Font{12}, DesignTokens::textSecondary)->lineLimit(3)->lineSpacing(2);
    m_spinner = spinner();
    m_progress = (new ProgressBar)->named("Download progress");
    m_buttons = hstack(8)->aligned(Qt::AlignRight);

    Surface* texts = vstack(8, {hstack(8, {m_title, m_spinner}), m_progress, m_detail})->padding({0, 4, 0, 0});
    setViews({hstack(16, {appIconMark(56), texts->fillWidth()})->alignment(Qt::AlignTop), spacer(), m_buttons});
    padding(20)->frame(windowSize.width(), windowSize.height());
    onKey(this, Qt::Key_Escape, [this] { close(); });
}

void UpdateWindow::showChecking() {
    setStage(Stage::checking, "Checking for updates…", "You have Tolva " + AppInfo::version() + '.',
             {dismissButton("Cancel")});
    center(windowSize);
    present();
}

void UpdateWindow::showOffer(const Release& release, bool canInstall) {
    const QString news = QString{"Tolva %1 is now available. You have %2. "}.arg(release.version, AppInfo::version());
    const QString advice = canInstall ? "Tolva relaunches once the update is installed."
                                      : "This copy can't replace itself, so update it the way you installed it.";
    const Action proceed = [this, canInstall] {
        if (canInstall)
            emit installRequested();
        else
            close();
    };
    Button* primary = prominentButton(canInstall ? "Install Update" : "OK", proceed, ControlSize::large);
    onKey(primary, Qt::Key_Return, proceed);
    setStage(Stage::offering, "A new version of Tolva is available", news + advice,
             {canInstall ? dismissButton("Remind Me Later") : nullptr,
              primary->minWidth(qMax(76, primary->sizeHint().width()))});
}

void UpdateWindow::showDownload(qint64 receivedBytes, qint64 totalBytes) {
    if (m_stage != Stage::downloading)
        setStage(Stage::downloading, "Downloading update…", {}, {dismissButton("Cancel")});
    m_progress->fraction(qreal(receivedBytes) / qreal(totalBytes));
    m_detail->setText(sizeText(receivedBytes) + " of " + sizeText(totalBytes));
}

void UpdateWindow::showInstalling() {
    setStage(Stage::installing, "Installing update…", "Tolva relaunches in a moment.", {});
}

void UpdateWindow::closeEvent(QCloseEvent* event) {
    if (m_stage == Stage::installing)
        event->ignore();
    else
        emit dismissed();
}

void UpdateWindow::setStage(Stage stage, const QString& title, const QString& detail, const Views& buttons) {
    m_stage = stage;
    m_title->setText(title);
    m_detail->setText(detail);
    m_spinner->shown(stage == Stage::checking || stage == Stage::installing);
    m_progress->shown(stage == Stage::downloading);
    m_buttons->setViews(buttons);
}

Button* UpdateWindow::dismissButton(const QString& title) {
    return pushButton(title, [this] { close(); }, ControlSize::large);
}

} // namespace tolva
