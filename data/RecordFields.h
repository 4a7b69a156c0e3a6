// RecordFields.h — PROPBOX_RECORD_FIELDS(Payload, field, ...): a record payload's JSON form,
// written by field name and read back with every number through the checked conversion. A
// missing field takes the payload's default; a field of the wrong kind or out of its type's
// range throws RecordFieldError naming it, so the data store sets the whole file aside. The
// macro also describes the fields (FieldKinds), so a test can damage each one in turn.
#pragma once

#include <concepts>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/CheckedNumber.h"

namespace propbox {

// "key \"bestTimes[3]\": expected a number, got 1e+300"
struct RecordFieldError : std::runtime_error {
    RecordFieldError(std::string key, const std::string& expected, const nlohmann::json& got)
        : RecordFieldError(std::move(key), "expected " + expected + ", got " + engine::DescribeJson(got)) {}
    RecordFieldError(std::string key, std::string detail)
        : std::runtime_error("key \"" + key + "\": " + detail), key(std::move(key)), detail(std::move(detail)) {}
    std::string key, detail;
};

namespace record_fields {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

// What a field holds, as data: {"kind": "bool"}, {"kind": "whole", "unsigned": false, "bits": 32},
// {"kind": "real", "float": true}, {"kind": "text"}, {"kind": "list", "of": KIND} or
// {"kind": "object", "fields": {NAME: KIND, ...}, "sample": the payload's default form}.
// A nested payload is described by the RecordFieldKinds that PROPBOX_RECORD_FIELDS writes.
template <class T>
nlohmann::json FieldKinds() {
    if constexpr (std::is_same_v<T, bool>) {
        return {{"kind", "bool"}};
    } else if constexpr (std::is_enum_v<T>) {
        return FieldKinds<std::underlying_type_t<T>>();
    } else if constexpr (std::is_integral_v<T>) {
        return {{"kind", "whole"}, {"unsigned", std::is_unsigned_v<T>}, {"bits", int(sizeof(T) * 8)}};
    } else if constexpr (std::is_floating_point_v<T>) {
        return {{"kind", "real"}, {"float", sizeof(T) <= sizeof(float)}};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {{"kind", "text"}};
    } else if constexpr (IsVector<T>::value) {
        return {{"kind", "list"}, {"of", FieldKinds<typename T::value_type>()}};
    } else {
        return {{"kind", "object"}, {"fields", RecordFieldKinds(static_cast<const T*>(nullptr))},
                {"sample", nlohmann::json(T{})}};
    }
}

template <class T>
void ReadValue(const nlohmann::json& v, const std::string& key, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) throw RecordFieldError(key, "true or false", v);
        out = v.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> n{};
        ReadValue(v, key, n);
        out = static_cast<T>(n);
        // An enumeration whose namespace declares IsKnownValue(T) and KnownValues(T) takes
        // only its own values.
        if constexpr (requires { { IsKnownValue(out) } -> std::convertible_to<bool>; })
            if (!IsKnownValue(out)) throw RecordFieldError(key, KnownValues(out), v);
    } else if constexpr (engine::CheckedArithmetic<T>) {
        auto n = engine::CheckedNumber<T>(v);
        if (!n) throw RecordFieldError(key, engine::ExpectedNumber<T>(), v);
        out = *n;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) throw RecordFieldError(key, "a text", v);
        out = v.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) throw RecordFieldError(key, "a list", v);
        T list;
        list.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) ReadValue(v[i], key + "[" + std::to_string(i) + "]", list[i]);
        out = std::move(list);
    } else {
        // A nested payload: its own from_json, with this key in front of the inner one.
        if (!v.is_object()) throw RecordFieldError(key, "an object", v);
        try {
            out = v.get<T>();
        } catch (const RecordFieldError& inner) {
            throw RecordFieldError(key + "." + inner.key, inner.detail);
        }
    }
}

inline void RequireObject(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("expected an object, got " + engine::DescribeJson(j));
}

template <class T>
void ReadKey(const nlohmann::json& j, const char* key, T& out, const T& fallback) {
    auto it = j.find(key);
    if (it == j.end()) out = fallback;
    else ReadValue(*it, key, out);
}

}  // namespace record_fields
}  // namespace propbox

#define PROPBOX_RECORD_FIELD_FROM(v1) \
    ::propbox::record_fields::ReadKey(nlohmann_json_j, #v1, nlohmann_json_t.v1, nlohmann_json_default_obj.v1);
#define PROPBOX_RECORD_FIELD_KIND(v1) \
    nlohmann_json_j[#v1] = ::propbox::record_fields::FieldKinds<decltype(std::declval<nlohmann_json_type&>().v1)>();

#define PROPBOX_RECORD_FIELDS(Type, ...)                                                       \
    inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))               \
    }                                                                                          \
    inline void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {      \
        ::propbox::record_fields::RequireObject(nlohmann_json_j);                               \
        const Type nlohmann_json_default_obj{};                                                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PROPBOX_RECORD_FIELD_FROM, __VA_ARGS__))      \
    }                                                                                          \
    inline nlohmann::json RecordFieldKinds(const Type*) {                                      \
        using nlohmann_json_type = Type;                                                       \
        nlohmann::json nlohmann_json_j = nlohmann::json::object();                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PROPBOX_RECORD_FIELD_KIND, __VA_ARGS__))      \
        return nlohmann_json_j;                                                                \
    }
