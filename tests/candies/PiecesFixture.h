#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/base/Math.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"
#include "game/candies/SpawnManager.h"
#include "game/flow/TargetBar.h"

// The generated sheets, in the order the game adds them.
inline void loadPieceSheets() {
    static const char* const kSheets[] = {
        "bonus",        "bonus_fog",      "chains",    "count_stone", "effect",  "effect_flower",
        "effect_milk",  "effect_mystery", "fig_atlas", "figures",     "game_ui", "gem_box_effect",
        "genies_atlas", "goodbomb",       "swirl",     "textures",    "mapnav"};
    for (const char* sheet : kSheets) {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(std::string("image/plist/") +
                                                                     sheet + ".plist");
    }
}

// A level of one board of rows x cols plain cells; piece code 150 leaves every cell empty,
// so the tests place each piece themselves.
inline std::unique_ptr<Level> makeLevel(int rows, int cols) {
    std::string zeros = "[";
    std::string empty = "[";
    for (int row = 0; row < 9; ++row) {
        zeros += std::string(row ? "," : "") + "[0,0,0,0,0,0,0,0,0]";
        empty += std::string(row ? "," : "") + "[150,150,150,150,150,150,150,150,150]";
    }
    zeros += "]";
    empty += "]";
    const std::string text =
        R"({"movecount": 20, "color": 63, "prob_color": [1,1,1,1,1,1],
        "scores": [1000, 2000, 3000], "mLevelCandySource": 0, "sourceRows": "0",
        "targets": [{"target": 3, "count": 20}, {"target": 0, "count": 0}],
        "board": [{"Height": )" +
        std::to_string(rows) + R"(, "Width": )" + std::to_string(cols) + R"(, "cells": )" + zeros +
        R"(, "candies": )" + empty + "}]}";
    rapidjson::Document document;
    document.Parse(text.c_str());
    return Level::create(1, document);
}

// A running scene with one board of a level and a target bar, stepped by the headless
// harness. Randomness is seeded so every run draws the same.
class PiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Math::seed(7);
        loadPieceSheets();
        scene = engine::Scene::create();
        bar = TargetBar::create();
        scene->addChild(bar);
        app->runScene(scene);
    }

    // Effects and labels in flight finish first (they give back what they hold), then the
    // scenes go (the board drops its pieces), then the factory's pools.
    void TearDown() override {
        app->advance(2.5f);
        board = nullptr;
        app.reset();
        SpawnManager::destroyInstance();
    }

    // Builds a board of rows x cols and puts it into the running scene.
    Board* makeBoard(int rows, int cols) {
        level = makeLevel(rows, cols);
        EXPECT_TRUE(level);
        board = Board::create();
        EXPECT_TRUE(board->initWithLevel(level.get(), 0));
        scene->addChild(board);
        return board;
    }

    CandySprite* add(int row, int col, int kind) {
        return board->addNewCandy(row, col, toCandyId(kind), 0);
    }

    std::unique_ptr<engine::HeadlessApp> app = std::make_unique<engine::HeadlessApp>();
    engine::Scene* scene = nullptr;
    TargetBar* bar = nullptr;
    std::unique_ptr<Level> level;
    Board* board = nullptr;
};
