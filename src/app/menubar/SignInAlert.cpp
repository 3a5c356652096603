#include "app/menubar/SignInAlert.h"

namespace tolva {
namespace {

QString capturesText(const std::optional<TolvaMergeSummary>& merged) {
    if (!merged || !merged->hasCaptures())
        return "Your captures are now saved to your account and available on your other computers.";
    return QString{"%1 recording(s) and %2 screenshot(s) from this computer are now in your account, available "
                   "wherever you sign in."}
        .arg(merged->recordings)
        .arg(merged->assets);
}

} // namespace

std::optional<Alert> signInAlert(const TolvaAccountModel::SignInOutcome& session, const TolvaAccountModel& account) {
    if (session) {
        QString text = capturesText(session->merged);
        if (const auto& warning = account.sessionWarning())
            text += "\n\n" + *warning;
        return Alert{.message = "Signed in as " + session->account.label(),
                     .informativeText = text,
                     .style = Alert::Style::informational};
    }
    if (const auto& error = account.lastError())
        return Alert{.message = "Sign-in failed", .informativeText = *error};
    return std::nullopt;
}

} // namespace tolva
