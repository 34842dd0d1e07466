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

Color4B rgba(const Rgba8& c) {
    return {c.r, c.g, c.b, c.a};
}

void applyTouch(Widget& w, const NodeSpec& s, bool byDefault) {
    w.setTouchEnabled(s.touchEnabled < 0 ? byDefault : s.touchEnabled == 1);
    w.setEnabled(s.enabled);
}

Node* makeText(const NodeSpec& s) {
    Label* label = Label::createWithTTF(s.text, s.font, s.fontSize, s.align);
    label->setTextColor(rgba(s.textColour));
    if (s.outlineWidth > 0) {
        label->enableOutline(rgba(s.outlineColour), s.outlineWidth);
    }
    return label;
}

Node* makeButton(const NodeSpec& s) {
    Button* b = Button::create(s.frame, s.framePressed, s.frameDisabled);
    if (s.hasSize) {
        b->setCustomSize({s.width, s.height});
    }
    applyTouch(*b, s, true);
    return b;
}

Node* makeCheckBox(const NodeSpec& s) {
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

Node* makeLoadingBar(const NodeSpec& s) {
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

Node* makeImageView(const NodeSpec& s) {
    ImageView* view = ImageView::create();
    if (s.hasSize) {
        view->setCustomSize({s.width, s.height});
    }
    view->loadTexture(s.frame.empty() ? s.file : s.frame);
    applyTouch(*view, s, false);
    return view;
}

void stylePanel(Panel& p, const NodeSpec& s) {
    if (s.hasBackground) {
        p.setBackgroundColor(rgba(s.background));
    }
}

Node* makePanel(const NodeSpec& s) {
    Panel* p = Panel::create({s.width, s.height});
    stylePanel(*p, s);
    p->setClippingEnabled(s.clipping);
    applyTouch(*p, s, false);
    return p;
}

Node* makeScrollView(const NodeSpec& s, bool list) {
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

Node* makeParticle(const NodeSpec& s) {
    ParticleSystem* p = ParticleSystem::create(s.file);
    p->setPositionType(s.positionType == "grouped"    ? ParticleSystem::PositionType::Grouped
                       : s.positionType == "relative" ? ParticleSystem::PositionType::Relative
                                                      : ParticleSystem::PositionType::Free);
    return p;
}

void applyCommon(Node& n, const NodeSpec& s) {
    n.setName(s.name);
    n.setTag(s.tag);
    n.setPosition(s.x, s.y);
    if (s.hasAnchor) {
        n.setAnchorPoint({s.anchorX, s.anchorY});
    }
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

std::shared_ptr<const LayoutSpec> LayoutLoader::getSpec(std::string_view path) {
    std::string key(path);
    if (auto it = specs_.find(key); it != specs_.end()) {
        return it->second;
    }
    if (failed_.count(key)) {
        return nullptr;
    }
    std::optional<std::string> text = FileSystem::instance().readText(key);
    if (!text) {
        return nullptr;  // missing: it may still appear (generated assets), so look again
    }
    std::string error;
    std::shared_ptr<const LayoutSpec> spec = parseLayout(*text, key, &error);
    if (!spec) {
        std::fprintf(stderr, "layout %s\n", error.c_str());
        failed_.insert(key);
        return nullptr;
    }
    specs_.emplace(key, spec);
    return spec;
}

bool LayoutLoader::addLayoutText(const std::string& path, const std::string& json,
                                 std::string* error) {
    std::shared_ptr<const LayoutSpec> spec = parseLayout(json, path, error);
    if (!spec) {
        return false;
    }
    specs_[path] = spec;
    failed_.erase(path);
    return true;
}

void LayoutLoader::clearCache() {
    specs_.clear();
    failed_.clear();
}

Node* LayoutLoader::createNode(std::string_view path) {
    std::shared_ptr<const LayoutSpec> spec = getSpec(path);
    return spec ? instantiate(*spec) : Node::create();
}

Timeline* LayoutLoader::createTimeline(std::string_view path) {
    std::shared_ptr<const LayoutSpec> spec = getSpec(path);
    if (!spec || !spec->timeline) {
        return Timeline::create(nullptr);
    }
    // Shares ownership of the whole prototype, so the timeline outlives a cache clear.
    return Timeline::create(std::shared_ptr<const TimelineSpec>(spec, &*spec->timeline));
}

Node* LayoutLoader::instantiate(const LayoutSpec& spec) {
    return build(spec.root, 0);
}

Node* LayoutLoader::makeNode(const NodeSpec& s, int depth) {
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
    return Node::create();
}

Node* LayoutLoader::makeNested(const NodeSpec& s, int depth) {
    std::shared_ptr<const LayoutSpec> nested = depth < kMaxNesting ? getSpec(s.file) : nullptr;
    if (!nested) {
        return Node::create();
    }
    Node* root = build(nested->root, depth + 1);
    if (nested->timeline) {
        // The nested file's own animation runs on its root, found by the node's tag.
        Timeline* timeline =
            Timeline::create(std::shared_ptr<const TimelineSpec>(nested, &*nested->timeline));
        timeline->setTag(s.tag);
        root->runAction(timeline);
        if (s.autoPlay) {
            timeline->playFrom(0, s.loop);
        }
    }
    return root;
}

Node* LayoutLoader::build(const NodeSpec& s, int depth) {
    Node* node = makeNode(s, depth);
    applyCommon(*node, s);
    auto* list = s.kind == LayoutKind::ListView ? static_cast<ListView*>(node) : nullptr;
    for (const NodeSpec& child : s.children) {
        Node* c = build(child, depth);
        if (list) {
            c->setLocalZOrder(child.zOrder);
            list->pushBackCustomItem(c);
        } else {
            node->addChild(c, child.zOrder);
        }
    }
    return node;
}

}  // namespace engine
