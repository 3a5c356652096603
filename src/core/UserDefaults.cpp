#include "core/UserDefaults.h"

#include "core/Logger.h"

#include <QDateTime>
#include <QJsonDocument>

namespace tolva {
namespace {

const Logger logger{"UserDefaults"};

UserDefaults* standardDefaults = nullptr;

} // namespace

UserDefaults::UserDefaults(QString path) : m_file(std::move(path)) {
    m_loadResult = m_file.load([this](const QJsonValue& json) {
        m_stored = json.toObject();
        return json.isObject();
    });
    if (!standardDefaults)
        standardDefaults = this;
}

UserDefaults::~UserDefaults() {
    if (standardDefaults == this)
        standardDefaults = nullptr;
}

UserDefaults& UserDefaults::standard() {
    Q_ASSERT(standardDefaults);
    return *standardDefaults;
}

std::optional<bool> UserDefaults::boolean(const QJsonValue& stored) {
    if (stored.isBool())
        return stored.toBool();
    if (stored.isDouble())
        return stored.toDouble() != 0;
    if (!stored.isString())
        return std::nullopt;
    const QString text = stored.toString();
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    return i < text.size() && (QStringView{u"YyTt123456789"}.contains(text[i]));
}

void UserDefaults::setOverrides(QJsonObject overrides) {
    m_overrides = std::move(overrides);
}

QJsonValue UserDefaults::value(const QString& key) const {
    return m_overrides.contains(key) ? m_overrides.value(key) : m_stored.value(key);
}

bool UserDefaults::contains(const QString& key) const {
    return !value(key).isUndefined();
}

QStringList UserDefaults::keys() const {
    QStringList keys = m_stored.keys() + m_overrides.keys();
    keys.removeDuplicates();
    return keys;
}

void UserDefaults::setValue(const QString& key, const QJsonValue& value) {
    const bool differs = this->value(key) != value;
    m_overrides.remove(key);
    if (m_stored.value(key) != value) {
        m_stored.insert(key, value);
        m_file.saveLater(encoder());
    }
    if (differs)
        emit changed(key);
}

void UserDefaults::remove(const QString& key) {
    setValue(key, QJsonValue::Undefined);
}

void UserDefaults::setAside(const QString& key) {
    if (!m_stored.contains(key))
        return;
    const auto backup = QString{"%1.corrupted-%2"}.arg(key, QString::number(QDateTime::currentSecsSinceEpoch()));
    logger.error(QString{"Set the unreadable value of %1 aside as %2"}.arg(key, backup));
    setValue(backup, m_stored.value(key));
    remove(key);
}

Task<Result<>> UserDefaults::save(std::stop_token stop) {
    return m_file.save(encoder(), std::move(stop));
}

void UserDefaults::flush() {
    m_file.flush();
}

JsonFile::Encoder UserDefaults::encoder() const {
    return [stored = m_stored] { return QJsonDocument{stored}.toJson(); };
}

} // namespace tolva
