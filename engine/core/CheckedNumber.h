// CheckedNumber.h — numbers from outside (files, server answers, scripts) turned into C++
// numbers without undefined behaviour: a whole-number target takes only integral values in its
// range, a real target only finite values it can hold. Plus sums that stop at the limits.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

template <class T>
concept CheckedArithmetic = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// `d` as a T when T holds it: integers need an integral value in range (3.0 is 3), reals a
// finite value within T's limits. NaN and infinities never convert.
template <CheckedArithmetic T>
std::optional<T> CheckedNumber(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
        // Both bounds are powers of two, so exact as doubles (the largest T itself may not be).
        const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lo = std::is_signed_v<T> ? -hi : 0.0;
        if (d != std::trunc(d) || d < lo || d >= hi) return std::nullopt;
        return static_cast<T>(d);
    } else {
        if (std::fabs(d) > double(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(d);
    }
}

// A JSON value as a T: nullopt unless it is a number that T holds exactly (see above).
template <CheckedArithmetic T>
std::optional<T> CheckedNumber(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if constexpr (std::is_integral_v<T>) {
            if (!std::in_range<T>(u)) return std::nullopt;
            return static_cast<T>(u);
        } else {
            return static_cast<T>(u);
        }
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if constexpr (std::is_integral_v<T>) {
            if (!std::in_range<T>(i)) return std::nullopt;
            return static_cast<T>(i);
        } else {
            return static_cast<T>(i);
        }
    }
    if (v.is_number_float()) return CheckedNumber<T>(v.get<double>());
    return std::nullopt;
}

// Text that is wholly one number ("42", "-1.5", "2e3"); no blanks, no "inf" or "nan".
std::optional<double> ParseReal(std::string_view text);
template <CheckedArithmetic T>
std::optional<T> ParseNumber(std::string_view text) {
    auto d = ParseReal(text);
    return d ? CheckedNumber<T>(*d) : std::nullopt;
}

// What a T takes, for messages: "a whole number from -2147483648 to 2147483647", "a number".
template <CheckedArithmetic T>
std::string ExpectedNumber() {
    if constexpr (std::is_integral_v<T>)
        return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    else
        return "a number";
}

// A JSON value as a message shows it: numbers and texts as written ("fast", 1e+300), texts
// cut short with their control characters escaped; objects and lists by kind.
std::string DescribeJson(const nlohmann::json& v);
// A number as short as it reads back exactly: 2147483647, 12.9, 1e+20.
std::string DescribeNumber(double v);

// One fault of a data file, worded the same by every reader:
//   catalogues/guns.json: entry 12 ("M1 J"), key "fireRate": expected a number, got "fast"
// `entry` may be empty (settings files, answers); `key` may be empty (the whole file or entry);
// `got` is the value as DescribeJson shows it.
std::string DescribeFault(std::string_view source, std::string_view entry, std::string_view key,
                          std::string_view expected, std::string_view got);

// Sums on stored values stop at the type's limits instead of overflowing.
template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
    T out{};
    if (!__builtin_add_overflow(a, b, &out)) return out;
    if constexpr (std::is_signed_v<T>)
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    else
        return std::numeric_limits<T>::max();
}
template <std::integral T>
constexpr T SaturatingSub(T a, T b) {
    T out{};
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    if constexpr (std::is_signed_v<T>)
        return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    else
        return T{0};
}

}  // namespace engine
