#include <vector>

#include "engine/core/StoreCodec.h"
#include "fuzz/Text.h"

namespace fuzz {

namespace {

void decodeAndRewrite(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    std::optional<engine::store::Values> values = engine::store::decode(bytes, error);
    if (!values) {
        require(!error.empty(), "a refused store file says why");
        return;
    }
    // What was accepted is written back byte for byte the same values.
    std::string again;
    std::optional<engine::store::Values> reread =
        engine::store::decode(engine::store::encode(*values), again);
    require(reread && *reread == *values, "a store file read and written reads the same");
}

}  // namespace

void store(Input input) {
    std::vector<std::uint8_t> bytes(input.begin(), input.end());
    decodeAndRewrite(bytes);
    // Mutations rarely keep the checksum right; with it mended they reach the entries.
    if (bytes.size() >= 4) {
        const std::uint32_t crc = engine::store::crc32(bytes.data(), bytes.size() - 4);
        for (int i = 0; i < 4; ++i) {
            bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        decodeAndRewrite(bytes);
    }
}

}  // namespace fuzz
