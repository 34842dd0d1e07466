// The at-rest invariants find what a broken refill or animation leaves behind.
#include "TurnTestSupport.h"

namespace {

using turntest::TurnTest;

class Validation : public TurnTest {
protected:
    void SetUp() override {
        TurnTest::SetUp();
        ASSERT_TRUE(build(R"(
            Sr  Sg  Sb
            g   b   y
            b   y   r
        )")) << lastError();
        ASSERT_TRUE(runUntilRest());
        ASSERT_EQ(board()->validateAtRest(), "");
    }
};

TEST_F(Validation, PieceLeftBusy) {
    piece(1, 1)->state = CandyState::Exploding;
    EXPECT_NE(board()->validateAtRest().find("state 4"), std::string::npos);
    piece(1, 1)->state = CandyState::Idle;
}

TEST_F(Validation, PieceOffItsCentre) {
    CandySprite* p = piece(2, 2);
    const engine::Vec2 centre = p->getPosition();
    p->setPosition(centre.x, centre.y + 3);
    EXPECT_NE(board()->validateAtRest().find("instead of its cell centre"), std::string::npos);
    p->setPosition(centre);
}

TEST_F(Validation, TwoPiecesOnOneCell) {
    CandySprite* p = piece(2, 2);
    p->col = 1;
    const std::string faults = board()->validateAtRest();
    EXPECT_NE(faults.find("two pieces claim cell (2, 1)"), std::string::npos) << faults;
    EXPECT_NE(faults.find("cell (2, 2) stays empty"), std::string::npos) << faults;
    p->col = 2;
}

TEST_F(Validation, PieceOutsideTheUsedArea) {
    CandySprite* p = piece(0, 0);
    p->row = 5;
    EXPECT_NE(board()->validateAtRest().find("no cell of the used area"), std::string::npos);
    p->row = 0;
}

}  // namespace
