#include "core/Logger.h"

#include "core/AppInfo.h"

#include <list>

namespace tolva {
namespace {

struct NamedCategory {
    explicit NamedCategory(const char* suffix)
        : name(QByteArray{AppInfo::identifier} + '.' + suffix), category(name.constData(), QtInfoMsg) {}

    QByteArray name;
    QLoggingCategory category;
};

const QLoggingCategory& registerCategory(const char* name) {
    // Never destroyed, as worker threads may still log while the process exits.
    static auto& categories = *new std::list<NamedCategory>;
    static std::mutex mutex;
    const std::scoped_lock lock{mutex};
    return categories.emplace_back(name).category;
}

} // namespace

const QLoggingCategory& Logger::category() const {
    std::call_once(m_registered, [this] { m_category = &registerCategory(m_name); });
    return *m_category;
}

void Logger::debug(const QString& line) const {
    qCDebug(category()).noquote() << line;
}

void Logger::info(const QString& line) const {
    qCInfo(category()).noquote() << line;
}

void Logger::error(const QString& line) const {
    qCWarning(category()).noquote() << line;
}

} // namespace tolva
