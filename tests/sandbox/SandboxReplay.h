#pragma once

#include <memory>

#include "app/vellomar/ProgramOptions.h"
#include "app/vellomar/SandboxApp.h"
#include "engine/backends/headless/HeadlessApp.h"

class Board;

namespace vellomar::testing {

// The program's sandbox launched on the headless backend, exactly as the window launches
// it (same launch, same scene, same autoplay): stepping it N frames gives the state the
// window shows after N frames with the same options.
class SandboxReplay {
public:
    explicit SandboxReplay(app::ProgramOptions options);
    ~SandboxReplay();

    bool launched() const { return launched_; }
    const std::string& failure() const { return game_->failure(); }
    engine::HeadlessApp& harness() { return *harness_; }
    app::SandboxLayer& sandbox() { return *game_->sandbox(); }
    Board& board();

private:
    std::unique_ptr<engine::HeadlessApp> harness_;
    std::unique_ptr<app::SandboxApp> game_;
    bool launched_ = false;
};

}  // namespace vellomar::testing
