#pragma once

#include "core/Debounce.h"
#include "gateway/TolvaSharePreferencesClient.h"

namespace tolva {

/// The local mirror of the sharing preferences. An edit stays pending, across launches too, until the gateway has it.
class SharePreferencesModel : public QObject {
    Q_OBJECT

public:
    explicit SharePreferencesModel(TolvaSharePreferencesClient client,
                                   UserDefaults& defaults = UserDefaults::standard());

    const TolvaSharePreferences& prefs() const { return m_prefs; }
    /// Only during the first load.
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    /// Takes over the gateway's copy, unless an edit is pending: that is sent again.
    Completion<> load();

    /// What a control calls: applies preferences that differ from the current ones, and schedules their save.
    void edit(const TolvaSharePreferences& prefs);

signals:
    void changed();

private:
    void apply(const TolvaSharePreferences& prefs);
    void scheduleSave();
    Task<> fetch(std::stop_token stop);
    Task<> save(std::stop_token stop);

    TolvaSharePreferencesClient m_client;
    UserDefaults& m_defaults;
    TolvaSharePreferences m_prefs;
    bool m_isLoading = false;
    bool m_hasLoaded = false;
    std::optional<QString> m_errorMessage;
    Debounce m_quietPeriod;
    /// In order, so that an older answer never replaces a newer one.
    OperationQueue m_requests;
};

} // namespace tolva
