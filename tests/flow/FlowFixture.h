#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/base/Math.h"
#include "support/TestStore.h"

namespace flow_test {

// A headless engine with a recording audio backend, one node in a running scene for actions
// to move, and a key-value store of its own in a fresh folder (test cases run as parallel
// processes and must not share a store file).
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<engine::HeadlessApp>();
        storeDir_ = testsupport::useFreshStoreDirectory("flow");
        scene_ = engine::Scene::create();
        app_->runScene(scene_);
        app_->step();
        node_ = engine::Node::create();
        scene_->addChild(node_);
        Math::seed(12345);
    }

    void TearDown() override {
        node_ = nullptr;
        scene_ = nullptr;
        app_.reset();
        store().setDirectory({});
        std::filesystem::remove_all(storeDir_);
    }

    static engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }

    // Steps frames until the node has no action left (bounded); answers the frames stepped.
    int runToEnd(int maxFrames = 100000) {
        int frames = 0;
        while (node_->getNumberOfRunningActions() > 0 && frames < maxFrames) {
            app_->step();
            ++frames;
        }
        return frames;
    }

    std::unique_ptr<engine::HeadlessApp> app_;
    std::filesystem::path storeDir_;
    engine::Scene* scene_ = nullptr;
    engine::Node* node_ = nullptr;
};

}  // namespace flow_test
