/*
 * Encodes float channels with libvorbis and writes the resulting Ogg pages to a file.
 * writeOggVorbis sets up one Encoder, which the other functions share, then sends the headers and
 * after them the samples. Samples go in by chunks, and drain carries what is ready from blocks to
 * packets to pages before the next chunk. A failed write travels back up as false and becomes the
 * error message, and the destructors release the encoder and close the file on each way out.
 */
#include "tools/sounds/VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace sounds {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libvorbis keeps its state in plain structs; this owns them and clears them in order.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once dsp, block and stream are initialized; until then the destructor must leave those
    // three alone, as when the encoder refuses the settings.
    bool ready = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        // The info goes last because the dsp state refers to it.
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The structs hold pointers to heap memory and to each other, so a copy would free the same
    // memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

bool writePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) ==
               static_cast<std::size_t>(page.body_len);
}

bool writeHeaders(Encoder& e, std::FILE* f) {
    ogg_packet header;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // Flushing forces out pages that are not yet full, so the first audio packet starts on a fresh
    // page, as the Ogg Vorbis format requires.
    while (ogg_stream_flush(&e.stream, &page) != 0) {
        if (!writePage(f, page)) {
            return false;
        }
    }
    return true;
}

// Moves every finished block through the encoder into pages on disk.
bool drain(Encoder& e, std::FILE* f) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is taken here: the block goes through the bitrate manager, which hands out the
        // packets in the loop below.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) != 0) {
            ogg_stream_packetin(&e.stream, &packet);
            // This yields pages as they fill up; the packet marked as the end of the stream makes
            // libogg release the last, partly filled one.
            while (ogg_stream_pageout(&e.stream, &page) != 0) {
                if (!writePage(f, page)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool writeSamples(Encoder& e, std::FILE* f, const Audio& audio) {
    constexpr std::size_t kChunk = 4096;
    const std::size_t frames = audio.frames();
    for (std::size_t at = 0; at < frames; at += kChunk) {
        // 10000 frames go in as 4096, 4096 and 1808. Each channel must hold at least frames()
        // samples, as the copy below does not check.
        const std::size_t n = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (std::size_t c = 0; c < audio.channels.size(); ++c) {
            std::copy_n(audio.channels[c].begin() + static_cast<std::ptrdiff_t>(at), n, buffer[c]);
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        if (!drain(e, f)) {
            return false;
        }
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    return drain(e, f);
}

}  // namespace

bool writeOggVorbis(const Audio& audio, const std::string& path, std::uint32_t serial,
                    std::string& error) {
    Encoder e;
    const int channels = static_cast<int>(audio.channels.size());
    if (vorbis_encode_init_vbr(&e.info, channels, kSampleRate, kVorbisQuality) != 0) {
        error = "the Vorbis encoder refused " + std::to_string(channels) + " channel(s)";
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "vellomar-sounds");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    // The mask keeps the serial non-negative as an int, so two values that differ in the top bit
    // alone give the same serial.
    ogg_stream_init(&e.stream, static_cast<int>(serial & 0x7fffffff));
    e.ready = true;

    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    // The flush brings errors on still buffered data to light here, because FileCloser drops the
    // result of fclose.
    if (!writeHeaders(e, file.get()) || !writeSamples(e, file.get(), audio) ||
        std::fflush(file.get()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace sounds
