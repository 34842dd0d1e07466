/*
 * Turns parsed layout prototypes into node trees and timelines, and caches the prototypes by path.
 * A load goes through getPrototype, which reads and parses on first use; instantiate then starts a
 * recursive build, where makeNode creates the node for a kind, applyCommon sets the properties
 * shared by all kinds, and the children follow. A layout node looks up its own file and builds it
 * in place, so build and makeNested call each other, bounded by nesting depth and node count. The
 * count, the reported flag and the path stack are members shared by that recursion, so instantiate
 * has to set them up and restore them around each tree.
 */
#include "engine/content/LayoutLoader.h"

#include <cstdio>

#include "engine/content/Button.h"
#include "engine/content/CheckBox.h"
#include "engine/content/ImageView.h"
#include "engine/content/Label.h"
#include "engine/content/ListView.h"
#include "engine/content/LoadingBar.h"
#include "engine/content/Panel.h"
#include "engine/content/ParticleSystem.h"
#include "engine/content/ScrollView.h"
#include "engine/content/Sprite.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Layer.h"

namespace engine {

namespace {

// Nested layouts that include each other would never end.
constexpr int kMaxNesting = 16;
// The nesting limit bounds depth, not breadth: a file that includes itself three times
// would still grow as 3^16. One tree never gets more nodes than this (the largest shipped
// layout builds 324).
constexpr int kMaxNodes = 10000;

Color4B rgba(const Rgba8& c) {
    return {c.r, c.g, c.b, c.a};
}

// A negative touchEnabled means the file did not say, so the kind's own default applies: on for
// buttons, check boxes and scroll views, off for loading bars, image views and panels.
void applyTouch(Widget& w, const NodePrototype& s, bool byDefault) {
    w.setTouchEnabled(s.touchEnabled < 0 ? byDefault : s.touchEnabled == 1);
    w.setEnabled(s.enabled);
}

Node* makeText(const NodePrototype& s) {
    Label* label = Label::createWithTTF(s.text, s.font, s.fontSize, s.align);
    label->setTextColor(rgba(s.textColour));
    // Width 0 means no outline, whatever outlineColour holds.
    if (s.outlineWidth > 0) {
        label->enableOutline(rgba(s.outlineColour), s.outlineWidth);
    }
    return label;
}

Node* makeButton(const NodePrototype& s) {
    Button* b = Button::create(s.frame, s.framePressed, s.frameDisabled);
    if (s.hasSize) {
        b->setCustomSize({s.width, s.height});
    }
    applyTouch(*b, s, true);
    return b;
}

Node* makeCheckBox(const NodePrototype& s) {
    CheckBox* c = CheckBox::create();
    if (s.hasSize) {
        c->setCustomSize({s.width, s.height});
    }
    c->loadTextures(s.frame, s.frameBackgroundSelected, s.frameCross, s.frameDisabled,
                    s.frameCrossDisabled);
    c->setSelected(s.selected);
    applyTouch(*c, s, true);
    return c;
}

Node* makeLoadingBar(const NodePrototype& s) {
    LoadingBar* bar = LoadingBar::create();
    if (s.hasSize) {
        bar->setCustomSize({s.width, s.height});
    }
    bar->loadTexture(s.frame);
    bar->setPercent(s.percent);
    bar->setDirection(s.barFromRight ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
    applyTouch(*bar, s, false);
    return bar;
}

Node* makeImageView(const NodePrototype& s) {
    ImageView* view = ImageView::create();
    if (s.hasSize) {
        view->setCustomSize({s.width, s.height});
    }
    // A frame name wins over an image file; `file` is used only when no frame is given.
    view->loadTexture(s.frame.empty() ? s.file : s.frame);
    applyTouch(*view, s, false);
    return view;
}

void stylePanel(Panel& p, const NodePrototype& s) {
    if (s.hasBackground) {
        p.setBackgroundColor(rgba(s.background));
    }
}

Node* makePanel(const NodePrototype& s) {
    Panel* p = Panel::create({s.width, s.height});
    stylePanel(*p, s);
    p->setClippingEnabled(s.clipping);
    applyTouch(*p, s, false);
    return p;
}

// Builds both scrolling kinds. Only a plain scroll view takes the inner size from the file; a list
// takes an item margin instead, and its cast is valid because `list` chose ListView::create above.
Node* makeScrollView(const NodePrototype& s, bool list) {
    ScrollView* view =
        list ? ListView::create({s.width, s.height}) : ScrollView::create({s.width, s.height});
    stylePanel(*view, s);
    view->setDirection(s.horizontal ? ScrollView::Direction::Horizontal
                                    : ScrollView::Direction::Vertical);
    if (!list) {
        view->setInnerContainerSize({s.innerWidth, s.innerHeight});
    } else {
        static_cast<ListView*>(view)->setItemsMargin(s.itemMargin);
    }
    applyTouch(*view, s, true);
    return view;
}

Node* makeParticle(const NodePrototype& s) {
    // Any positionType other than "grouped" or "relative" becomes Free; the parser has already
    // refused words outside its three.
    ParticleSystem* p = ParticleSystem::create(s.file);
    p->setPositionType(s.positionType == "grouped"    ? ParticleSystem::PositionType::Grouped
                       : s.positionType == "relative" ? ParticleSystem::PositionType::Relative
                                                      : ParticleSystem::PositionType::Free);
    return p;
}

// Runs on every built node after its maker. For a nested layout the node is the nested file's
// root, so the including node's name, tag, position, scale and the rest replace what that root had
// set; anchor and size replace it only when given.
void applyCommon(Node& n, const NodePrototype& s) {
    n.setName(s.name);
    n.setTag(s.tag);
    n.setPosition(s.x, s.y);
    if (s.hasAnchor) {
        n.setAnchorPoint({s.anchorX, s.anchorY});
    }
    // A label's content size is the measured size of its text, so a size in the file must not
    // overwrite it.
    if (s.hasSize && s.kind != LayoutKind::Text) {
        n.setContentSize({s.width, s.height});
    }
    n.setScale(s.scaleX, s.scaleY);
    n.setRotation(s.rotation);
    n.setOpacity(s.opacity);
    n.setColor({s.colour.r, s.colour.g, s.colour.b});
    n.setVisible(s.visible);
}

}  // namespace

LayoutLoader& LayoutLoader::instance() {
    static LayoutLoader loader;
    return loader;
}

std::shared_ptr<const LayoutPrototype> LayoutLoader::getPrototype(std::string_view path) {
    std::string key(path);
    if (auto it = prototypes_.find(key); it != prototypes_.end()) {
        return it->second;
    }
    // A broken file stays in failed_ until addLayoutText or clearCache removes it, so its error is
    // printed once and it is not read and parsed again on each request.
    if (failed_.count(key)) {
        return nullptr;
    }
    std::optional<std::string> text = FileSystem::instance().readText(key);
    if (!text) {
        return nullptr;  // missing: it may still appear (generated assets), so look again
    }
    std::string error;
    std::shared_ptr<const LayoutPrototype> proto = parseLayout(*text, key, &error);
    if (!proto) {
        std::fprintf(stderr, "layout %s\n", error.c_str());
        failed_.insert(key);
        return nullptr;
    }
    prototypes_.emplace(key, proto);
    return proto;
}

bool LayoutLoader::addLayoutText(const std::string& path, const std::string& json,
                                 std::string* error) {
    // A text that does not parse leaves an earlier prototype of the same path in place.
    std::shared_ptr<const LayoutPrototype> proto = parseLayout(json, path, error);
    if (!proto) {
        return false;
    }
    // Replaces a cached prototype, while timelines made from the old one keep it alive through
    // their shared pointer.
    prototypes_[path] = proto;
    failed_.erase(path);
    return true;
}

bool LayoutLoader::preload(std::string_view path) {
    std::shared_ptr<const LayoutPrototype> proto = getPrototype(path);
    if (proto) {
        preloadParts(proto->root, 0);
    }
    // The answer speaks for this file alone; a nested layout that is missing or broken does not
    // change it.
    return proto != nullptr;
}

// Depth grows only on entering another file, not on going down to children, and stops at the limit
// makeNested uses. A file that includes itself therefore ends here as well.
void LayoutLoader::preloadParts(const NodePrototype& proto, int depth) {
    if (proto.kind == LayoutKind::Particle) {
        ParticleSystem::preload(proto.file);
    } else if (proto.kind == LayoutKind::Layout && depth < kMaxNesting) {
        if (std::shared_ptr<const LayoutPrototype> nested = getPrototype(proto.file)) {
            preloadParts(nested->root, depth + 1);
        }
    }
    for (const NodePrototype& child : proto.children) {
        preloadParts(child, depth);
    }
}

void LayoutLoader::clearCache() {
    prototypes_.clear();
    failed_.clear();
}

Node* LayoutLoader::createNode(std::string_view path) {
    // The local shared pointer keeps the prototype alive during the build, even if the cache is
    // cleared meanwhile.
    std::shared_ptr<const LayoutPrototype> proto = getPrototype(path);
    return proto ? instantiate(*proto) : Node::create();
}

Timeline* LayoutLoader::createTimeline(std::string_view path) {
    std::shared_ptr<const LayoutPrototype> proto = getPrototype(path);
    if (!proto || !proto->timeline) {
        return Timeline::create(nullptr);
    }
    // Shares ownership of the whole prototype, so the timeline outlives a cache clear.
    return Timeline::create(std::shared_ptr<const TimelineData>(proto, &*proto->timeline));
}

Node* LayoutLoader::instantiate(const LayoutPrototype& proto) {
    // A tree may be built while another is (a widget building its own layout): each keeps
    // its own count.
    const int outerBuilt = built_;
    const bool outerReported = budgetReported_;
    built_ = 0;
    budgetReported_ = false;
    // A stack, because trees can be built inside one another; its back is the outermost file of
    // the current tree, which the overflow message names.
    rootPath_.push_back(proto.path);
    Node* root = build(proto.root, 0);
    rootPath_.pop_back();
    built_ = outerBuilt;
    budgetReported_ = outerReported;
    return root;
}

Node* LayoutLoader::makeNode(const NodePrototype& s, int depth) {
    switch (s.kind) {
        case LayoutKind::Node:
            return Node::create();
        case LayoutKind::Sprite: {
            Sprite* sprite = Sprite::create();
            sprite->setSpriteFrame(s.frame.empty() ? s.file : s.frame);
            return sprite;
        }
        case LayoutKind::ColourLayer:
            return LayerColor::create(rgba(s.colour), s.width, s.height);
        case LayoutKind::Text:
            return makeText(s);
        case LayoutKind::Button:
            return makeButton(s);
        case LayoutKind::CheckBox:
            return makeCheckBox(s);
        case LayoutKind::LoadingBar:
            return makeLoadingBar(s);
        case LayoutKind::ImageView:
            return makeImageView(s);
        case LayoutKind::Panel:
            return makePanel(s);
        case LayoutKind::ScrollView:
            return makeScrollView(s, false);
        case LayoutKind::ListView:
            return makeScrollView(s, true);
        case LayoutKind::Particle:
            return makeParticle(s);
        case LayoutKind::Layout:
            return makeNested(s, depth);
    }
    // Reached only by a value outside the enumerators above, so the result is still a node and not
    // null.
    return Node::create();
}

Node* LayoutLoader::makeNested(const NodePrototype& s, int depth) {
    std::shared_ptr<const LayoutPrototype> nested =
        depth < kMaxNesting ? getPrototype(s.file) : nullptr;
    if (!nested) {
        return Node::create();
    }
    // Counts the nested file's own nodes before building any of them; layouts inside it are
    // checked when they are reached. With 9990 nodes built, a file of 10 still fits, while one of
    // 11 would make 10001 and is replaced by an empty node.
    if (built_ + nested->nodeCount > kMaxNodes) {
        if (!budgetReported_) {
            budgetReported_ = true;
            std::fprintf(stderr,
                         "layout %s: its nested layouts would build more than %d nodes; "
                         "\"%s\" and what follows are left out\n",
                         rootPath_.back().c_str(), kMaxNodes, s.file.c_str());
        }
        return Node::create();
    }
    // The build recurses with depth + 1, so from a root at depth 0 files can nest down to depth
    // 16, where a further layout node becomes an empty node.
    Node* root = build(nested->root, depth + 1);
    if (nested->timeline) {
        // The nested file's own animation runs on its root, found by the node's tag.
        Timeline* timeline =
            Timeline::create(std::shared_ptr<const TimelineData>(nested, &*nested->timeline));
        timeline->setTag(s.tag);
        // The timeline is attached even without autoPlay, so that code can find it by tag and
        // start it later.
        root->runAction(timeline);
        if (s.autoPlay) {
            timeline->playFrom(0, s.loop);
        }
    }
    return root;
}

Node* LayoutLoader::build(const NodePrototype& s, int depth) {
    // Counts a layout node as well as the root of the file it brings in, although only the latter
    // ends up in the tree.
    ++built_;
    Node* node = makeNode(s, depth);
    applyCommon(*node, s);
    // The cast relies on makeNode giving a ListView for this kind.
    auto* list = s.kind == LayoutKind::ListView ? static_cast<ListView*>(node) : nullptr;
    for (const NodePrototype& child : s.children) {
        Node* c = build(child, depth);
        if (list) {
            // pushBackCustomItem is given no z-order, so it is set on the item beforehand.
            c->setLocalZOrder(child.zOrder);
            list->pushBackCustomItem(c);
        } else {
            node->addChild(c, child.zOrder);
        }
    }
    return node;
}

}  // namespace engine
