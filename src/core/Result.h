#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace tolva {

/// A failure that is nothing more than its sentence for the user. Richer error types offer `description()` too.
struct Error {
    QString message;

    QString description() const { return message; }
    bool operator==(const Error&) const = default;
};

/// The value of an operation, or why there is none. Both convert to it: `return bytes;`, `return Error{"…"};`.
template <class T = void, class E = Error>
class [[nodiscard]] Result {
public:
    Result(T value) : m_content(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : m_content(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const { return m_content.index() == 0; }

    T& operator*() & { return std::get<0>(m_content); }
    const T& operator*() const& { return std::get<0>(m_content); }
    T&& operator*() && { return std::get<0>(std::move(m_content)); }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    const E& error() const { return std::get<1>(m_content); }

private:
    std::variant<T, E> m_content;
};

/// The outcome of an operation without a value: `return {};` is success.
template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error) : m_error(std::move(error)) {}

    explicit operator bool() const { return !m_error; }

    const E& error() const { return m_error.value(); }

private:
    std::optional<E> m_error;
};

} // namespace tolva
