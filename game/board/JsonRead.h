#pragma once

#include <rapidjson/document.h>

#include <cstdint>

// Type-checked reads from a RapidJSON value. The level file is outside input: every read
// goes through these so that a value of the wrong type can never reach a Get* call.
namespace jsonread {

// The member `key` of `object`, or null when `object` is not an object or lacks it.
inline const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

inline bool isInt(const rapidjson::Value* value) {
    return value && value->IsInt();
}

// The integer at `value`, or `fallback` when it is absent or not a 32-bit integer.
inline std::int32_t intOr(const rapidjson::Value* value, std::int32_t fallback = 0) {
    return isInt(value) ? value->GetInt() : fallback;
}

inline std::int32_t intMember(const rapidjson::Value& object, const char* key,
                              std::int32_t fallback = 0) {
    return intOr(member(object, key), fallback);
}

// Element `index` of an array, or null when `value` is not an array or is too short.
inline const rapidjson::Value* element(const rapidjson::Value* value, rapidjson::SizeType index) {
    if (!value || !value->IsArray() || index >= value->Size()) {
        return nullptr;
    }
    return &(*value)[index];
}

inline rapidjson::SizeType arraySize(const rapidjson::Value* value) {
    return value && value->IsArray() ? value->Size() : 0;
}

}  // namespace jsonread
