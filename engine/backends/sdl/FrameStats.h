#pragma once

#include <optional>
#include <string>

namespace engine::sdl {

// Frames-per-second counter behind `--stats`. The frame loop reports, for every frame, the
// wall-clock time at the frame's start and how long the frame's own work took (tick, draw,
// present; without the wait that paces the loop). Every full second of wall time yields one
// report, and the whole run yields a summary, so a slow stretch such as a cascade shows up
// in the line of the second it happened in.
class FrameStats {
public:
    struct Period {
        double seconds = 0;  // wall time covered
        int frames = 0;
        double averageWorkMs = 0;
        double maxWorkMs = 0;

        double framesPerSecond() const { return seconds > 0 ? frames / seconds : 0; }
        std::string describe() const;
    };

    explicit FrameStats(double reportPeriodSeconds = 1.0);

    // Records one frame; answers the finished period when this frame closed one.
    std::optional<Period> frame(double startSeconds, double workSeconds);

    // Everything recorded so far, from the first frame's start to the last frame's end.
    Period total() const;

private:
    struct Accumulator {
        double start = 0;
        double end = 0;
        int frames = 0;
        double workSum = 0;
        double workMax = 0;

        void add(double startSeconds, double workSeconds);
        Period period() const;
    };

    double reportPeriod_;
    Accumulator current_;
    Accumulator total_;
};

}  // namespace engine::sdl
