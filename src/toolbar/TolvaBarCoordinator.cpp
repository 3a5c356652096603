#include "toolbar/TolvaBarCoordinator.h"

#include "core/PreferencesManager.h"
#include "toolbar/TolvaBarLayout.h"
#include "toolbar/TolvaBarPanel.h"
#include "ui/Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace tolva {

TolvaBarCoordinator::TolvaBarCoordinator() : m_refresh(0ms, [this] { refresh(); }) {}

TolvaBarCoordinator::~TolvaBarCoordinator() = default;

bool TolvaBarCoordinator::shouldShow() {
    return PreferencesManager::tolvaBarEnabled.get() && !TolvaBarLayout::stored().enabled.empty();
}

void TolvaBarCoordinator::start() {
    const QObject* context = &m_subscriptions.emplace();
    const auto refreshLater = [this](const auto&) { m_refresh.trigger(); };
    PreferencesManager::tolvaBarEnabled.observe(context, refreshLater);
    tolvaBarPosition.observe(context, refreshLater);
    tolvaBarHandle.observe(context, refreshLater);
    TolvaBarLayout::observe(context, refreshLater);
    onScreensChanged(context, [this] {
        m_panels.clear();
        m_refresh.trigger();
    });
}

void TolvaBarCoordinator::stop() {
    m_subscriptions.reset();
    m_refresh.cancel();
    m_panels.clear();
}

void TolvaBarCoordinator::setRecording(bool isRecording) {
    if (std::exchange(m_model.isRecording, isRecording) != isRecording && m_subscriptions)
        m_refresh.trigger();
}

void TolvaBarCoordinator::setDesktopIconsHidden(bool isHidden) {
    if (std::exchange(m_model.desktopIconsHidden, isHidden) != isHidden && m_subscriptions)
        m_refresh.trigger();
}

void TolvaBarCoordinator::refresh() {
    m_model.actions = TolvaBarLayout::stored().visibleActions();
    m_model.spot = TolvaBarSpot::stored();
    if (!shouldShow()) {
        m_panels.clear();
    } else if (m_panels.empty()) {
        for (const QScreen* screen : QGuiApplication::screens())
            addPanel(screen->geometry());
    } else {
        for (const auto& panel : m_panels)
            panel->setModel(m_model);
    }
}

void TolvaBarCoordinator::addPanel(const QRect& screenFrame) {
    auto* panel =
        m_panels
            .emplace_back(std::make_unique<TolvaBarPanel>(screenFrame, visibleFrameAt(screenFrame.center()), m_model))
            .get();
    connect(panel, &TolvaBarPanel::actionChosen, this, &TolvaBarCoordinator::actionChosen, Qt::QueuedConnection);
    connect(panel, &TolvaBarPanel::spotChosen, [](const TolvaBarSpot& spot) { spot.store(); });
    connect(panel, &TolvaBarPanel::hideRequested, [] { PreferencesManager::tolvaBarEnabled.set(false); });
    connect(panel, &TolvaBarPanel::settingsRequested, this,
            [this] { emit settingsRequested(SettingsRoute::section(SettingsSection::tolvaBar)); });
    panel->show();
}

} // namespace tolva
