#include "settings/controls/APIKeyRow.h"

#include "ai/APIKey.h"
#include "platform/Keychain.h"
#include "ui/Kit.h"

namespace tolva {

APIKeyRow::APIKeyRow() : APIKeyRow(hstack(8)) {}

APIKeyRow::APIKeyRow(Surface* controls) : SettingsFormRow("API Key", {}, controls), m_controls(controls) {
    showKey({});
    refresh(m_tasks.token());
}

Task<> APIKeyRow::refresh(std::stop_token stop) {
    const Result<QString> stored = co_await APIKey::stored(stop);
    const bool isPersistent = co_await Keychain::isPersistent(stop);
    if (stored && !stored->isEmpty())
        showKey(*stored);

    if (!APIKey::fromEnvironment().isEmpty())
        setHelper(QString{"The key from ANTHROPIC_API_KEY (%1) is in use. One saved here applies without it."}.arg(
            APIKey::masked(APIKey::fromEnvironment())));
    else if (!stored)
        setHelper(stored.error().description());
    else if (isPersistent)
        setHelper("Saved in your keyring, and sent only to the Messages API.");
    else
        setHelper("This desktop has no keyring, so a key saved here lasts only until Tolva quits.");
}

Task<> APIKeyRow::store(QString key, std::stop_token stop) {
    if (const Result<> stored = co_await APIKey::store(key, stop); !stored)
        co_return setHelper(stored.error().description());
    showKey(key.trimmed());
    co_await refresh(stop);
}

void APIKeyRow::showKey(const QString& stored) {
    // Or the keyboard would move on to the search field, where a key pasted once more shows in the clear.
    if (m_controls->isAncestorOf(window()->focusWidget()))
        setFocus();

    if (!stored.isEmpty()) {
        m_controls->setViews({new DSValueChip{APIKey::masked(stored), true},
                              pushButton("Clear", [this] { store({}, m_tasks.restart()); })});
        return;
    }
    TextField* field = textField("Paste your key")->named("API Key")->fixedWidth(200);
    field->setEchoMode(QLineEdit::Password);
    Button* save = pushButton("Save", [this, field] { store(field->text(), m_tasks.restart()); })->enabled(false);
    field->onEdit([save](const QString& text) { save->enabled(!text.trimmed().isEmpty()); })->onSubmit([save] {
        save->click();
    });
    m_controls->setViews({field, save});
}

} // namespace tolva
