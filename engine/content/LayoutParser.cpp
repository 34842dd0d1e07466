/*
 * Parses layout JSON into a LayoutPrototype, checking types and ranges so that the builder can use
 * the values as they are. parseLayout hands the document to a Parser, which reads the node tree
 * depth first and then the file's timeline. The order matters: keyframe tracks are written on the
 * nodes, so readNode gathers them and the highest key frame in members that readTimeline uses
 * afterwards. Each reader returns false on a problem, which unwinds the whole parse, and fail
 * keeps the first message with the path of its node.
 */
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/content/JsonParse.h"
#include "engine/content/LayoutPrototype.h"

namespace engine {

namespace {

using Json = rapidjson::Value;

// One row of the table that readKind searches by name and layoutKindName by kind, so each spelling
// is written once. A kind without a row cannot be read from a file and is named "node".
struct KindName {
    const char* name;
    LayoutKind kind;
};

constexpr KindName kKinds[] = {
    {"node", LayoutKind::Node},
    {"sprite", LayoutKind::Sprite},
    {"colorLayer", LayoutKind::ColourLayer},
    {"text", LayoutKind::Text},
    {"button", LayoutKind::Button},
    {"checkBox", LayoutKind::CheckBox},
    {"loadingBar", LayoutKind::LoadingBar},
    {"imageView", LayoutKind::ImageView},
    {"panel", LayoutKind::Panel},
    {"scrollView", LayoutKind::ScrollView},
    {"listView", LayoutKind::ListView},
    {"particle", LayoutKind::Particle},
    {"layout", LayoutKind::Layout},
};

// Limits no real file comes near: a day of animation at 60 frames per second (frame
// arithmetic stays far from int overflow), and an outline far wider than any text needs
// (the outline grows the label's bitmap on every side).
constexpr int kMaxFrame = 24 * 60 * 60 * 60;
constexpr int kMaxOutlineWidth = 64;

// Reads one file; the first problem found stops it and is kept with the path of the node
// (names from the root) where it was found.
class Parser {
public:
    // Holds a reference, so the prototype must outlive the parser. One parser serves one file, as
    // the collected tracks, highest frame and error are not reset between runs.
    explicit Parser(LayoutPrototype& out) : out_(out) {}

    // Reads the root node before the timeline, because the tracks and the default duration come
    // from the nodes. On false, error() holds the reason and the prototype may be partly filled.
    bool run(const Json& doc) {
        if (!doc.IsObject()) {
            return fail({}, "the file is not a JSON object");
        }
        auto root = doc.FindMember("root");
        if (root == doc.MemberEnd() || !root->value.IsObject()) {
            return fail({}, "no \"root\" object");
        }
        NodePath path;
        if (!readNode(root->value, out_.root, path)) {
            return false;
        }
        return readTimeline(doc);
    }

    const std::string& error() const { return error_; }

private:
    // `path` names this node; children are pushed onto it and popped again, so the path is
    // never copied per level.
    bool readNode(const Json& j, NodePrototype& n, NodePath& path) {
        // Counts every node in this file, a layout node as one. The loader compares the total with
        // its node limit before it builds the file as a nested layout.
        ++out_.nodeCount;
        // Every reader runs for every kind, so a member the kind does not use is still checked: an
        // outlineWidth of 100 on a sprite is an error. The object check has been made by run for
        // the root and by childOrder for children, as FindMember needs an object.
        if (!readKind(j, n, path) || !readCommon(j, n, path) || !readImages(j, n, path) ||
            !readText(j, n, path) || !readWidget(j, n, path) || !readTracks(j, path)) {
            return false;
        }
        return readChildren(j, n, path);
    }

    bool readKind(const Json& j, NodePrototype& n, const NodePath& path) {
        // A node without a "type" is a plain node.
        std::string type = "node";
        if (!str(j, "type", type, path)) {
            return false;
        }
        for (const KindName& k : kKinds) {
            if (type == k.name) {
                n.kind = k.kind;
                return true;
            }
        }
        return fail(path, "unknown node type \"" + type + "\"");
    }

    bool readCommon(const Json& j, NodePrototype& n, const NodePath& path) {
        // Read as a float and not straight into the byte, so that fractions and values outside the
        // range are accepted.
        float opacity = 255;
        bool ok = str(j, "name", n.name, path) && integer(j, "tag", n.tag, path) &&
                  pair(j, "position", n.x, n.y, path) && number(j, "rotation", n.rotation, path) &&
                  number(j, "opacity", opacity, path) && boolean(j, "visible", n.visible, path) &&
                  integer(j, "zOrder", n.zOrder, path) && scale(j, n, path) &&
                  colour(j, "color", n.colour, path);
        if (!ok) {
            return false;
        }
        // Clamps before the cast, since converting a float outside the byte's range is undefined.
        // 300 becomes 255, -5 becomes 0, and 127.9 is cut to 127.
        n.opacity = std::uint8_t(std::clamp(opacity, 0.0f, 255.0f));
        // Absent and given must stay apart: the loader sets anchor and size only when these flags
        // are on, and otherwise leaves what the node's own creation gave it.
        n.hasAnchor = j.HasMember("anchor");
        n.hasSize = j.HasMember("size");
        return pair(j, "anchor", n.anchorX, n.anchorY, path) &&
               pair(j, "size", n.width, n.height, path);
    }

    // All of these are optional, and none is checked for existence here; an absent one keeps the
    // prototype's default.
    bool readImages(const Json& j, NodePrototype& n, const NodePath& path) {
        return str(j, "frame", n.frame, path) && str(j, "file", n.file, path) &&
               str(j, "framePressed", n.framePressed, path) &&
               str(j, "frameDisabled", n.frameDisabled, path) &&
               str(j, "frameCross", n.frameCross, path) &&
               str(j, "frameBackgroundSelected", n.frameBackgroundSelected, path) &&
               str(j, "frameCrossDisabled", n.frameCrossDisabled, path);
    }

    bool readText(const Json& j, NodePrototype& n, const NodePath& path) {
        std::string align = "left";
        if (!(str(j, "font", n.font, path) && number(j, "fontSize", n.fontSize, path) &&
              str(j, "text", n.text, path) && colour(j, "textColor", n.textColour, path) &&
              colour(j, "outlineColor", n.outlineColour, path) &&
              integer(j, "outlineWidth", n.outlineWidth, path) && str(j, "align", align, path))) {
            return false;
        }
        // The check also covers negative widths, which the loader would otherwise take for no
        // outline without a word.
        if (n.outlineWidth < 0 || n.outlineWidth > kMaxOutlineWidth) {
            return fail(path, "\"outlineWidth\" must be from 0 to " +
                                  std::to_string(kMaxOutlineWidth) + " (found " +
                                  std::to_string(n.outlineWidth) + ")");
        }
        if (align == "left") {
            n.align = TextAlign::Left;
        } else if (align == "center") {
            n.align = TextAlign::Center;
        } else if (align == "right") {
            n.align = TextAlign::Right;
        } else {
            return fail(path, "\"align\" must be \"left\", \"center\" or \"right\"");
        }
        return true;
    }

    bool readWidget(const Json& j, NodePrototype& n, const NodePath& path) {
        std::string direction;
        n.hasBackground = j.HasMember("backgroundColor");
        // Read into a local, so that an absent member leaves n.touchEnabled at its default and the
        // loader can apply the default of the widget's kind.
        bool touch = false;
        bool hasTouch = j.HasMember("touchEnabled");
        bool ok = boolean(j, "enabled", n.enabled, path) &&
                  boolean(j, "touchEnabled", touch, path) &&
                  boolean(j, "selected", n.selected, path) &&
                  number(j, "percent", n.percent, path) && str(j, "direction", direction, path) &&
                  colour(j, "backgroundColor", n.background, path) &&
                  boolean(j, "clip", n.clipping, path) &&
                  pair(j, "innerSize", n.innerWidth, n.innerHeight, path) &&
                  number(j, "itemMargin", n.itemMargin, path) &&
                  str(j, "positionType", n.positionType, path) &&
                  boolean(j, "autoPlay", n.autoPlay, path) && boolean(j, "loop", n.loop, path);
        if (!ok) {
            return false;
        }
        if (hasTouch) {
            n.touchEnabled = touch ? 1 : 0;
        }
        // One member serves two kinds: "right" matters to a loading bar, "horizontal" to a scroll
        // view or list. Any other word is accepted and leaves both flags false, which the loader
        // reads as left and vertical.
        n.barFromRight = direction == "right";
        n.horizontal = direction == "horizontal";
        // Runs for every node, even one that names no positionType, so the prototype's default
        // must be one of these three words.
        if (n.positionType != "free" && n.positionType != "relative" &&
            n.positionType != "grouped") {
            return fail(path, "\"positionType\" must be \"free\", \"relative\" or \"grouped\"");
        }
        return true;
    }

    bool readChildren(const Json& j, NodePrototype& n, NodePath& path) {
        auto it = j.FindMember("children");
        if (it == j.MemberEnd()) {
            return true;
        }
        if (!it->value.IsArray()) {
            return fail(path, "\"children\" must be an array");
        }
        // Occurrences need the names and z-orders of all siblings, so they are worked out before
        // the first child is read.
        std::vector<std::pair<unsigned, int>> order;
        if (!childOrder(it->value, path, order)) {
            return false;
        }
        // Sized once before the recursion, so the reference to a child handed to readNode stays
        // valid while that child's own subtree is read.
        n.children.resize(it->value.Size());
        for (const auto& [index, occurrence] : order) {
            const Json& child = it->value[index];
            path.emplace_back(nameOf(child), occurrence);
            const bool ok = readNode(child, n.children[index], path);
            // Popped before the result is looked at, so the path is balanced on failure too. The
            // error text was already composed while the child was still on it.
            path.pop_back();
            if (!ok) {
                return false;
            }
        }
        return true;
    }

    // Gives an empty name for an absent or non-string one. The wrong type is not lost: readCommon
    // reports it when the child itself is read.
    static std::string nameOf(const Json& child) {
        auto nm = child.FindMember("name");
        return nm != child.MemberEnd() && nm->value.IsString() ? nm->value.GetString() : "";
    }

    // Which of the children with the same name each child is, counted in the order a node
    // keeps its children (by z-order, then as added), since that is how a timeline finds
    // its nodes again. Fills `order` with (index in the file, occurrence).
    bool childOrder(const Json& children, const NodePath& path,
                    std::vector<std::pair<unsigned, int>>& order) {
        std::vector<std::pair<std::string, int>> nameAndZ;
        for (unsigned i = 0; i < children.Size(); ++i) {
            const Json& child = children[i];
            if (!child.IsObject()) {
                return fail(path, "a child is not an object");
            }
            // A z-order that is no integer counts as 0 here only to finish the numbering;
            // readCommon then refuses it.
            auto z = child.FindMember("zOrder");
            nameAndZ.emplace_back(
                nameOf(child), z != child.MemberEnd() && z->value.IsInt() ? z->value.GetInt() : 0);
        }
        std::vector<int> occurrence = siblingOccurrences(nameAndZ);
        order.clear();
        for (unsigned i = 0; i < children.Size(); ++i) {
            // The pairs stay in file order, so children are stored as written; only the occurrence
            // numbers depend on z-order.
            order.emplace_back(i, occurrence[i]);
        }
        return true;
    }

    // Keyframe tracks written on the node they drive.
    bool readTracks(const Json& j, const NodePath& path) {
        auto it = j.FindMember("timeline");
        if (it == j.MemberEnd()) {
            return true;
        }
        if (!it->value.IsArray()) {
            return fail(path, "a node's \"timeline\" must be an array of tracks");
        }
        for (const Json& t : it->value.GetArray()) {
            TimelineTrack track;
            // A copy, because `path` changes as the walk goes on. It is empty for the root node.
            track.target = path;
            if (!readTrack(t, track, path)) {
                return false;
            }
            tracks_.push_back(std::move(track));
        }
        return true;
    }

    bool readTrack(const Json& t, TimelineTrack& track, const NodePath& path) {
        std::string property;
        // When str fails, its more exact message is already stored and the general one here is
        // dropped, as fail keeps only the first.
        if (!t.IsObject() || !str(t, "property", property, path)) {
            return fail(path, "a track must be an object with a \"property\"");
        }
        // The property is settled before the keys, since it decides what form each key's value
        // must have.
        if (!parsePropertyName(property, track.property)) {
            return fail(path, "unknown track property \"" + property + "\"");
        }
        auto keys = t.FindMember("keys");
        if (keys == t.MemberEnd() || !keys->value.IsArray()) {
            return fail(path, "track \"" + property + "\" has no \"keys\" array");
        }
        for (const Json& k : keys->value.GetArray()) {
            Keyframe key;
            if (!readKey(k, track.property, key, path)) {
                return false;
            }
            track.keys.push_back(std::move(key));
        }
        // Keys may be written in any order. The sort is stable, so keys on the same frame keep
        // their file order: frames 10, 0, 10 become 0, then the first 10, then the second.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
        return true;
    }

    bool readKey(const Json& k, TimelineProperty property, Keyframe& key, const NodePath& path) {
        std::string ease = "linear";
        if (!k.IsObject() || !integer(k, "frame", key.frame, path) ||
            !boolean(k, "tween", key.tween, path) || !str(k, "ease", ease, path)) {
            return fail(path, "a keyframe must be an object with a \"frame\"");
        }
        if (!parseEaseName(ease, key.ease)) {
            return fail(path, "unknown ease \"" + ease + "\"");
        }
        // Checked before maxFrame_ is updated, so the duration taken from it is in range too.
        if (!frameInRange(key.frame, "frame", path)) {
            return false;
        }
        // Gathers the last key frame over all tracks of the file.
        maxFrame_ = std::max(maxFrame_, key.frame);
        auto v = k.FindMember("value");
        if (v == k.MemberEnd()) {
            return fail(path, "a keyframe has no \"value\"");
        }
        return keyValue(v->value, property, key, path);
    }

    // Stores a value in the form its property calls for: a name in frameName, otherwise one, two
    // or three floats in key.value. The node readers' clamping is not applied, so opacity and
    // colour keys keep the numbers as written.
    bool keyValue(const Json& v, TimelineProperty property, Keyframe& key, const NodePath& path) {
        switch (property) {
            case TimelineProperty::Frame:
                if (!v.IsString()) {
                    return fail(path, "a frame key's value must be a frame name");
                }
                key.frameName = v.GetString();
                return true;
            case TimelineProperty::Visible:
                if (!v.IsBool()) {
                    return fail(path, "a visible key's value must be true or false");
                }
                // Visibility shares the float array with the other properties, as 1 or 0.
                key.value[0] = v.GetBool() ? 1.0f : 0.0f;
                return true;
            case TimelineProperty::Rotation:
            case TimelineProperty::Opacity:
                if (!isFloat(v)) {
                    return fail(path, "this key's value must be a number within float range");
                }
                key.value[0] = toFloat(v);
                return true;
            case TimelineProperty::Scale:
                // A single number scales both axes, so 2 is stored as 2, 2, the same as [2, 2].
                if (isFloat(v)) {
                    key.value[0] = key.value[1] = toFloat(v);
                    return true;
                }
                return numbers(v, 2, key.value, path);
            case TimelineProperty::Position:
                return numbers(v, 2, key.value, path);
            case TimelineProperty::Colour:
                return numbers(v, 3, key.value, path);
        }
        return false;
    }

    // Leaves out_.timeline unset when the file has neither tracks nor a "timeline" member. A
    // member alone is enough to create one, even with no tracks.
    bool readTimeline(const Json& doc) {
        auto it = doc.FindMember("timeline");
        if (it == doc.MemberEnd() && tracks_.empty()) {
            return true;
        }
        TimelineData proto;
        // The default for a file that gives no duration: with keys at 0, 20 and 45 it lasts 45
        // frames. A "duration" member replaces it.
        proto.duration = maxFrame_;
        NodePath none;
        if (it != doc.MemberEnd()) {
            const Json& t = it->value;
            if (!t.IsObject() || !integer(t, "duration", proto.duration, none) ||
                !number(t, "speed", proto.speed, none) ||
                !frameInRange(proto.duration, "duration", none) || !readAnimations(t, proto)) {
                // Passing error_ back changes nothing, since fail ignores later messages; the
                // general text is used only when `t` is not an object.
                return fail(none, error_.empty() ? "\"timeline\" must be an object" : error_);
            }
        }
        // The collected tracks are moved out, which leaves the parser without them; this is the
        // last step of run.
        proto.tracks = std::move(tracks_);
        out_.timeline = std::move(proto);
        return true;
    }

    bool readAnimations(const Json& t, TimelineData& proto) {
        auto it = t.FindMember("animations");
        if (it == t.MemberEnd()) {
            return true;
        }
        if (!it->value.IsArray()) {
            return fail({}, "\"animations\" must be an array");
        }
        for (const Json& a : it->value.GetArray()) {
            TimelineAnimation anim;
            NodePath none;
            // The name must not be empty, and `end` may equal `start`, which gives an animation of
            // a single frame. A member of the wrong type keeps its own message from str or
            // integer.
            if (!a.IsObject() || !str(a, "name", anim.name, none) ||
                !integer(a, "start", anim.start, none) || !integer(a, "end", anim.end, none) ||
                anim.name.empty() || anim.end < anim.start) {
                return fail(none, "an animation needs a \"name\" and \"start\" <= \"end\"");
            }
            if (!frameInRange(anim.start, "start", none) || !frameInRange(anim.end, "end", none)) {
                return false;
            }
            proto.animations.push_back(std::move(anim));
        }
        return true;
    }

    // Member readers: an absent member keeps the default; a member of the wrong kind is
    // an error.
    bool str(const Json& j, const char* key, std::string& out, const NodePath& path) {
        auto it = j.FindMember(key);
        if (it == j.MemberEnd()) {
            return true;
        }
        if (!it->value.IsString()) {
            return fail(path, std::string("\"") + key + "\" must be a string");
        }
        // Copies by length, so a string containing an escaped null character is not cut short.
        out.assign(it->value.GetString(), it->value.GetStringLength());
        return true;
    }

    bool number(const Json& j, const char* key, float& out, const NodePath& path) {
        auto it = j.FindMember(key);
        if (it == j.MemberEnd()) {
            return true;
        }
        if (!isFloat(it->value)) {
            return fail(path, std::string("\"") + key + "\" must be a number within float range");
        }
        out = toFloat(it->value);
        return true;
    }

    // Converting a double beyond float range is undefined, and the writer could not write
    // the infinity it would become. The slack takes the largest float back as written (its
    // shortest decimal form may read as a double a hair above it).
    static bool isFloat(const Json& v) {
        constexpr double kLargest = std::numeric_limits<float>::max() * (1.0 + 1e-9);
        return v.IsNumber() && std::abs(v.GetDouble()) <= kLargest;
    }

    static float toFloat(const Json& v) {
        constexpr double kLargest = std::numeric_limits<float>::max();
        return static_cast<float>(std::clamp(v.GetDouble(), -kLargest, kLargest));
    }

    bool integer(const Json& j, const char* key, int& out, const NodePath& path) {
        auto it = j.FindMember(key);
        if (it == j.MemberEnd()) {
            return true;
        }
        // IsInt is false for a number written with a fraction, such as 5.0, and for one outside
        // the range of a 32-bit int; both are refused and not rounded.
        if (!it->value.IsInt()) {
            return fail(path, std::string("\"") + key + "\" must be an integer");
        }
        out = it->value.GetInt();
        return true;
    }

    bool boolean(const Json& j, const char* key, bool& out, const NodePath& path) {
        auto it = j.FindMember(key);
        if (it == j.MemberEnd()) {
            return true;
        }
        if (!it->value.IsBool()) {
            return fail(path, std::string("\"") + key + "\" must be true or false");
        }
        out = it->value.GetBool();
        return true;
    }

    // Silent: the callers name what was wrong.
    static bool numbers(const Json& v, unsigned count, float* out) {
        // The size must match exactly. On failure `out` may already hold the first elements, so
        // callers must not use it then.
        if (!v.IsArray() || v.Size() != count) {
            return false;
        }
        for (unsigned i = 0; i < count; ++i) {
            if (!isFloat(v[i])) {
                return false;
            }
            out[i] = toFloat(v[i]);
        }
        return true;
    }

    // Adds the error message for keyframes. The key may be half written on failure, but it is
    // dropped with the rest of the parse.
    bool numbers(const Json& v, unsigned count, float* out, const NodePath& path) {
        return numbers(v, count, out) ||
               fail(path, "a key's value must be an array of " + std::to_string(count) +
                              " numbers within float range");
    }

    bool pair(const Json& j, const char* key, float& a, float& b, const NodePath& path) {
        auto it = j.FindMember(key);
        if (it == j.MemberEnd()) {
            return true;
        }
        // Read into a local first, so `a` and `b` change together or not at all.
        float v[2];
        if (!numbers(it->value, 2, v)) {
            return fail(path, std::string("\"") + key + "\" must be [x, y]");
        }
        a = v[0];
        b = v[1];
        return true;
    }

    // Accepts one number for both axes or [x, y]. Anything else, an absent member included, falls
    // through to pair, which keeps the defaults or reports the error.
    bool scale(const Json& j, NodePrototype& n, const NodePath& path) {
        auto it = j.FindMember("scale");
        if (it != j.MemberEnd() && isFloat(it->value)) {
            n.scaleX = n.scaleY = toFloat(it->value);
            return true;
        }
        return pair(j, "scale", n.scaleX, n.scaleY, path);
    }

    bool colour(const Json& j, const char* key, Rgba8& out, const NodePath& path) {
        auto it = j.FindMember(key);
        if (it == j.MemberEnd()) {
            return true;
        }
        const Json& v = it->value;
        if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) {
            return fail(path, std::string("\"") + key + "\" must be [r, g, b] or [r, g, b, a]");
        }
        // Alpha starts at 255, so [r, g, b] gives an opaque colour.
        std::uint8_t c[4] = {255, 255, 255, 255};
        for (unsigned i = 0; i < v.Size(); ++i) {
            // IsNumber is enough here, without the float range check, because the value is clamped
            // as a double before the cast: 300 becomes 255 and 128.9 becomes 128.
            if (!v[i].IsNumber()) {
                return fail(path, std::string("\"") + key + "\" must hold numbers 0..255");
            }
            c[i] = std::uint8_t(std::clamp(v[i].GetDouble(), 0.0, 255.0));
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }

    // Used for key frames, the duration and the ends of animations; `key` only names the member in
    // the message.
    bool frameInRange(int frame, const char* key, const NodePath& path) {
        if (frame >= 0 && frame <= kMaxFrame) {
            return true;
        }
        return fail(path, std::string("\"") + key + "\" must be a frame from 0 to " +
                              std::to_string(kMaxFrame) + " (found " + std::to_string(frame) + ")");
    }

    // Always returns false, so a caller can report and stop in one statement. Only the first
    // message is kept, which lets outer readers add a general one without hiding the exact cause.
    bool fail(const NodePath& path, const std::string& message) {
        if (error_.empty()) {
            std::string where = "root";
            for (const auto& [name, index] : path) {
                where += "/" + (name.empty() ? std::string("(unnamed)") : name);
                // The first of several like-named siblings gets no number. A path of menu, then
                // btn with occurrence 2, then a nameless node reads "root/menu/btn#2/(unnamed)".
                if (index > 0) {
                    where += "#" + std::to_string(index);
                }
            }
            error_ = where + ": " + message;
        }
        return false;
    }

    LayoutPrototype& out_;
    // Tracks of all nodes in the order they were read, held here until readTimeline moves them
    // into the timeline.
    std::vector<TimelineTrack> tracks_;
    int maxFrame_ = 0;
    std::string error_;
};

}  // namespace

// Numbers like-named siblings from 0 in z-order, with the answer indexed as the input. For a at z
// 1, a at z 0 and b at z 0 the order is 1, 2, 0, so the result is 1, 0, 0: the first a written is
// the second one found.
std::vector<int> siblingOccurrences(const std::vector<std::pair<std::string, int>>& nameAndZ) {
    std::vector<unsigned> byZ(nameAndZ.size());
    for (unsigned i = 0; i < byZ.size(); ++i) {
        byZ[i] = i;
    }
    // Sorts indices, not the pairs, so results can be put back by input position. Stability keeps
    // siblings of equal z-order as they were added.
    std::stable_sort(byZ.begin(), byZ.end(), [&](unsigned a, unsigned b) {
        return nameAndZ[a].second < nameAndZ[b].second;
    });
    std::map<std::string, int> seen;
    std::vector<int> occurrence(nameAndZ.size());
    for (unsigned index : byZ) {
        // operator[] starts an unseen name at 0, and the increment leaves the number for the next
        // sibling of that name.
        occurrence[index] = seen[nameAndZ[index].first]++;
    }
    return occurrence;
}

const char* layoutKindName(LayoutKind kind) {
    for (const KindName& k : kKinds) {
        if (k.kind == kind) {
            return k.name;
        }
    }
    return "node";
}

// Returns null on failure and then fills `error` if one was passed; on success `error` is left
// untouched. The message starts with the file's path, followed by the JSON problem or by the node
// at fault.
std::shared_ptr<const LayoutPrototype> parseLayout(const std::string& json, const std::string& path,
                                                   std::string* error) {
    rapidjson::Document doc;
    std::string problem;
    if (!parseJson(json, doc, problem)) {
        if (error) {
            *error = path + ": JSON error: " + problem;
        }
        return nullptr;
    }
    auto proto = std::make_shared<LayoutPrototype>();
    proto->path = path;
    Parser parser(*proto);
    if (!parser.run(doc)) {
        if (error) {
            *error = path + ": " + parser.error();
        }
        // The partly filled prototype is released here, so callers see either a complete one or
        // none.
        return nullptr;
    }
    return proto;
}

}  // namespace engine
