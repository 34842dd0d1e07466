/*
 * Converts a map of typed values to bytes and back. The little-endian layout is a header of magic,
 * version and entry count, then for each entry a type byte, a length-prefixed key and a
 * length-prefixed value, and last a CRC-32 of all that precedes it. decode checks magic and
 * checksum before it parses entries through Reader, and on failure returns an error text and no
 * values.
 */
#include "engine/core/StoreCodec.h"

#include <array>
#include <cstring>

namespace engine::store {

namespace {
constexpr std::uint8_t kMagic[4] = {'V', 'M', 'K', 'V'};
constexpr std::uint32_t kVersion = 1;
// Each number is the position of the matching alternative in Value plus one, which is how encode
// computes the type byte; reordering the variant would change the format.
enum Type : std::uint8_t { kInt = 1, kBool = 2, kString = 3, kBytes = 4 };

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        // Shifting makes the result independent of the host's byte order: 0x01020304 is written as
        // 04 03 02 01.
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void putBlob(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    putU32(out, static_cast<std::uint32_t>(size));
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

// Reads little-endian fields from a buffer, remembering the first overrun.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& b, std::size_t end) : b_(b), end_(end) {}
    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    std::uint8_t u8() { return need(1) ? b_[pos_++] : 0; }
    std::uint32_t u32() {
        if (!need(4)) {
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(b_[pos_++]) << (8 * i);
        }
        return v;
    }
    std::vector<std::uint8_t> blob() {
        const std::uint32_t n = u32();
        if (!need(n)) {
            return {};
        }
        std::vector<std::uint8_t> v(b_.begin() + static_cast<long>(pos_),
                                    b_.begin() + static_cast<long>(pos_ + n));
        pos_ += n;
        return v;
    }

private:
    bool need(std::size_t n) {
        // pos_ never passes end_, so the subtraction can't wrap, whereas pos_ + n could on a
        // 32-bit size_t. After one failure each later read returns zero or an empty blob, so a
        // caller can do several reads and test ok() once.
        if (!ok_ || end_ - pos_ < n) {
            ok_ = false;
        }
        return ok_;
    }
    const std::vector<std::uint8_t>& b_;
    std::size_t end_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Fills `out` from the raw bytes of an entry of `type`; false when they do not fit the type.
bool decodeValue(std::uint8_t type, const std::vector<std::uint8_t>& raw, Values& out,
                 const std::string& key) {
    switch (type) {
        case kInt: {
            if (raw.size() != 8) {
                return false;
            }
            std::uint64_t v = 0;
            for (int i = 0; i < 8; ++i) {
                v |= static_cast<std::uint64_t>(raw[i]) << (8 * i);
            }
            // A key that occurs twice keeps its last value: out[key] finds the existing entry and
            // emplace replaces it, whatever type it held.
            out[key].emplace<std::int64_t>(static_cast<std::int64_t>(v));
            return true;
        }
        case kBool:
            if (raw.size() != 1 || raw[0] > 1) {
                return false;
            }
            out[key].emplace<bool>(raw[0] == 1);
            return true;
        case kString:
            out[key].emplace<std::string>(raw.begin(), raw.end());
            return true;
        case kBytes:
            out[key].emplace<std::vector<std::uint8_t>>(raw);
            return true;
        default:
            return false;
    }
}
}  // namespace

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    // Built on the first call: each slot holds a byte value after eight polynomial steps, so the
    // loop below needs one lookup per input byte.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> encode(const Values& values) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    putU32(out, kVersion);
    putU32(out, static_cast<std::uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        out.push_back(static_cast<std::uint8_t>(value.index() + 1));
        putBlob(out, key.data(), key.size());
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            std::uint8_t raw[8];
            for (int k = 0; k < 8; ++k) {
                // Shifting the unsigned form splits a negative number into its two's complement
                // bytes: -2 gives FE and then seven times FF.
                raw[k] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(*i) >> (8 * k));
            }
            putBlob(out, raw, 8);
        } else if (const auto* b = std::get_if<bool>(&value)) {
            const std::uint8_t raw = *b ? 1 : 0;
            putBlob(out, &raw, 1);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            putBlob(out, s->data(), s->size());
        } else {
            const auto& bytes = std::get<std::vector<std::uint8_t>>(value);
            putBlob(out, bytes.data(), bytes.size());
        }
    }
    // The checksum is computed before putU32 appends to out, so it doesn't cover itself.
    putU32(out, crc32(out.data(), out.size()));
    return out;
}

std::optional<Values> decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    // The smallest valid file has 16 bytes: magic, version, count and checksum at 4 bytes each,
    // with no entries. Testing the size first also keeps memcmp within the buffer.
    if (bytes.size() < 16 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        error = bytes.size() < 16 ? "too short" : "not a store file";
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - 4;
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) {
        stored |= static_cast<std::uint32_t>(bytes[body + i]) << (8 * i);
    }
    if (stored != crc32(bytes.data(), body)) {
        error = "checksum mismatch (truncated or damaged)";
        return std::nullopt;
    }
    Reader in(bytes, body);
    in.u32();  // magic, checked above
    if (in.u32() != kVersion) {
        error = "unknown format version";
        return std::nullopt;
    }
    const std::uint32_t count = in.u32();
    Values values;
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        const std::uint8_t type = in.u8();
        const std::vector<std::uint8_t> key = in.blob();
        const std::vector<std::uint8_t> raw = in.blob();
        // The reader is tested first because an overrun yields an empty blob, which decodeValue
        // would accept as an empty string.
        if (!in.ok() || !decodeValue(type, raw, values, std::string(key.begin(), key.end()))) {
            error = "bad entry " + std::to_string(i);
            return std::nullopt;
        }
    }
    // Bytes left over after the last counted entry are an error too, so a count that is too low
    // doesn't silently drop entries.
    if (!in.ok() || in.pos() != body) {
        error = "entries do not match the file length";
        return std::nullopt;
    }
    return values;
}

}  // namespace engine::store
