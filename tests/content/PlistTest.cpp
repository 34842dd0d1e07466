/*
 * Parses plist text held in string literals and checks the tree that comes back, both by position
 * and through typed lookups by key. A good document must yield a value. A bad one must yield
 * nothing and fill the error text with the reason and a line number.
 */
#include <gtest/gtest.h>

#include "engine/content/Plist.h"

namespace {

using engine::parsePlist;
using engine::PlistValue;

TEST(PlistTest, ReadsNestedValuesEntitiesAndKeepsOrder) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "x">
<plist version="1.0">
<!-- comment -->
<dict>
    <key>zeta</key><string>a &amp; b &lt;c&gt; &#65;&#x42;</string>
    <key>alpha</key><integer>-42</integer>
    <key>real</key><real> 2.5 </real>
    <key>yes</key><true/>
    <key>list</key><array><string/><dict/><false/></array>
    <key>cdata</key><string><![CDATA[<raw>]]></string>
</dict>
</plist>)";
    std::string error;
    auto v = parsePlist(xml, &error);
    ASSERT_TRUE(v) << error;
    ASSERT_TRUE(v->isDict());
    ASSERT_EQ(v->members().size(), 6u);
    EXPECT_EQ(v->members()[0].first, "zeta");
    // The numeric references cover both bases: &#65; is decimal 65, which is A, and &#x42; is
    // hexadecimal 42, or 66, which is B.
    EXPECT_EQ(v->string("zeta"), "a & b <c> AB");
    EXPECT_EQ(v->number("alpha"), -42);
    EXPECT_DOUBLE_EQ(v->number("real"), 2.5);
    EXPECT_TRUE(v->boolean("yes"));
    ASSERT_TRUE(v->find("list")->isArray());
    // The empty string, the empty dict and false each take a place, so self-closed elements must
    // not be dropped from an array.
    EXPECT_EQ(v->find("list")->items().size(), 3u);
    EXPECT_EQ(v->string("cdata"), "<raw>");
    EXPECT_EQ(v->number("missing", 7), 7);
}

TEST(PlistTest, NumbersWrittenAsStringsStillReadAsNumbers) {
    auto v = parsePlist("<plist><dict><key>n</key><string>12.5</string></dict></plist>");
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(v->number("n"), 12.5);
}

TEST(PlistTest, MalformedListsAreRefusedWithTheLine) {
    struct Case {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {"<plist><dict><key>a</key>\n<integer>x</integer></dict></plist>", "bad integer"},
        {"<plist><dict><key>a</key><string>v</string>\n", "unterminated dict"},
        {"<plist><dict><string>v</string></dict></plist>", "expected <key>"},
        {"<plist><dict><key>a</key><blob/></dict></plist>", "unknown element"},
        {"", "no root element"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parsePlist(c.xml, &error)) << c.xml;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Even the empty document, which has no text to point at, must name a line.
        EXPECT_NE(error.find("line "), std::string::npos) << error;
    }
}

}  // namespace
