#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::store {

// The byte layout of the key-value store file (docs/store-format.md).
using Value = std::variant<std::int64_t, bool, std::string, std::vector<std::uint8_t>>;
using Values = std::map<std::string, Value>;

std::vector<std::uint8_t> encode(const Values& values);
// The values, or nothing with `error` saying what is wrong with the bytes.
std::optional<Values> decode(const std::vector<std::uint8_t>& bytes, std::string& error);

std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

}  // namespace engine::store
