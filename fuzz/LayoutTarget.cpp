#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/LayoutPrototype.h"
#include "engine/core/Ref.h"
#include "fuzz/Text.h"

namespace fuzz {

namespace {

// The name the input is registered under, so that it may include itself.
constexpr const char* kPath = "fuzz/layout.csb";

}  // namespace

void layout(Input input) {
    // Nodes need an engine; one for the whole run keeps the executions fast.
    static engine::HeadlessApp app;
    engine::LayoutLoader& loader = engine::LayoutLoader::instance();
    loader.clearCache();
    const std::string json = text(input);
    std::string error;
    std::shared_ptr<const engine::LayoutPrototype> proto = engine::parseLayout(json, kPath, &error);
    if (!proto) {
        require(error.find(kPath) != std::string::npos, "a refused layout names its file");
        return;
    }
    // The documented round trip: what was read is written as text that reads the same.
    const std::string written = engine::writeLayout(*proto);
    require(!written.empty(), "a parsed layout can be written");
    std::shared_ptr<const engine::LayoutPrototype> again =
        engine::parseLayout(written, kPath, &error);
    require(again != nullptr, "a written layout parses");
    require(again->root == proto->root && again->timeline == proto->timeline,
            "a written layout reads as the same layout");
    require(loader.addLayoutText(kPath, json), "a parsed layout registers");
    engine::RefPtr<engine::Node> root(engine::loadLayout(kPath));
    engine::RefPtr<engine::Timeline> timeline(engine::loadTimeline(kPath));
    root->runAction(timeline.get());
    timeline->playFrom(0, true);
    app.step(3);
    root = nullptr;
    timeline = nullptr;
    loader.clearCache();
    engine::AutoreleasePool::current().drain();
}

}  // namespace fuzz
