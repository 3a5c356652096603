#pragma once

#include "core/UserDefaults.h"
#include "dictation/DictationHistoryEntry.h"

#include <QList>
#include <QObject>

namespace tolva {

/// The transcripts that global dictation has delivered, newest first, kept in the user defaults.
class DictationHistoryStore : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype capacity = 2000;

    explicit DictationHistoryStore(UserDefaults& defaults = UserDefaults::standard());

    const QList<DictationHistoryEntry>& entries() const { return m_entries; }

    /// The list began empty because none was stored, or the stored one could not be read.
    bool didFallBack() const { return m_didFallBack; }

    /// Does nothing when the history is switched off or the text is blank.
    void add(const QString& text, DictationOutcome outcome);
    void remove(const QString& id);
    /// Keeps the newest of `entries`, also when the history is switched off.
    void replaceAll(QList<DictationHistoryEntry> entries);

    /// Succeeds once every change made so far is on disk.
    Task<Result<>> flush(std::stop_token stop) { return m_defaults.save(std::move(stop)); }

signals:
    void changed();

private:
    void load();
    void save();

    UserDefaults& m_defaults;
    QList<DictationHistoryEntry> m_entries;
    bool m_didFallBack = true;
};

} // namespace tolva
