/*
 * Plays a crashed game again in one worker and rebuilds a recording from what that worker wrote.
 * rerunInWorker gathers the raw bytes and how the worker ended; streamedRecording then drops the
 * frame marks, adds the end and failure lines and lets parseRecording judge the result.
 */
#include "app/soak/CrashRerun.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace vellomar::app {
namespace {

// The lines that end a recording, which the parent writes once the stream has stopped; a
// stream that carries one is not a game's stream. Every other line is the recording's own
// reader's to judge.
bool streamedLine(std::string_view kind) {
    for (const std::string_view ending : {"end", "score", "moves-left", "failure", "board"}) {
        if (kind == ending) {
            return false;
        }
    }
    return true;
}

// The whole text must be a number: "12x", "-1", an empty text and a value beyond 64 bits give
// nothing.
std::optional<std::uint64_t> frameNumber(std::string_view digits) {
    std::uint64_t frame = 0;
    const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), frame);
    if (failed != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return frame;
}

}  // namespace

CrashRerun rerunInWorker(const WorkerPool::Work& work) {
    CrashRerun rerun;
    WorkerPool pool;
    if (!pool.spawn(work, &rerun.error)) {
        return rerun;
    }
    // Output comes in pieces that need not end at a line, so they are only joined here and split
    // into lines later.
    while (pool.running() > 0) {
        const bool waited =
            pool.wait([&](std::size_t, std::string_view text) { rerun.stream.append(text); },
                      [&](std::size_t, const WorkerPool::Ending& ending) {
                          rerun.died = !ending.clean;
                          rerun.how = ending.how;
                      });
        if (!waited) {
            rerun.error = "the wait for the re-run failed";
            pool.stop();
        }
    }
    return rerun;
}

// `error` must not be null: it is written without a check.
std::optional<Recording> streamedRecording(const std::string& stream, const std::string& failure,
                                           std::string* error) {
    std::string text;
    std::optional<std::uint64_t> end;
    // Only text closed by a newline counts as a line, so a tail cut off by the death is left out.
    for (std::size_t at = 0, next; (next = stream.find('\n', at)) != std::string::npos;
         at = next + 1) {
        const std::string_view line(stream.data() + at, next - at);
        const std::string_view kind = line.substr(0, line.find(' '));
        if (kind == "frame") {
            // The min keeps substr in range for a bare "frame": 6 is clamped to 5, leaving no
            // digits, which is refused.
            const std::optional<std::uint64_t> frame =
                frameNumber(line.substr(std::min(line.size(), kind.size() + 1)));
            if (!frame || (end && *frame < *end)) {
                *error = "the stream has a bad frame: \"" + std::string(line) + "\"";
                return std::nullopt;
            }
            end = frame;
        } else if (streamedLine(kind)) {
            text.append(line).append("\n");
        } else {
            *error = "the stream has a line no recording streams: \"" + std::string(line) + "\"";
            return std::nullopt;
        }
    }
    if (!end) {
        *error = "the stream ended before the game's recording began";
        return std::nullopt;
    }
    // If the last mark was "frame 300" this adds "end 300", and parseRecording then refuses an
    // input stamped later than that.
    text += "end " + std::to_string(*end) + "\nfailure " + failure + "\n";
    std::string why;
    std::optional<Recording> recording = parseRecording(text, &why);
    if (!recording) {
        *error = "the stream is not a sound recording: " + why;
        return std::nullopt;
    }
    if (!recording->soakGame()) {
        *error = "the stream is not of a soak game (its mode is " + recording->mode + ")";
        return std::nullopt;
    }
    return recording;
}

}  // namespace vellomar::app
