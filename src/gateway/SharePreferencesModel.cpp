#include "gateway/SharePreferencesModel.h"

#include "core/Logger.h"
#include "core/Setting.h"

namespace tolva {
namespace {

const Logger logger{"SharePreferences"};

const Setting<TolvaSharePreferences> cache{"sharePreferencesCache"};
/// The cache holds an edit that the gateway has not confirmed.
const Setting<bool> isPending{"sharePreferencesPending", false};

constexpr auto quietPeriod = 400ms;

} // namespace

SharePreferencesModel::SharePreferencesModel(TolvaSharePreferencesClient client, UserDefaults& defaults)
    : m_client(client), m_defaults(defaults), m_prefs(cache.get(defaults)),
      m_quietPeriod(quietPeriod, [this] { m_requests.add(std::bind_front(&SharePreferencesModel::save, this)); }) {}

Completion<> SharePreferencesModel::load() {
    if (!std::exchange(m_hasLoaded, true)) {
        m_isLoading = true;
        emit changed();
    }
    return m_requests.add(std::bind_front(&SharePreferencesModel::fetch, this));
}

void SharePreferencesModel::edit(const TolvaSharePreferences& prefs) {
    if (prefs == m_prefs)
        return;
    apply(prefs);
    scheduleSave();
    emit changed();
}

void SharePreferencesModel::apply(const TolvaSharePreferences& prefs) {
    m_prefs = prefs;
    cache.set(prefs, m_defaults);
}

void SharePreferencesModel::scheduleSave() {
    isPending.set(true, m_defaults);
    m_quietPeriod.trigger();
}

Task<> SharePreferencesModel::fetch(std::stop_token stop) {
    const auto fetched = co_await m_client.fetch(stop);
    if (!fetched) {
        logger.error("Fetch failed: " + fetched.error().description());
        m_errorMessage = "Couldn't load sharing settings. Showing the last known values.";
    } else if (isPending.get(m_defaults)) {
        scheduleSave();
    } else {
        apply(*fetched);
        m_errorMessage.reset();
    }
    m_isLoading = false;
    emit changed();
}

Task<> SharePreferencesModel::save(std::stop_token stop) {
    if (!isPending.get(m_defaults))
        co_return;
    const TolvaSharePreferences snapshot = m_prefs;
    const auto saved = co_await m_client.update(snapshot, stop);
    if (saved) {
        if (m_prefs == snapshot) {
            apply(*saved);
            isPending.reset(m_defaults);
        }
        m_errorMessage.reset();
    } else {
        logger.error("Save failed: " + saved.error().description());
        m_errorMessage = "Couldn't save sharing settings. They'll apply on this computer's next successful save.";
    }
    emit changed();
}

} // namespace tolva
