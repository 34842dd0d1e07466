/*
 * Adds up frame times twice, once for the running period and once for the whole run. Each frame
 * first closes the current period if it is due and then counts towards both sums. A last,
 * unfinished period therefore appears only in total().
 */
#include "engine/backends/sdl/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace engine::sdl {

std::string FrameStats::Period::describe() const {
    char line[128];
    std::snprintf(line, sizeof line,
                  "%.1f fps over %.2f s (%d frames; work per frame %.2f ms avg, %.2f ms max)",
                  framesPerSecond(), seconds, frames, averageWorkMs, maxWorkMs);
    return line;
}

FrameStats::FrameStats(double reportPeriodSeconds) : reportPeriod_(reportPeriodSeconds) {}

void FrameStats::Accumulator::add(double startSeconds, double workSeconds) {
    if (frames == 0) {
        start = startSeconds;
    }
    ++frames;
    // The maximum keeps end from moving back if a later frame finishes at an earlier time.
    end = std::max(end, startSeconds + workSeconds);
    workSum += workSeconds;
    workMax = std::max(workMax, workSeconds);
}

FrameStats::Period FrameStats::Accumulator::period() const {
    Period p;
    p.seconds = frames > 0 ? end - start : 0;
    p.frames = frames;
    p.averageWorkMs = frames > 0 ? 1000.0 * workSum / frames : 0;
    p.maxWorkMs = 1000.0 * workMax;
    return p;
}

std::optional<FrameStats::Period> FrameStats::frame(double startSeconds, double workSeconds) {
    std::optional<Period> finished;
    // A period ends at the start of the first frame past it, so the frames it counts fill
    // exactly its wall time, waits included.
    if (current_.frames > 0 && startSeconds - current_.start >= reportPeriod_) {
        Period p = current_.period();
        // period() would stop at the last frame's work. With a period of 1 s and frames at 0, 0.4,
        // 0.8 and 1.2, the fourth closes a period of 3 frames over 1.2 s, 2.5 fps, and opens the
        // next.
        p.seconds = startSeconds - current_.start;
        finished = p;
        current_ = {};
    }
    current_.add(startSeconds, workSeconds);
    total_.add(startSeconds, workSeconds);
    return finished;
}

FrameStats::Period FrameStats::total() const {
    return total_.period();
}

}  // namespace engine::sdl
