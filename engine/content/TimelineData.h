#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The keyframed part of a layout file, as parsed (see docs/layout-format.md). A timeline
// runs at 60 frames per second; frame numbers are integers from 0 to `duration`.
enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible, Colour, Frame };

// How a tweened keyframe moves towards the next one.
enum class TimelineEase { Linear, SineIn, SineOut, SineInOut, QuadIn, QuadOut, QuadInOut, BackOut };

struct Keyframe {
    int frame = 0;
    float value[3] = {0, 0, 0};  // x/y, sx/sy, degrees, 0..255, 0/1, r/g/b
    std::string frameName;       // for Frame keys
    bool tween = true;           // false: hold this value until the next key
    TimelineEase ease = TimelineEase::Linear;
    bool operator==(const Keyframe&) const = default;
};

// Which node a track drives: the steps from the layout root, each a child name and which
// of the children with that name (0 for the first), so that duplicate names still resolve.
using NodePath = std::vector<std::pair<std::string, int>>;

struct TimelineTrack {
    NodePath target;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<Keyframe> keys;  // sorted by frame
    bool operator==(const TimelineTrack&) const = default;
};

struct TimelineAnimation {
    std::string name;
    int start = 0;
    int end = 0;
    bool operator==(const TimelineAnimation&) const = default;
};

struct TimelineData {
    int duration = 0;  // last frame
    float speed = 1.0f;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineAnimation> animations;

    const TimelineAnimation* findAnimation(const std::string& name) const;
    bool operator==(const TimelineData&) const = default;
};

// The value of a track at a frame: before the first key the first key's value, after the
// last the last's; between two keys the earlier key's value when it does not tween, else
// the eased blend. Frame keys never blend. `frameName` is set for Frame tracks only.
struct TrackSample {
    float value[3] = {0, 0, 0};
    const std::string* frameName = nullptr;
};
TrackSample sampleTrack(const TimelineTrack& track, float frame);
// The same, searching the keys from `hint`, where the last search of this track stopped
// (updated): a timeline steps forward a frame at a time, so its keys are found at once.
TrackSample sampleTrack(const TimelineTrack& track, float frame, std::size_t& hint);

float applyEase(TimelineEase ease, float t);
bool parseEaseName(const std::string& name, TimelineEase& out);
bool parsePropertyName(const std::string& name, TimelineProperty& out);
const char* easeName(TimelineEase ease);
const char* propertyName(TimelineProperty property);

}  // namespace engine
