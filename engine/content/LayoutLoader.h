#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/LayoutPrototype.h"
#include "engine/content/Timeline.h"
#include "engine/core/Node.h"

namespace engine {

// Loads layout files (docs/layout-format.md) by their logical paths, such as
// "dialog/OpenLevelDlg.csb". Each file is parsed once into a prototype that stays cached;
// every load builds a fresh node tree from it, which is cheap.
//
// A missing file gives an empty node (and an empty timeline), so code that looks children
// up by name just finds none; a broken file is reported once on stderr, naming the file
// and the member at fault, and then behaves like a missing one.
class LayoutLoader {
public:
    static LayoutLoader& instance();

    // The node tree of the file (autoreleased; never null).
    Node* createNode(std::string_view path);
    // The file's timeline, not yet running (autoreleased; never null). Run it on the root
    // of a tree built from the same file: root->runAction(timeline).
    Timeline* createTimeline(std::string_view path);

    // Reads the file and what building it would read (nested layouts, particle lists and
    // their images) into the caches, so that building it during play asks no disk; nothing
    // is built. False when the file is missing or broken.
    bool preload(std::string_view path);
    // The cached prototype, parsed on first use; null when missing or broken.
    std::shared_ptr<const LayoutPrototype> getPrototype(std::string_view path);
    // Registers a layout from text under a logical path (tools and tests); answers false,
    // with the message in `error`, when the text is no layout.
    bool addLayoutText(const std::string& path, const std::string& json,
                       std::string* error = nullptr);
    void clearCache();

    // Builds a tree from a prototype (what createNode does after the lookup).
    Node* instantiate(const LayoutPrototype& proto);

private:
    LayoutLoader() = default;
    Node* build(const NodePrototype& proto, int depth);
    Node* makeNode(const NodePrototype& proto, int depth);
    Node* makeNested(const NodePrototype& proto, int depth);
    void preloadParts(const NodePrototype& proto, int depth);

    std::unordered_map<std::string, std::shared_ptr<const LayoutPrototype>> prototypes_;
    std::unordered_set<std::string> failed_;
    // The tree being built: nodes so far, whether its overflow was reported, its file.
    int built_ = 0;
    bool budgetReported_ = false;
    std::vector<std::string> rootPath_;
};

// Shorthands for LayoutLoader::instance().createNode / createTimeline.
inline Node* loadLayout(std::string_view path) {
    return LayoutLoader::instance().createNode(path);
}
inline Timeline* loadTimeline(std::string_view path) {
    return LayoutLoader::instance().createTimeline(path);
}

}  // namespace engine
