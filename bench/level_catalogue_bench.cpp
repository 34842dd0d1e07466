// Parsing and validating a large level catalogue: what the checker does for the whole file
// and what start-up pays for the parse. Goal: under 50 ms for 1,000 levels.

#include <benchmark/benchmark.h>

#include <string>

#include "game/board/LevelManager.h"
#include "game/board/LevelProblems.h"
#include "game/board/LevelValidator.h"

namespace {

// Builds a 9 x 9 JSON array of rows, and `seed` slides the pattern so that neighbouring levels
// differ. With `pieces` and seed 0, the nonzero code lands on running indexes 0, 17, 34, 51 and
// 68.
std::string grid(int seed, bool pieces) {
    std::string text = "[";
    for (int row = 0; row < 9; ++row) {
        if (row) {
            text += ',';
        }
        text += '[';
        for (int col = 0; col < 9; ++col) {
            int code = 0;
            if (pieces) {
                code = (row * 9 + col + seed) % 17 == 0 ? 2003005 : 0;
            } else {
                // Row 0 is 5 throughout. Below it a 1 appears where row + col + seed is a multiple
                // of 23: seed 10 marks the four cells whose row and column add up to 13, while
                // seeds 0 to 6 mark none, since the sum of row and column ends at 16.
                code = row == 0 ? 5 : ((row + col + seed) % 23 == 0 ? 1 : 0);
            }
            if (col) {
                text += ',';
            }
            text += std::to_string(code);
        }
        text += ']';
    }
    text += ']';
    return text;
}

// A catalogue of `count` full-size levels, two boards on every tenth.
std::string generatedCatalogue(int count) {
    std::string text = "{\"levels\": [";
    for (int i = 0; i < count; ++i) {
        const std::string board = "{\"Height\": 9, \"Width\": 9, \"cells\": " + grid(i, false) +
                                  ", \"candies\": " + grid(i, true) + "}";
        // The comma goes before every level but the first, because JSON allows no trailing one.
        text += i ? "," : "";
        text += "{\"movecount\": " + std::to_string(20 + i % 15) +
                ", \"color\": 63, \"prob_color\": [1,1,1,1,1,1], \"scores\": [1000,2000,3000],"
                " \"targets\": [{\"target\": " +
                std::to_string(1 + i % 6) +
                ", \"count\": 20}, {\"target\": 0, \"count\": 0}],"
                " \"mLevelCandySource\": 0, \"sourceRows\": \"0\", \"board\": [" +
                board + (i % 10 == 0 ? "," + board : "") + "]}";
    }
    // The second board repeats the first one's text, so 1,000 levels carry 1,100 boards.
    return text + "]}";
}

// A JSON array with one 0 per level: a count of 3 gives [0,0,0].
std::string generatedTypes(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += i ? ",0" : "0";
    }
    return text + "]";
}

void BM_ParseAndValidateCatalogue(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Built before the loop, so generating the text is not timed.
    const std::string text = generatedCatalogue(count);
    for (auto _ : state) {
        // Both objects are new each round, so problems cannot pile up across rounds, and their
        // destruction is part of the time.
        rapidjson::Document document;
        LevelProblems problems;
        levelvalidator::parse(text, document, problems);
        levelvalidator::validateCatalogue(document, problems);
        const rapidjson::Value& levels = document["levels"];
        for (rapidjson::SizeType i = 0; i < levels.Size(); ++i) {
            // The level number passed on counts from 1, the array index from 0.
            levelvalidator::validateLevel(levels[i], static_cast<int>(i) + 1, problems);
        }
        if (!problems.empty()) {
            state.SkipWithError("the generated catalogue should be valid");
            // SkipWithError does not leave a range-for loop by itself, so the break is needed.
            break;
        }
        benchmark::DoNotOptimize(problems);
    }
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}
BENCHMARK(BM_ParseAndValidateCatalogue)->Arg(1000)->Unit(benchmark::kMillisecond);

// Loading plus building every Level (validation, decoding and 81 cells per board).
void BM_LoadAndBuildEveryLevel(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string text = generatedCatalogue(count);
    const std::string types = generatedTypes(count);
    // One instance serves all rounds: each loads the same text into it again, then asks for every
    // level by its index from 0.
    LevelManager& catalogue = *LevelManager::getInstance();
    for (auto _ : state) {
        catalogue.loadFromText(text, types);
        for (int i = 0; i < catalogue.getLevelCount(); ++i) {
            benchmark::DoNotOptimize(catalogue.getLevel(i));
        }
    }
    // Outside the loop, so tearing the manager down is not timed.
    LevelManager::destroyInstance();
}
BENCHMARK(BM_LoadAndBuildEveryLevel)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
