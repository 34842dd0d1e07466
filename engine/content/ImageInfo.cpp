/*
 * Finds an image's pixel size from its leading bytes, trying PNG first and then walking the marker
 * segments of a JPEG. Both parsers check the buffer's length before they read and give nothing on
 * a mismatch or a cut-off header. The file reader tries a prefix and reads the rest only when a
 * full prefix gave no answer.
 */
#include "engine/content/ImageInfo.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Does no bounds check: the caller makes sure that at + 3 is inside the buffer. The bytes 00 00 02
// 80 give 640.
std::uint32_t bigEndian32(const std::vector<std::uint8_t>& b, size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
           (std::uint32_t(b[at + 2]) << 8) | std::uint32_t(b[at + 3]);
}

unsigned bigEndian16(const std::vector<std::uint8_t>& b, size_t at) {
    return (unsigned(b[at]) << 8) | unsigned(b[at + 1]);
}

std::optional<ImageSize> pngSize(const std::vector<std::uint8_t>& b) {
    static const std::array<std::uint8_t, 8> signature = {0x89, 'P',  'N',  'G',
                                                          '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the signature (8), the chunk length (4), the chunk type at 12, the width at
    // 16 and the height at 20.
    if (b.size() < 24 || !std::equal(signature.begin(), signature.end(), b.begin())) {
        return std::nullopt;
    }
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') {
        return std::nullopt;
    }
    std::uint32_t w = bigEndian32(b, 16);
    std::uint32_t h = bigEndian32(b, 20);
    // The upper bound also keeps the conversions to int below lossless.
    if (w == 0 || h == 0 || w > 65535 || h > 65535) {
        return std::nullopt;
    }
    return ImageSize{int(w), int(h)};
}

bool isStartOfFrame(std::uint8_t marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> jpegSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        return std::nullopt;
    }
    // Starts after the two-byte start-of-image marker; from here on, at points to the 0xFF that
    // opens a segment.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) {
            return std::nullopt;
        }
        std::uint8_t marker = b[at + 1];
        // A marker may be preceded by extra 0xFF fill bytes. Moving one byte at a time lets the
        // last of them pair up with the marker code.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        unsigned length = bigEndian16(b, at + 2);
        if (isStartOfFrame(marker)) {
            // Counted from the marker, the length is at +2, the sample precision at +4, the height
            // at +5 and the width at +7, nine bytes in all.
            if (at + 9 > b.size()) {
                return std::nullopt;
            }
            unsigned h = bigEndian16(b, at + 5);
            unsigned w = bigEndian16(b, at + 7);
            if (w == 0 || h == 0) {
                return std::nullopt;
            }
            return ImageSize{int(w), int(h)};
        }
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) {
            return std::nullopt;
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 16 puts the next
        // one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> readImageSize(const std::vector<std::uint8_t>& header) {
    if (auto png = pngSize(header)) {
        return png;
    }
    return jpegSize(header);
}

std::optional<ImageSize> readImageSizeOfFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // PNG answers within 24 bytes; a JPEG's frame header follows its metadata segments,
    // which camera files make long, so read a generous prefix and fall back to the whole.
    std::vector<std::uint8_t> head(64 * 1024);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    // A file shorter than the buffer ends the read early, so cut the buffer to what arrived.
    head.resize(size_t(in.gcount()));
    if (auto size = readImageSize(head)) {
        return size;
    }
    // A prefix that was not filled already held the whole file.
    if (head.size() < 64 * 1024) {
        return std::nullopt;
    }
    // The stream continues where the prefix ended; the joined bytes are then parsed again from the
    // start.
    std::vector<std::uint8_t> rest((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    head.insert(head.end(), rest.begin(), rest.end());
    return readImageSize(head);
}

}  // namespace engine
