#pragma once
// The one result type of reading and writing files and data: the value, or the reason it
// could not be had, in Vietnamese, ready to show. Exceptions stay inside the engine and the
// rules; everything that touches a file or outside data returns one of these.

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace files {

// Why something failed, as the user reads it.
struct Failure {
    QString reason;
    bool missing = false; // nothing at the path: some views say so in their own words
};

inline Failure fail(QString reason) {
    return Failure{std::move(reason)};
}

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {} // NOLINT(google-explicit-constructor)
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {} // NOLINT(google-explicit-constructor)

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T* operator->() const { return &value(); }
    const T& operator*() const& { return value(); }

    // The reason of a failure; empty for a value.
    QString reason() const { return ok() ? QString() : std::get<1>(state_).reason; }
    // A failure because nothing was at the path.
    bool missing() const { return !ok() && std::get<1>(state_).missing; }

private:
    std::variant<T, Failure> state_;
};

// A result that carries no value: done, or the reason it was not.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure.reason)) {} // NOLINT(google-explicit-constructor)

    bool ok() const { return !failure_.has_value(); }
    explicit operator bool() const { return ok(); }
    QString reason() const { return failure_.value_or(QString()); }

private:
    std::optional<QString> failure_;
};

using Status = Result<void>;

} // namespace files
