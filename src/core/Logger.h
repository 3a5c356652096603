#pragma once

#include <QLoggingCategory>
#include <QString>

#include <mutex>

namespace tolva {

/// Writes to standard error under the logging category `com.ravel.tolva.<name>`, from any thread.
/// A source file declares its own: `const Logger logger{"Overlay"};`.
class Logger {
public:
    explicit constexpr Logger(const char* name) : m_name(name) {}

    /// Detail that is off unless `QT_LOGGING_RULES` asks for it.
    void debug(const QString& line) const;
    void info(const QString& line) const;
    void error(const QString& line) const;

private:
    const QLoggingCategory& category() const;

    const char* m_name;
    mutable std::once_flag m_registered;
    mutable const QLoggingCategory* m_category = nullptr;
};

} // namespace tolva
