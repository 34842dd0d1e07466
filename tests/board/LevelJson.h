#pragma once

#include <rapidjson/document.h>
#include <rapidjson/pointer.h>

#include <string>

// A valid level object to start from: one 6 x 5 board of random candies with sources on
// top, five colours, one target. Tests change one thing and look at the answer.
inline rapidjson::Document validLevelJson() {
    std::string grid = "[";
    for (int row = 0; row < 9; ++row) {
        grid += std::string(row ? "," : "") +
                (row == 0 ? "[5,5,5,5,5,0,0,0,0]" : "[0,0,0,0,0,0,0,0,0]");
    }
    grid += "]";
    std::string zeros = "[";
    for (int row = 0; row < 9; ++row) {
        zeros += std::string(row ? "," : "") + "[0,0,0,0,0,0,0,0,0]";
    }
    zeros += "]";
    const std::string text = R"({"movecount": 20, "color": 31, "prob_color": [1,1,1,1,1,0],
        "scores": [1000, 2000, 3000], "mLevelCandySource": 0, "sourceRows": "0",
        "targets": [{"target": 3, "count": 20}, {"target": 0, "count": 0}],
        "board": [{"Height": 6, "Width": 5, "cells": )" +
                             grid + R"(, "candies": )" + zeros + "}]}";
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

// Sets the value at a JSON pointer ("/board/0/Height") from JSON text.
inline void setJson(rapidjson::Document& document, const char* pointer, const char* json) {
    rapidjson::Document value(&document.GetAllocator());
    value.Parse(json);
    rapidjson::Pointer(pointer).Set(document, value, document.GetAllocator());
}

inline void eraseJson(rapidjson::Document& document, const char* pointer) {
    rapidjson::Pointer(pointer).Erase(document);
}
