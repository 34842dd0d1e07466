/*
 * Reports the broken promise on stderr, then aborts the process.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/Text.h"

namespace fuzz {

void broken(const char* what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

}  // namespace fuzz
