#pragma once

#include <cstdio>
#include <string>

namespace testsupport {

// Everything written to `file` so far (a std::tmpfile() a program printed to), from its
// start; the file is left at its end.
inline std::string fileText(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    return text;
}

}  // namespace testsupport
