// Building a dialog from its cached layout: what every popup, effect and list item pays.
// Goal: at most 50 µs per instance of a 50-node dialog.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/LayoutLoader.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Ref.h"

namespace {

// A sheet of 20 frames held in memory (its image need not exist: sizes come from the list).
std::string sheet() {
    std::string frames;
    for (int i = 0; i < 20; ++i) {
        frames += "<key>bench/f" + std::to_string(i) +
                  ".png</key><dict><key>frame</key><string>{{" + std::to_string(i * 40) +
                  ",0},{40,40}}</string><key>offset</key><string>{0,0}" +
                  "</string><key>rotated</key><" + (i % 5 == 0 ? "true" : "false") +
                  "/><key>sourceSize</key><string>{40,40}</string></dict>";
    }
    return "<plist><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>size</key><string>{1024,64}</string><key>textureFileName</key>"
           "<string>bench.png</string></dict></dict></plist>";
}

std::string node(const std::string& type, int i, const std::string& extra) {
    return "{\"type\": \"" + type + "\", \"name\": \"n" + std::to_string(i) +
           "\", \"position\": [" + std::to_string(i * 7 % 600) + ", " +
           std::to_string(i * 13 % 800) + "]" + extra + "}";
}

// The shape of a typical dialog: a root, a mask, a "ui" panel and below it (sprites,
// labels, buttons, check boxes, images, a bar) make 47 controls, 50 nodes in all, with a timeline.
std::string dialog() {
    std::string children;
    int n = 0;
    auto add = [&](const std::string& item) {
        children += (children.empty() ? "" : ",") + item;
        ++n;
    };
    for (int i = 0; i < 20; ++i) {
        add(node("sprite", n, ", \"frame\": \"bench/f" + std::to_string(i) + ".png\""));
    }
    for (int i = 0; i < 10; ++i) {
        add(node("text", n,
                 ", \"font\": \"dejavu/DejaVuSans.ttf\", \"fontSize\": 30, \"text\": \"level " +
                     std::to_string(i) + "\", \"outlineWidth\": 2, \"outlineColor\": [0,0,0,255]"));
    }
    for (int i = 0; i < 8; ++i) {
        add(node("button", n, ", \"frame\": \"bench/f1.png\", \"framePressed\": \"bench/f2.png\""));
    }
    for (int i = 0; i < 4; ++i) {
        add(node("checkBox", n, ", \"frame\": \"bench/f3.png\", \"frameCross\": \"bench/f4.png\""));
    }
    for (int i = 0; i < 4; ++i) {
        add(node("imageView", n, ", \"frame\": \"bench/f6.png\""));
    }
    add(node("loadingBar", n, ", \"frame\": \"bench/f7.png\", \"percent\": 30"));
    return "{\"root\": {\"name\": \"root\", \"children\": ["
           "{\"type\": \"colorLayer\", \"name\": \"mask\", \"opacity\": 120, \"size\": [720, "
           "1280]},"
           "{\"type\": \"panel\", \"name\": \"ui\", \"size\": [600, 800], \"children\": [" +
           children +
           "], \"timeline\": [{\"property\": \"scale\", \"keys\": [{\"frame\": 0, \"value\": 0.8},"
           " {\"frame\": 10, \"value\": 1}]}]}]},"
           " \"timeline\": {\"duration\": 10, \"animations\": [{\"name\": \"open\", \"start\": 0,"
           " \"end\": 10}]}}";
}

void BM_InstantiateCachedDialog(benchmark::State& state) {
    engine::FileSystem::instance().setSearchPaths({"/usr/share/fonts/truetype"});
    engine::SpriteFrameCache::instance().addSpriteFramesFromText(sheet(), "/nonexistent/bench.png",
                                                                 "bench sheet");
    engine::LayoutLoader& loader = engine::LayoutLoader::instance();
    std::string error;
    if (!loader.addLayoutText("dialog/BenchDlg.csb", dialog(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (loader.getPrototype("dialog/BenchDlg.csb")->nodeCount != 50) {
        state.SkipWithError("the bench dialog must have 50 nodes");
        return;
    }
    for (auto _ : state) {
        engine::Node* root = loader.createNode("dialog/BenchDlg.csb");
        benchmark::DoNotOptimize(root);
        // The frame's pool drain frees the tree, as it would for a dialog never shown.
        engine::AutoreleasePool::current().drain();
    }
    state.SetItemsProcessed(state.iterations() * 50);
    engine::FileSystem::instance().resetToDefaults();
}
BENCHMARK(BM_InstantiateCachedDialog)->Unit(benchmark::kMicrosecond);

}  // namespace
