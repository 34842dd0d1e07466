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
    p->setPosition(p->getPosition().x, p->getPosition().y + 3);
    EXPECT_NE(board()->validateAtRest().find("instead of its cell centre"), std::string::npos);
}

TEST_F(Validation, TwoPiecesOnOneCell) {
    CandySprite* p = piece(2, 2);
    p->row = 2;
    p->col = 1;
    const std::string faults = board()->validateAtRest();
    EXPECT_NE(faults.find("two pieces claim cell (2, 1)"), std::string::npos) << faults;
    EXPECT_NE(faults.find("cell (2, 2) stays empty"), std::string::npos) << faults;
}

TEST_F(Validation, PieceOutsideTheUsedArea) {
    piece(0, 0)->row = 5;
    EXPECT_NE(board()->validateAtRest().find("no cell of the used area"), std::string::npos);
}

}  // namespace
