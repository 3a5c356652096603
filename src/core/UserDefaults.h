#pragma once

#include "core/JsonFile.h"

#include <QJsonObject>
#include <QObject>

#include <optional>

namespace tolva {

/// Every setting of the application, as one flat JSON object in a file. Code reads it through `Setting`.
class UserDefaults : public QObject {
    Q_OBJECT

public:
    /// Loads the file. The first instance of a process is the standard one while it lives.
    explicit UserDefaults(QString path);
    ~UserDefaults() override;

    static UserDefaults& standard();

    /// How a stored value reads as a Boolean: a number is true unless it is zero, and a text is true when it
    /// starts with Y, T or a digit other than zero, after blanks, a sign and zeros ("YES", "true", "1" against
    /// "NO", "false", "0"). Nothing for a value of another kind.
    static std::optional<bool> boolean(const QJsonValue& stored);

    /// Launch arguments: they hide the stored values for this run, and are never stored. Setting a key ends its
    /// override, so that the settings window still works.
    void setOverrides(QJsonObject overrides);

    /// Undefined when there is none.
    QJsonValue value(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList keys() const;
    /// Every value, without the launch arguments.
    const QJsonObject& stored() const { return m_stored; }

    /// Takes effect at once and reaches the disk shortly. Undefined removes the key.
    void setValue(const QString& key, const QJsonValue& value);
    void remove(const QString& key);

    /// Moves a value that its store cannot decode to `<key>.corrupted-<Unix time>`, so that it is not overwritten.
    void setAside(const QString& key);

    /// Whether the values came from the file, or the file was missing or damaged.
    JsonFile::Load loadResult() const { return m_loadResult; }

    /// Waits until everything set so far is on disk.
    Task<Result<>> save(std::stop_token stop);

    /// Finishes a write that is still on its way before it returns.
    void flush();

signals:
    /// The value of the key is another than before.
    void changed(const QString& key);

private:
    JsonFile::Encoder encoder() const;

    QJsonObject m_stored;
    QJsonObject m_overrides;
    JsonFile m_file;
    JsonFile::Load m_loadResult;
};

} // namespace tolva
