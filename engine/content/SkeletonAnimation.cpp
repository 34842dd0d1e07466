/*
 * Loads frame-by-frame animations from JSON, with images from an optional atlas, and plays them on
 * numbered tracks. loadSkeletonData caches the parsed data and shares it between nodes, while each
 * node keeps its own tracks. A track holds a current entry and a queue; update moves each track on
 * through advance, which switches entries and reports completions. draw then turns each track's
 * time into a frame index and draws that frame. Entries point into the shared data, so a node must
 * hold its data for as long as it has tracks.
 */
#include "engine/content/SkeletonAnimation.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/content/JsonParse.h"
#include "engine/content/Plist.h"
#include "engine/content/SpriteSheet.h"
#include "engine/content/TextureCache.h"
#include "engine/core/FileSystem.h"

namespace engine {

namespace {

// Keeps the trailing slash so that a file name can be appended directly: "a/b/c.plist" gives
// "a/b/", and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The atlas is a property-list sprite sheet; its frames stay private to the skeleton.
std::map<std::string, RefPtr<SpriteFrame>> loadAtlas(const std::string& atlasPath) {
    std::map<std::string, RefPtr<SpriteFrame>> frames;
    std::string full = FileSystem::instance().fullPathFor(atlasPath);
    std::optional<std::string> text =
        full.empty() ? std::nullopt : FileSystem::readTextAbsolute(full);
    // A missing atlas gives an empty map without a message, and an unreadable one prints its
    // error. In both cases the skeleton still loads, with null frames in its animations.
    if (!text) {
        return frames;
    }
    std::string error;
    std::optional<PlistValue> plist = parsePlist(*text, &error);
    std::optional<SpriteSheet> sheet = plist ? parseSpriteSheet(*plist, &error) : std::nullopt;
    if (!sheet) {
        std::fprintf(stderr, "skeleton atlas %s: %s\n", full.c_str(), error.c_str());
        return frames;
    }
    // Only beside the atlas: a name climbing out of its folder is not followed.
    Texture* texture = nullptr;
    if (FileSystem::isSafeLogicalPath(sheet->textureFile)) {
        texture = TextureCache::instance().getTextureForFullPath(
            folderOf(full) + sheet->textureFile, sheet->textureWidth, sheet->textureHeight);
    }
    // When two frames share a name, the later one replaces the earlier.
    for (const SheetFrame& f : sheet->frames) {
        frames[f.name] = SpriteFrame::createFromSheet(texture, f);
    }
    return frames;
}

constexpr double kMaxFps = 1000;

// Converting a double beyond float's range to float is undefined, so a value such as 1e39 is
// turned away before GetFloat is called.
bool inFloatRange(const rapidjson::Value& v) {
    return v.IsNumber() && std::abs(v.GetDouble()) <= std::numeric_limits<float>::max();
}

// Fills data.animations and stops at the first malformed animation with a message in error.
// Entries read before that point stay in data, so the caller has to discard it on failure.
bool readAnimations(const rapidjson::Value& doc,
                    const std::map<std::string, RefPtr<SpriteFrame>>& atlas, SkeletonData& data,
                    std::string& error) {
    auto anims = doc.FindMember("animations");
    if (anims == doc.MemberEnd() || !anims->value.IsObject()) {
        error = "no \"animations\" object";
        return false;
    }
    for (const auto& member : anims->value.GetObject()) {
        const rapidjson::Value& a = member.value;
        // Members are looked up only in an object: on any other value RapidJSON would read
        // its bytes as a member list.
        if (!a.IsObject()) {
            error = std::string("animation \"") + member.name.GetString() + "\" is not an object";
            return false;
        }
        auto frames = a.FindMember("frames");
        if (frames == a.MemberEnd() || !frames->value.IsArray()) {
            error = std::string("animation \"") + member.name.GetString() + "\" has no \"frames\"";
            return false;
        }
        SkeletonData::Animation anim;
        anim.name = member.name.GetString();
        if (auto fps = a.FindMember("fps"); fps != a.MemberEnd() && fps->value.IsNumber()) {
            // Frame indices come from time x fps; a rate beyond any animation's would take
            // them past int.
            const double rate = fps->value.GetDouble();
            // Written as a negated range so that a rate that is not a number fails as well. An fps
            // that is absent or not numeric skips this block and leaves the default of Animation.
            if (!(rate > 0 && rate <= kMaxFps)) {
                error = std::string("animation \"") + member.name.GetString() +
                        "\": \"fps\" must be above 0 and at most " + std::to_string(int(kMaxFps)) +
                        " (found " + std::to_string(rate) + ")";
                return false;
            }
            anim.fps = float(rate);
        }
        for (const rapidjson::Value& f : frames->value.GetArray()) {
            // A name the atlas lacks, or an element that is not a string, still takes its place as
            // a null frame. The later frames keep their timing, and draw shows nothing for that
            // slot.
            auto it = f.IsString() ? atlas.find(f.GetString()) : atlas.end();
            anim.frames.push_back(it == atlas.end() ? nullptr : it->second);
        }
        data.animations[anim.name] = std::move(anim);
    }
    return true;
}

}  // namespace

// Returns null and fills error, when given, if the JSON is malformed, is not an object or has a
// bad animation. The atlas is less strict: its problems leave null frames and do not fail the
// parse.
std::shared_ptr<SkeletonData> parseSkeletonData(std::string_view json, std::string_view name,
                                                std::string_view atlasPath, std::string* error) {
    std::string problem;
    std::shared_ptr<SkeletonData> data;
    rapidjson::Document doc;
    std::string jsonError;
    if (!parseJson(json, doc, jsonError)) {
        problem = std::string(name) + ": not valid JSON: " + jsonError;
    } else if (!doc.IsObject()) {
        problem = std::string(name) + ": not a JSON object";
    } else {
        data = std::make_shared<SkeletonData>();
        const rapidjson::Value& root = doc;
        // A pivot that is absent or malformed is passed over and the default stays. The checks run
        // in this order because Size and indexing are valid only on an array.
        if (auto p = root.FindMember("pivot");
            p != root.MemberEnd() && p->value.IsArray() && p->value.Size() == 2 &&
            inFloatRange(p->value[0]) && inFloatRange(p->value[1])) {
            data->pivot = {p->value[0].GetFloat(), p->value[1].GetFloat()};
        }
        // The atlas must be loaded before the animations, which look up their frames in it by
        // name.
        const auto atlas = atlasPath.empty() ? std::map<std::string, RefPtr<SpriteFrame>>()
                                             : loadAtlas(std::string(atlasPath));
        if (!readAnimations(root, atlas, *data, problem)) {
            problem = std::string(name) + ": " + problem;
            data = nullptr;
        }
    }
    if (!data && error) {
        *error = problem;
    }
    return data;
}

// Both paths form the key, so one JSON file used with two atlases is held twice. A failed load is
// cached as null too: the files are not read again, and only the first call fills error.
std::shared_ptr<const SkeletonData> loadSkeletonData(std::string_view jsonPath,
                                                     std::string_view atlasPath,
                                                     std::string* error) {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    std::string key = std::string(jsonPath) + "|" + std::string(atlasPath);
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const SkeletonData> data;
    std::optional<std::string> text = FileSystem::instance().readText(jsonPath);
    if (!text) {
        if (error) {
            *error = std::string(jsonPath) + ": no such skeleton file";
        }
    } else {
        data = parseSkeletonData(*text, jsonPath, atlasPath, error);
    }
    cache.emplace(key, data);
    return data;
}

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::createWithFiles(std::string_view jsonPath,
                                                      std::string_view atlasPath, float scale) {
    auto* node = new SkeletonAnimation();
    node->init();
    // The node is returned even when loading fails. Its data_ is then null, so hasAnimation
    // answers false, no track can start and draw does nothing.
    node->data_ = loadSkeletonData(jsonPath, atlasPath);
    node->scale_ = scale;
    node->scheduleUpdate();
    node->autorelease();
    return node;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
    return data_ && data_->animations.count(name) > 0;
}

// The caller must have checked hasAnimation first, since this dereferences data_ and at() throws
// on an unknown name. The entry keeps a pointer into data_, not a copy.
SkeletonAnimation::Entry SkeletonAnimation::makeEntry(const std::string& name, bool loop,
                                                      float delay) const {
    Entry e;
    e.animation = &data_->animations.at(name);
    e.loop = loop;
    e.delay = std::max(0.0f, delay);
    return e;
}

// Replaces whatever the track was doing at once: the queue is dropped and the interrupted
// animation is not reported as complete. An unknown name returns false and leaves the track
// untouched.
bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (!hasAnimation(name)) {
        return false;
    }
    Track& t = tracks_[track];
    t.queued.clear();
    t.current = makeEntry(name, loop, 0);
    t.playing = true;
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!hasAnimation(name)) {
        return false;
    }
    Track& t = tracks_[track];
    // An idle track starts the entry directly. A track whose animation has finished still counts
    // as playing, so the entry is queued and the next advance picks it up.
    if (!t.playing) {
        t.current = makeEntry(name, loop, delay);
        t.playing = true;
    } else {
        t.queued.push_back(makeEntry(name, loop, delay));
    }
    return true;
}

void SkeletonAnimation::clearTracks() {
    tracks_.clear();
}

void SkeletonAnimation::clearTrack(int track) {
    tracks_.erase(track);
}

// A finished animation still gives its name, because advance leaves playing set and the track
// holds its last frame.
std::string SkeletonAnimation::getCurrentAnimation(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() || !it->second.playing ? std::string()
                                                      : it->second.current.animation->name;
}

int SkeletonAnimation::getCurrentFrameIndex(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || !it->second.playing) {
        return -1;
    }
    const Entry& e = it->second.current;
    int count = int(e.animation->frames.size());
    if (count == 0) {
        return -1;
    }
    // The small addend makes up for float rounding: 0.7 is stored as about 0.69999999, which at 10
    // fps gives 6.9999999 and would floor to frame 6 instead of 7.
    const double index = std::floor(double(e.time) * e.animation->fps + 1e-4);
    // The bounds are checked while the index is still a double, so a value too large for int is
    // never converted. At the very end of 10 frames the index is 10, which becomes 9, the last
    // frame.
    return index < 0 ? 0 : index >= count ? count - 1 : int(index);
}

// Moves one track on by dt: first the delay is used up, then a finished entry gives way to a
// queued one, then time runs and the end is handled. The listener may erase the track, so nothing
// may touch track or e after it is called.
void SkeletonAnimation::advance(int index, Track& track, float dt) {
    Entry& e = track.current;
    if (e.delay > 0) {
        // Only the part of the step beyond the delay plays: with 0.1 left and a step of 0.25, the
        // animation gets 0.15.
        float used = std::min(e.delay, dt);
        e.delay -= used;
        dt -= used;
    }
    if (e.finished) {
        // Reached when an entry was queued after the current one had ended. The new entry gets the
        // whole step; with an empty queue the finished one simply holds its last frame.
        if (!track.queued.empty()) {
            track.current = track.queued.front();
            track.queued.pop_front();
            advance(index, track, dt);
        }
        return;
    }
    e.time += dt;
    float duration = e.animation->duration();
    // The tolerance counts a time that rounding left just short of the end as having reached it.
    if (e.time + 1e-5f < duration) {
        return;
    }
    // Copied now because e refers to track.current, which may be replaced below before the
    // listener needs the name.
    std::string name = e.animation->name;
    // A loop goes on only while nothing is queued; otherwise it ends with this pass. A zero
    // duration is kept out because fmod by zero gives no number. With a duration of 1, a time of
    // 2.5 wraps to 0.5 and is reported once.
    if (e.loop && duration > 0 && track.queued.empty()) {
        e.time = std::fmod(e.time, duration);
    } else {
        // Time past the end is handed to the next entry so that chained animations do not drift:
        // ending a 1 second animation at 1.03 starts the next at 0.03.
        float overshoot = std::max(0.0f, e.time - duration);
        e.time = duration;
        e.finished = true;
        if (!track.queued.empty()) {
            track.current = track.queued.front();
            track.queued.pop_front();
            track.current.time = overshoot;
        }
    }
    if (complete_) {
        // The copy lets the listener replace complete_ while it is running.
        auto listener = complete_;
        listener(index, name);  // may set another animation on this very track
    }
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    // A listener may release the node, so this reference keeps it alive until the loop is done.
    RefPtr<SkeletonAnimation> keep(this);
    // Listeners may add or clear tracks, which would upset a loop over tracks_ itself. The indices
    // are therefore gathered first and each is looked up again, so a track cleared meanwhile is
    // skipped.
    std::vector<int> indices;
    for (const auto& [index, track] : tracks_) {
        indices.push_back(index);
    }
    for (int index : indices) {
        auto it = tracks_.find(index);
        if (it != tracks_.end() && it->second.playing) {
            advance(index, it->second, dt * timeScale_);
        }
    }
}

void SkeletonAnimation::draw(RenderQueue& queue, const Transform& world, const DrawState& state) {
    if (!data_ || state.opacity == 0) {
        return;
    }
    // Each playing track draws its own current frame, one over another in the order of tracks_.
    for (const auto& [index, track] : tracks_) {
        int frameIndex = getCurrentFrameIndex(index);
        if (frameIndex < 0) {
            continue;
        }
        const SpriteFrame* frame = track.current.animation->frames[size_t(frameIndex)].get();
        if (!frame) {
            continue;
        }
        Size size = frame->getOriginalSize() * scale_;
        // The pivot is a fraction of the scaled size: (0.5, 0) on a 100 by 200 frame shifts it by
        // (-50, 0), which centres it horizontally on the node's origin.
        Transform t = world * Transform::translation(-data_->pivot.x * size.width,
                                                     -data_->pivot.y * size.height);
        frame->draw(queue, t, size, state.color4());
    }
}

}  // namespace engine
