/*
 * Turns a layout prototype back into indented JSON text. writeLayout sets up a string buffer and a
 * LayoutWriter, which walks the node tree from the root and writes one object per node. The
 * prototype keeps its timeline tracks in one flat list, while the text puts them inside the nodes
 * they move, so the walk carries the path from the root and picks out the tracks whose target
 * equals it. Duration, speed and animations go into a separate object beside the root. A refused
 * number is remembered and turns the whole result into an empty string.
 */
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/LayoutPrototype.h"

namespace engine {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Keeps references to the prototype and the JSON writer, so both must outlive it. Inside an object
// the writer expects key and value in turn, so a helper that takes a key name writes both or
// neither.
class LayoutWriter {
public:
    LayoutWriter(const LayoutPrototype& proto, Writer& w) : proto_(proto), w_(w) {
        w_.SetIndent(' ', 2);
    }

    void run() {
        w_.StartObject();
        w_.Key("root");
        NodePath path;
        node(proto_.root, path);
        if (proto_.timeline) {
            timeline(*proto_.timeline);
        }
        w_.EndObject();
    }

private:
    void node(const NodePrototype& n, const NodePath& path) {
        w_.StartObject();
        common(n);
        images(n);
        text(n);
        widget(n);
        tracks(path);
        children(n, path);
        w_.EndObject();
    }

    void common(const NodePrototype& n) {
        if (n.kind != LayoutKind::Node) {
            str("type", layoutKindName(n.kind));
        }
        str("name", n.name);
        if (n.tag != -1) {
            integer("tag", n.tag);
        }
        if (n.x != 0 || n.y != 0) {
            pair("position", n.x, n.y);
        }
        // The flag decides, not the values: an anchor explicitly set to 0, 0 must still differ
        // from one that was not set.
        if (n.hasAnchor) {
            pair("anchor", n.anchorX, n.anchorY);
        }
        if (n.hasSize) {
            pair("size", n.width, n.height);
        }
        // Equal scales shrink to one number: 2 and 2 give 2, 2 and 1 give [2, 1], and 1 and 1 give
        // nothing.
        if (n.scaleX != n.scaleY) {
            pair("scale", n.scaleX, n.scaleY);
        } else if (n.scaleX != 1) {
            number("scale", n.scaleX);
        }
        if (n.rotation != 0) {
            number("rotation", n.rotation);
        }
        if (n.opacity != 255) {
            integer("opacity", n.opacity);
        }
        if (!(n.colour == Rgba8{})) {
            colour("color", n.colour, false);
        }
        if (!n.visible) {
            boolean("visible", false);
        }
        if (n.zOrder != 0) {
            integer("zOrder", n.zOrder);
        }
    }

    void images(const NodePrototype& n) {
        str("frame", n.frame);
        str("file", n.file);
        str("framePressed", n.framePressed);
        str("frameDisabled", n.frameDisabled);
        str("frameCross", n.frameCross);
        str("frameBackgroundSelected", n.frameBackgroundSelected);
        str("frameCrossDisabled", n.frameCrossDisabled);
    }

    void text(const NodePrototype& n) {
        const NodePrototype none;
        str("font", n.font);
        if (n.fontSize != none.fontSize) {
            number("fontSize", n.fontSize);
        }
        str("text", n.text);
        if (!(n.textColour == none.textColour)) {
            colour("textColor", n.textColour, true);
        }
        if (!(n.outlineColour == none.outlineColour)) {
            colour("outlineColor", n.outlineColour, true);
        }
        if (n.outlineWidth != 0) {
            integer("outlineWidth", n.outlineWidth);
        }
        if (n.align != TextAlign::Left) {
            str("align", n.align == TextAlign::Center ? "center" : "right");
        }
    }

    void widget(const NodePrototype& n) {
        const NodePrototype none;
        if (!n.enabled) {
            boolean("enabled", false);
        }
        // Three states: -1 writes nothing and keeps the kind's default, 0 writes false and 1
        // writes true.
        if (n.touchEnabled >= 0) {
            boolean("touchEnabled", n.touchEnabled == 1);
        }
        if (n.selected) {
            boolean("selected", true);
        }
        if (n.percent != none.percent) {
            number("percent", n.percent);
        }
        // One member, "direction", serves two fields, the loading bar's fill edge and the
        // horizontal axis; with both set, the fill edge wins.
        if (n.barFromRight) {
            str("direction", "right");
        } else if (n.horizontal) {
            str("direction", "horizontal");
        }
        // Written even when the colour equals the default, since leaving it out would lose
        // hasBackground.
        if (n.hasBackground) {
            colour("backgroundColor", n.background, true);
        }
        if (n.clipping) {
            boolean("clip", true);
        }
        if (n.innerWidth != 0 || n.innerHeight != 0) {
            pair("innerSize", n.innerWidth, n.innerHeight);
        }
        if (n.itemMargin != 0) {
            number("itemMargin", n.itemMargin);
        }
        if (n.positionType != none.positionType) {
            str("positionType", n.positionType);
        }
        if (!n.autoPlay) {
            boolean("autoPlay", false);
        }
        if (!n.loop) {
            boolean("loop", false);
        }
    }

    void children(const NodePrototype& n, const NodePath& path) {
        if (n.children.empty()) {
            return;
        }
        // Occurrences depend on all siblings together, so they are worked out before the first
        // child is written. Children keep their stored order in the text, but the count goes by
        // z-order: of two children named "a" with z-orders 5 and 0, the second is counted first.
        std::vector<std::pair<std::string, int>> nameAndZ;
        for (const NodePrototype& c : n.children) {
            nameAndZ.emplace_back(c.name, c.zOrder);
        }
        std::vector<int> occurrence = siblingOccurrences(nameAndZ);
        w_.Key("children");
        w_.StartArray();
        for (size_t i = 0; i < n.children.size(); ++i) {
            // Each child gets its own copy of the path; adding to a shared one would leave earlier
            // siblings' names in it.
            NodePath childPath = path;
            childPath.emplace_back(n.children[i].name, occurrence[i]);
            node(n.children[i], childPath);
        }
        w_.EndArray();
    }

    // Goes through the full track list for each node and writes the tracks whose target matches
    // the path exactly, in names and occurrence numbers. The path must therefore be built with the
    // same counting that set the targets.
    void tracks(const NodePath& path) {
        if (!proto_.timeline) {
            return;
        }
        bool any = false;
        for (const TimelineTrack& t : proto_.timeline->tracks) {
            if (t.target != path) {
                continue;
            }
            // The array is opened at the first match, so a node without tracks gets no "timeline"
            // member, and the flag tells the end whether there is an array to close.
            if (!any) {
                w_.Key("timeline");
                w_.StartArray();
                any = true;
            }
            w_.StartObject();
            str("property", propertyName(t.property));
            w_.Key("keys");
            w_.StartArray();
            for (const Keyframe& k : t.keys) {
                key(t.property, k);
            }
            w_.EndArray();
            w_.EndObject();
        }
        if (any) {
            w_.EndArray();
        }
    }

    // The form of "value" follows the property: a string, a boolean, a single number, or an array
    // of two or three numbers.
    void key(TimelineProperty property, const Keyframe& k) {
        w_.StartObject();
        integer("frame", k.frame);
        w_.Key("value");
        switch (property) {
            case TimelineProperty::Frame:
                // Written directly and not through str, which would drop an empty name and leave
                // the key "value" without its value.
                w_.String(k.frameName.c_str(), rapidjson::SizeType(k.frameName.size()));
                break;
            case TimelineProperty::Visible:
                // Visibility is stored as a float: 1 gives true, and 0.5 or less gives false.
                w_.Bool(k.value[0] > 0.5f);
                break;
            case TimelineProperty::Rotation:
            case TimelineProperty::Opacity:
                real(k.value[0]);
                break;
            case TimelineProperty::Position:
            case TimelineProperty::Scale:
                floats(k.value, 2);
                break;
            case TimelineProperty::Colour:
                floats(k.value, 3);
                break;
        }
        if (!k.tween) {
            boolean("tween", false);
        }
        if (k.ease != TimelineEase::Linear) {
            str("ease", easeName(k.ease));
        }
        w_.EndObject();
    }

    void timeline(const TimelineData& t) {
        w_.Key("timeline");
        w_.StartObject();
        integer("duration", t.duration);
        if (t.speed != 1) {
            number("speed", t.speed);
        }
        if (!t.animations.empty()) {
            w_.Key("animations");
            w_.StartArray();
            for (const TimelineAnimation& a : t.animations) {
                w_.StartObject();
                str("name", a.name);
                integer("start", a.start);
                integer("end", a.end);
                w_.EndObject();
            }
            w_.EndArray();
        }
        w_.EndObject();
    }

    // An empty string writes neither key nor value, so callers need no check of their own. The
    // explicit length keeps characters after an embedded zero.
    void str(const char* key, const std::string& value) {
        if (!value.empty()) {
            w_.Key(key);
            w_.String(value.c_str(), rapidjson::SizeType(value.size()));
        }
    }
    void integer(const char* key, int value) {
        w_.Key(key);
        w_.Int(value);
    }
    void number(const char* key, float value) {
        w_.Key(key);
        real(value);
    }
    void boolean(const char* key, bool value) {
        w_.Key(key);
        w_.Bool(value);
    }
    void pair(const char* key, float a, float b) {
        const float v[2] = {a, b};
        w_.Key(key);
        floats(v, 2);
    }
    void floats(const float* v, int count) {
        w_.StartArray();
        for (int i = 0; i < count; ++i) {
            real(v[i]);
        }
        w_.EndArray();
    }
    void colour(const char* key, const Rgba8& c, bool withAlpha) {
        w_.Key(key);
        w_.StartArray();
        w_.Int(c.r);
        w_.Int(c.g);
        w_.Int(c.b);
        if (withAlpha) {
            w_.Int(c.a);
        }
        w_.EndArray();
    }

    // JSON has no infinities or NaN and the writer refuses them (leaving a hole in the text).
    // A prototype built by a tool may still hold one: it is written as the nearest float the
    // reader takes back, NaN as 0.
    void real(float value) {
        // NaN has to be handled first: clamp's comparisons with it are false, so it would pass
        // through unchanged.
        if (std::isnan(value)) {
            value = 0;
        }
        value = std::clamp(value, -std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::max());
        // The call stands before && so that it still writes after an earlier failure. Widening
        // float to double is exact, so narrowing the number read back gives the same float.
        ok_ = w_.Double(value) && ok_;
    }

public:
    // False when the writer refused a value: the text would not parse.
    bool ok() const { return ok_; }

private:
    const LayoutPrototype& proto_;
    Writer& w_;
    bool ok_ = true;
};

}  // namespace

std::string writeLayout(const LayoutPrototype& proto) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    LayoutWriter layout(proto, writer);
    layout.run();
    // IsComplete is true once the outermost object has been closed, so a half-written document is
    // turned away too.
    if (!layout.ok() || !writer.IsComplete()) {
        return {};
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
