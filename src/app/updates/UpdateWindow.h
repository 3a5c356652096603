#pragma once

#include "app/updates/Release.h"
#include "ui/AppWindow.h"

namespace tolva {

class Button;
class Label;
class ProgressBar;
class Spinner;

/// The window that accompanies a check the user asked for, from "Checking…" to "Installing…".
class UpdateWindow : public AppWindow {
    Q_OBJECT

public:
    enum class Stage { checking, offering, downloading, installing };

    UpdateWindow();

    Stage stage() const { return m_stage; }

    void showChecking();
    /// Without `canInstall` it only announces the release.
    void showOffer(const Release& release, bool canInstall);
    void showDownload(qint64 receivedBytes, qint64 totalBytes);
    void showInstalling();

signals:
    void installRequested();
    /// The user cancelled, declined or closed the window, none of which is possible while installing.
    void dismissed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setStage(Stage stage, const QString& title, const QString& detail, const Views& buttons);
    Button* dismissButton(const QString& title);

    Stage m_stage = Stage::checking;
    Label* m_title;
    Label* m_detail;
    Spinner* m_spinner;
    ProgressBar* m_progress;
    Surface* m_buttons;
};

} // namespace tolva
