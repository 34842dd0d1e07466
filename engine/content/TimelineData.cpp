/*
 * Finds named animations, translates ease and property names, and samples tracks. sampleTrack
 * looks for the keys around a frame, passes the fraction between them through applyEase and mixes
 * the values with the result. A caller that plays forward keeps a hint per track, so the search
 * goes on where it stopped.
 */
#include "engine/content/TimelineData.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

const TimelineAnimation* TimelineData::findAnimation(const std::string& name) const {
    for (const TimelineAnimation& a : animations) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

// Expects t from 0 to 1; each curve starts at 0 and ends at 1.
float applyEase(TimelineEase ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case TimelineEase::Linear:
            return t;
        case TimelineEase::SineIn:
            return 1.0f - std::cos(t * pi / 2);
        case TimelineEase::SineOut:
            return std::sin(t * pi / 2);
        case TimelineEase::SineInOut:
            return -0.5f * (std::cos(pi * t) - 1.0f);
        case TimelineEase::QuadIn:
            return t * t;
        case TimelineEase::QuadOut:
            return -t * (t - 2.0f);
        case TimelineEase::QuadInOut:
            // The halves meet at 0.5, where both formulas give 0.5.
            return t < 0.5f ? 2 * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case TimelineEase::BackOut: {
            constexpr float overshoot = 1.70158f;
            float u = t - 1.0f;
            // Goes past the target and returns: t = 0.5 already gives about 1.088.
            return u * u * ((overshoot + 1) * u + overshoot) + 1.0f;
        }
    }
    return t;
}

namespace {

// Serves both directions; an ease without an entry here would be written as "linear" and could not
// be parsed.
const std::pair<const char*, TimelineEase> kEaseNames[] = {
    {"linear", TimelineEase::Linear},       {"sineIn", TimelineEase::SineIn},
    {"sineOut", TimelineEase::SineOut},     {"sineInOut", TimelineEase::SineInOut},
    {"quadIn", TimelineEase::QuadIn},       {"quadOut", TimelineEase::QuadOut},
    {"quadInOut", TimelineEase::QuadInOut}, {"backOut", TimelineEase::BackOut}};

const std::pair<const char*, TimelineProperty> kPropertyNames[] = {
    {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
    {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
    {"visible", TimelineProperty::Visible},   {"color", TimelineProperty::Colour},
    {"frame", TimelineProperty::Frame}};

}  // namespace

const char* easeName(TimelineEase ease) {
    for (const auto& [n, e] : kEaseNames) {
        if (e == ease) {
            return n;
        }
    }
    return "linear";
}

const char* propertyName(TimelineProperty property) {
    for (const auto& [n, p] : kPropertyNames) {
        if (p == property) {
            return n;
        }
    }
    return "position";
}

// An unknown name leaves `out` untouched, so a default set by the caller survives.
bool parseEaseName(const std::string& name, TimelineEase& out) {
    for (const auto& [n, e] : kEaseNames) {
        if (name == n) {
            out = e;
            return true;
        }
    }
    return false;
}

bool parsePropertyName(const std::string& name, TimelineProperty& out) {
    for (const auto& [n, p] : kPropertyNames) {
        if (name == n) {
            out = p;
            return true;
        }
    }
    return false;
}

TrackSample sampleTrack(const TimelineTrack& track, float frame) {
    std::size_t hint = 0;
    return sampleTrack(track, frame, hint);
}

TrackSample sampleTrack(const TimelineTrack& track, float frame, std::size_t& hint) {
    TrackSample sample;
    const std::vector<Keyframe>& keys = track.keys;
    if (keys.empty()) {
        return sample;
    }
    // The keys are sorted: when the key before the hint is not past `frame`, none before it
    // is, and the first key past `frame` lies at or after the hint.
    size_t next =
        hint <= keys.size() && (hint == 0 || float(keys[hint - 1].frame) <= frame) ? hint : 0;
    // Stops at the first key past `frame`. With keys at 0, 10 and 20, frame 15 gives index 2. Of
    // several keys on one frame the last wins. After a jump back the hint fails its test and the
    // search starts from 0.
    while (next < keys.size() && float(keys[next].frame) <= frame) {
        ++next;
    }
    hint = next;
    // Before the first key, the first key's values already hold.
    const Keyframe& from = keys[next == 0 ? 0 : next - 1];
    for (int i = 0; i < 3; ++i) {
        sample.value[i] = from.value[i];
    }
    if (track.property == TimelineProperty::Frame) {
        // Points into the track, so the sample must not outlive its keys.
        sample.frameName = &from.frameName;
        return sample;
    }
    // Outside the keys, after a key without tween and for visibility, the value holds instead of
    // blending.
    bool blends =
        next > 0 && next < keys.size() && from.tween && track.property != TimelineProperty::Visible;
    if (!blends) {
        return sample;
    }
    const Keyframe& to = keys[next];
    // In 64 bits: keys of a prototype built by code may sit at the ends of int.
    float span = float(std::int64_t{to.frame} - std::int64_t{from.frame});
    // Halfway from 100 to 200, QuadIn turns 0.5 into 0.25 and the result is 125.
    float t = span > 0 ? applyEase(from.ease, (frame - float(from.frame)) / span) : 1.0f;
    for (int i = 0; i < 3; ++i) {
        sample.value[i] = from.value[i] + (to.value[i] - from.value[i]) * t;
    }
    return sample;
}

}  // namespace engine
