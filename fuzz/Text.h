#pragma once

#include <string>

#include "fuzz/FuzzTargets.h"

namespace fuzz {

inline std::string text(Input input) {
    return std::string(reinterpret_cast<const char*>(input.data()), input.size());
}

// Stops the run where a reader broke a promise; libFuzzer reports it as a crash with the
// input that did it.
[[noreturn]] void broken(const char* what);

inline void require(bool holds, const char* what) {
    if (!holds) {
        broken(what);
    }
}

}  // namespace fuzz
