#pragma once

#include "ai/AnthropicClient.h"
#include "app/updates/UpdateCoordinator.h"
#include "chat/ConversationStore.h"
#include "core/HTTPClient.h"
#include "dictation/DictationController.h"
#include "dictation/DictationHistoryStore.h"
#include "gateway/ShareLinkBannerPresenter.h"
#include "gateway/SharePreferencesModel.h"
#include "gateway/TolvaAccountModel.h"
#include "gateway/TolvaAssetClient.h"
#include "gateway/TolvaRecordingClient.h"
#include "gateway/TolvaTranscriptionClient.h"
#include "platform/AccessibilityManager.h"
#include "platform/GlobalHotkeyManager.h"
#include "platform/PermissionsStatus.h"
#include "prompts/PromptStore.h"
#include "recording/RecordingController.h"
#include "recording/upload/PendingUploadRetrier.h"
#include "screenshots/CaptureHistoryStore.h"
#include "screenshots/ScreenshotController.h"
#include "screenshots/ScreenshotNotifier.h"
#include "screenshots/cards/CaptureCardStack.h"
#include "screenshots/desktop/DesktopIconsHider.h"
#include "screenshots/selector/RegionSelector.h"
#include "selection/PasteManager.h"
#include "selection/SelectionObserver.h"
#include "settings/SettingsOpener.h"
#include "sync/TolvaSyncClient.h"
#include "sync/TolvaSyncEngine.h"
#include "sync/providers/SyncProviders.h"

namespace tolva {

/// Every long-lived service, in the order of construction: a later one may be given an earlier one. Only `app` sees
/// this; a feature is handed the few services it uses.
struct AppDependencies {
    HTTPClient http;
    AnthropicClient anthropic{http};
    TolvaAuthStore tolvaAuth{{http}};
    TolvaTranscriptionClient transcription{tolvaAuth};
    DictationController dictation{transcription};
    DictationController globalDictation{transcription};
    DictationHistoryStore dictationHistory;
    PasteManager pasteManager;
    PromptStore actionStore;
    ConversationStore conversationStore;
    AccessibilityManager accessibility;
    SelectionObserver selectionObserver{accessibility, pasteManager};
    PermissionsStatus permissions;
    UpdateCoordinator updater{http};
    GlobalHotkeyManager hotkey;
    TolvaSignInFlow signInFlow;
    TolvaAccountModel tolvaAccount{tolvaAuth, signInFlow};
    TolvaAssetClient tolvaAssets{tolvaAuth};
    SharePreferencesModel sharePreferences{TolvaSharePreferencesClient{tolvaAuth}};
    TolvaRecordingClient tolvaRecordings{tolvaAuth};
    TolvaSyncClient syncClient{tolvaAuth};
    SyncProviders syncProviders{actionStore, UserDefaults::standard(), conversationStore, dictationHistory,
                                &tolvaAssets};
    SyncLedgerStore syncLedger;
    TolvaSyncEngine sync{syncClient, tolvaAccount, syncProviders.all(), syncLedger};
    ShareLinkBannerPresenter shareLinkBanners;
    CaptureHistoryStore captureHistory;
    CaptureCardStack captureCards;
    RegionSelector regionSelector;
    ScreenshotCapture screenshotCapture{regionSelector, captureCards};
    ScreenshotNotifier screenshotNotifier{shareLinkBanners};
    ScreenshotController screenshot{screenshotCapture, captureCards, {tolvaAssets, screenshotNotifier, captureHistory}};
    DesktopIconsHider desktopIcons;
    PendingUploadStore pendingUploads;
    RecordingAnnouncer recordingAnnouncer{screenshotNotifier, captureHistory};
    PendingUploadRetrier uploadRetrier{tolvaRecordings, pendingUploads, recordingAnnouncer};
    RecordingFinisher recordingFinisher{captureCards, recordingAnnouncer, pendingUploads, uploadRetrier};
    RecordingController recording{tolvaRecordings, recordingFinisher, regionSelector, desktopIcons};
    SettingsOpener settingsOpener{
        {actionStore, conversationStore, dictationHistory, tolvaAccount, sync, sharePreferences, updater}};
};

} // namespace tolva
