/*
 * Checks through one table that keyCodeFor turns the browser's key strings into the engine's key
 * codes, and yields None for those without one.
 */
#include <gtest/gtest.h>

#include "engine/backends/web/WebKeyMap.h"

namespace {

using engine::KeyCode;
using engine::web::keyCodeFor;

TEST(WebKeyMapTest, TheKeysTheGameUsesHaveTheDesktopsCodes) {
    struct Case {
        const char* key;
        KeyCode code;
    };
    // Letters match in either case: "a" expects letterKey('A'). "F5" and "Shift" must give None,
    // not the code of their first letter.
    for (const Case c :
         {Case{"Escape", KeyCode::Back}, Case{"GoBack", KeyCode::Back},
          Case{"Backspace", KeyCode::Backspace}, Case{"Tab", KeyCode::Tab},
          Case{"Enter", KeyCode::Enter}, Case{" ", KeyCode::Space},
          Case{"ArrowLeft", KeyCode::LeftArrow}, Case{"ArrowDown", KeyCode::DownArrow},
          Case{"0", engine::digitKey(0)}, Case{"9", engine::digitKey(9)},
          Case{"a", engine::letterKey('A')}, Case{"Z", engine::letterKey('Z')},
          Case{"Shift", KeyCode::None}, Case{"F5", KeyCode::None}, Case{"é", KeyCode::None},
          Case{"", KeyCode::None}, Case{"+", KeyCode::None}}) {
        EXPECT_EQ(keyCodeFor(c.key), c.code) << '"' << c.key << '"';
    }
}

}  // namespace
