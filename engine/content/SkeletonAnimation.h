#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/SpriteFrame.h"
#include "engine/core/Node.h"

namespace engine {

// The parsed form of a skeleton file (docs/skeleton-format.md): named frame-by-frame
// animations whose frames come from the skeleton's atlas.
struct SkeletonData {
    struct Animation {
        std::string name;
        float fps = 12;
        std::vector<RefPtr<SpriteFrame>> frames;  // null where the atlas lacks the frame
        float duration() const { return fps > 0 ? float(frames.size()) / fps : 0.0f; }
    };
    Vec2 pivot{0.5f, 0.5f};  // the point of each frame that sits on the node's origin
    std::map<std::string, Animation> animations;
};

// Reads a skeleton file and its atlas (both logical paths); nothing, with a message, when
// the skeleton file is missing or broken. Parsed skeletons are cached by path.
// The same from the text of a skeleton file; `name` labels the messages and `atlasPath` (a
// logical path, or empty for none) gives the frames.
std::shared_ptr<SkeletonData> parseSkeletonData(std::string_view json, std::string_view name,
                                                std::string_view atlasPath,
                                                std::string* error = nullptr);
std::shared_ptr<const SkeletonData> loadSkeletonData(std::string_view jsonPath,
                                                     std::string_view atlasPath,
                                                     std::string* error = nullptr);

// A skeletal animation node, the part the game needs: named animations played on tracks,
// once or looping, queued one after another, cleared, and a listener told whenever an
// animation completes (at the end of every loop for looping ones). Tracks draw in track
// order, each showing the current frame of its animation around the node's origin (the
// node has no content size, like a skeleton's root). A missing skeleton draws nothing.
class SkeletonAnimation : public Node {
public:
    using CompleteListener = std::function<void(int track, const std::string& animation)>;

    static SkeletonAnimation* createWithFiles(std::string_view jsonPath, std::string_view atlasPath,
                                              float scale = 1.0f);

    bool isLoaded() const { return data_ != nullptr; }
    bool hasAnimation(const std::string& name) const;
    // Replaces what the track plays; an unknown name changes nothing and answers false.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Plays `name` after what the track plays now has completed (at once on an empty
    // track), `delay` seconds later.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track);
    void setCompleteListener(CompleteListener listener) { complete_ = std::move(listener); }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // What a track plays now (empty when nothing), and its current frame index.
    std::string getCurrentAnimation(int track) const;
    int getCurrentFrameIndex(int track) const;

    // The frame update is scheduled again on every entry: a node removed with clean-up
    // (pooled effects) must move again when it comes back.
    void onEnter() override;
    void update(float dt) override;
    void draw(RenderQueue& queue, const Transform& world, const DrawState& state) override;

protected:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

private:
    struct Entry {
        const SkeletonData::Animation* animation = nullptr;
        bool loop = false;
        float time = 0;
        float delay = 0;
        bool finished = false;
    };
    struct Track {
        Entry current;
        bool playing = false;
        std::deque<Entry> queued;
    };

    Entry makeEntry(const std::string& name, bool loop, float delay) const;
    void advance(int index, Track& track, float dt);

    std::shared_ptr<const SkeletonData> data_;
    std::map<int, Track> tracks_;
    CompleteListener complete_;
    float scale_ = 1;
    float timeScale_ = 1;
};

}  // namespace engine
