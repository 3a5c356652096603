#include "gateway/TolvaAccountModel.h"

#include <QSysInfo>

namespace tolva {
namespace {

QString deviceName() {
    const QString hostName = QSysInfo::machineHostName();
    return hostName.isEmpty() ? "Computer" : hostName;
}

} // namespace

TolvaAccountModel::TolvaAccountModel(TolvaAuthStore& auth, TolvaSignInFlow& signInFlow)
    : m_auth(auth), m_signInFlow(signInFlow), m_client(auth) {
    connect(&auth, &TolvaAuthStore::identityChanged, this, &TolvaAccountModel::setIdentity);
}

Task<> TolvaAccountModel::refreshIdentity(std::stop_token stop) {
    setIdentity(co_await m_auth.currentProfile(stop));
}

Task<std::optional<QString>> TolvaAccountModel::currentUserId(std::stop_token stop) {
    return m_auth.currentUserId(std::move(stop));
}

Completion<TolvaAccountModel::SignInOutcome> TolvaAccountModel::signIn() {
    const Completion<SignInOutcome> outcome;
    if (m_isWorking)
        outcome.resolve(std::nullopt);
    else
        runSignIn(outcome, m_tasks.token());
    return outcome;
}

Task<> TolvaAccountModel::runSignIn(Completion<SignInOutcome> outcome, std::stop_token stop) {
    m_didBeginSignIn = true;
    beginWork();
    const auto session = co_await m_auth.signIn(m_signInFlow, deviceName(), stop);
    if (!session) {
        m_lastError = session.error().description();
    } else if (*session) {
        m_lastMerge = (*session)->merged;
        setIdentity((*session)->account);
        if (!co_await m_auth.isPersistent(stop))
            m_sessionWarning = "No keyring could store the sign-in, so it lasts only until Tolva quits.";
        co_await runLoadDevices(stop);
    }
    endWork();
    outcome.resolve(session ? *session : std::nullopt);
}

void TolvaAccountModel::signOut() {
    if (!m_isWorking)
        runSignOut(m_tasks.token());
}

Task<> TolvaAccountModel::runSignOut(std::stop_token stop) {
    beginWork();
    co_await m_auth.signOut(stop);
    setIdentity(std::nullopt);
    endWork();
}

void TolvaAccountModel::loadDevices() {
    runLoadDevices(m_tasks.token());
}

Task<> TolvaAccountModel::runLoadDevices(std::stop_token stop) {
    if (!m_identity)
        co_return;
    const int generation = ++m_devicesGeneration;
    m_isLoadingDevices = true;
    m_devicesError.reset();
    emit changed();

    const auto sessions = co_await m_client.sessions(stop);
    if (generation != m_devicesGeneration)
        co_return;
    if (sessions)
        m_devices = *sessions;
    else
        m_devicesError = sessions.error().description();
    m_isLoadingDevices = false;
    emit changed();
}

void TolvaAccountModel::revokeDevice(const TolvaDeviceSession& device) {
    runRevoke(device, m_tasks.token());
}

Task<> TolvaAccountModel::runRevoke(TolvaDeviceSession device, std::stop_token stop) {
    m_devicesError.reset();
    emit changed();

    const auto revoked = co_await m_client.revokeSession(device.id, stop);
    if (!m_identity)
        co_return;
    if (!revoked)
        m_devicesError = revoked.error().description();
    else if (device.current)
        signOut();
    else
        m_devices.removeIf([&device](const TolvaDeviceSession& other) { return other.id == device.id; });
    emit changed();
}

Task<QImage> TolvaAccountModel::avatar(std::stop_token stop) {
    const QString address = m_identity ? m_identity->avatarUrl.value_or(QString{}) : QString{};
    if (address != m_avatarAddress || m_avatar.isNull()) {
        m_avatar = co_await m_client.avatar(address, stop);
        m_avatarAddress = address;
    }
    co_return QImage{m_avatar};
}

void TolvaAccountModel::setIdentity(const TolvaIdentityState& identity) {
    if (identity == m_identity)
        return;
    const bool wasSignedIn = isSignedIn();
    m_identity = identity;
    if (!identity) {
        ++m_devicesGeneration;
        m_lastMerge.reset();
        m_sessionWarning.reset();
        m_devices.clear();
        m_isLoadingDevices = false;
        m_devicesError.reset();
    }
    emit changed();
    if (isSignedIn() != wasSignedIn)
        emit signedInChanged(isSignedIn());
}

void TolvaAccountModel::beginWork() {
    m_isWorking = true;
    m_lastError.reset();
    emit changed();
}

void TolvaAccountModel::endWork() {
    m_isWorking = false;
    emit changed();
}

} // namespace tolva
