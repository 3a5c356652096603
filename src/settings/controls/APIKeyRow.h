#pragma once

#include "core/Async.h"
#include "ui/SettingsForm.h"

namespace tolva {

/// Sets and clears the API key in the keyring, and shows, masked, the one that is in use.
class APIKeyRow : public SettingsFormRow {
    Q_OBJECT

public:
    APIKeyRow();

private:
    explicit APIKeyRow(Surface* controls);

    Task<> refresh(std::stop_token stop);
    Task<> store(QString key, std::stop_token stop);
    void showKey(const QString& stored);

    Surface* m_controls;
    TaskScope m_tasks;
};

} // namespace tolva
