// The turn loop collects drop items standing in an exit before anything falls.
#include "CollectTestSupport.h"

namespace {

using collecttest::CollectTest;

TEST_F(CollectTest, ADropItemInAnExitLeavesUnlessTheExitIsBlocked) {
    struct Case {
        const char* name;
        const char* grid;
        bool collected;
    };
    const Case cases[] = {
        {"a free exit", "ED r g\nb y p\n", true},
        {"a chained exit", "ED& r g\nb y p\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildWith(c.grid, {{106, 1}});
        ASSERT_TRUE(runUntilRest());
        EXPECT_EQ(kind(0, 0) == 106, !c.collected) << print();
        EXPECT_EQ(level()->targetsLeft[0].count, c.collected ? 0 : 1);
    }
}

}  // namespace
