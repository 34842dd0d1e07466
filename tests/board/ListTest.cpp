/*
 * Checks how List<T> grows, clamps, searches, removes and copies, then the CandyList that keeps
 * its pieces in such a list. One rule runs through the tests: slots between count() and capacity()
 * exist and read as zero, so operator[] is used past the count while the index stays below the
 * capacity. Each test builds its own lists, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/base/List.h"
#include "game/board/CandyList.h"

namespace {

std::vector<int> contents(const List<int>& list) {
    return std::vector<int>(list.begin(), list.end());
}

TEST(ListTest, GrowsByEightAndKeepsTheTailZeroed) {
    List<int> list;
    EXPECT_EQ(list.capacity(), 8);
    for (int i = 1; i <= 9; ++i) {
        list.add(i);
    }
    EXPECT_EQ(list.count(), 9);
    EXPECT_EQ(list.capacity(), 16);
    for (int i = list.count(); i < list.capacity(); ++i) {
        EXPECT_EQ(list[i], 0) << i;
    }
    List<int> fixed(5);
    for (int i = 0; i < 6; ++i) {
        fixed.add(7);
    }
    // Growth adds a fixed 8 and neither doubles nor rounds up: the sixth add turns 5 into 5 + 8 =
    // 13.
    EXPECT_EQ(fixed.capacity(), 13);

    List<int> empty(0);
    empty.add(3);
    EXPECT_EQ(empty.capacity(), 8);
}

TEST(ListTest, InsertClampsTheIndex) {
    List<int> list;
    list.add(1);
    list.add(2);
    // The value comes first and the index second. Index -4 becomes 0 and gives 9 1 2, index 100
    // becomes the count and gives 9 1 2 8, then 5 goes in at index 2.
    list.insert(9, -4);
    list.insert(8, 100);
    list.insert(5, 2);
    EXPECT_EQ(contents(list), (std::vector<int>{9, 1, 5, 2, 8}));

    List<int> full(2);
    full.add(1);
    full.add(2);
    full.insert(0, 1);  // insert into a full list grows it first
    EXPECT_EQ(contents(full), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(full.capacity(), 10);
}

TEST(ListTest, FindAnswersTheFirstMatchAndOptionallyTheElement) {
    List<int> list;
    for (int v : {4, 7, 9, 7}) {
        list.add(v);
    }
    int found = -1;
    EXPECT_EQ(list.find([](int v) { return v > 5; }, &found), 1);
    EXPECT_EQ(found, 7);
    // Without a match the out parameter is left alone, so this -1 must survive the call.
    found = -1;
    EXPECT_EQ(list.find([](int v) { return v > 50; }, &found), -1);
    EXPECT_EQ(found, -1);
    EXPECT_EQ(list.find([](int v) { return v == 9; }), 2);
}

TEST(ListTest, RemovalAndCheckedAccess) {
    List<int> list;
    for (int v : {1, 2, 3, 2}) {
        list.add(v);
    }
    EXPECT_TRUE(list.remove(2));
    EXPECT_EQ(contents(list), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(list[3], 0);  // the freed slot is zeroed again
    list.removeAt(-1);
    // The count is 3 here, so index 3 is one past the end and must be ignored like -1.
    list.removeAt(3);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.get(3), 0);
    EXPECT_EQ(list.get(-1), 0);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list[0], 0);
}

TEST(ListTest, CopiesAreIndependentAndMovesEmptyTheSource) {
    int a = 1;
    int b = 2;
    List<int*> original;
    original.add(&a);
    List<int*> copy = original;
    copy.add(&b);
    copy[0] = &b;
    EXPECT_EQ(original.count(), 1);
    EXPECT_EQ(original[0], &a);

    copy = copy;  // self-assignment keeps the contents
    EXPECT_EQ(copy.count(), 2);

    List<int*> moved = std::move(copy);
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(copy.count(), 0);  // NOLINT: a moved-from list is empty and usable
    copy.add(&a);
    EXPECT_EQ(copy.count(), 1);
}

TEST(CandyListTest, AddsEachCandyOnceAndClonesAFreshGroup) {
    // The group only stores the pointers; any distinct addresses stand in for candies.
    alignas(8) char storage[3];
    auto* first = reinterpret_cast<CandySprite*>(&storage[0]);
    auto* second = reinterpret_cast<CandySprite*>(&storage[1]);

    CandyList group(0);
    EXPECT_EQ(group.candies.capacity(), 8);
    group.add(first);
    group.add(second);
    group.add(first);
    EXPECT_EQ(group.candies.count(), 2);

    // A clone carries over the candies and the reason only. The other three fields get non-default
    // values here, so a clone that copied them would fail below.
    group.delay = 0.5f;
    group.anchorIsFirst = true;
    group.reason = ExplosionReason::ByRubic;
    group.convertTo = ConvertTo::ToFly;
    std::unique_ptr<CandyList> clone = group.clone();
    EXPECT_EQ(clone->reason, ExplosionReason::ByRubic);
    EXPECT_EQ(clone->candies.count(), 2);
    EXPECT_EQ(clone->candies[1], second);
    EXPECT_EQ(clone->delay, 0.0f);
    EXPECT_FALSE(clone->anchorIsFirst);
    EXPECT_EQ(clone->convertTo, ConvertTo::ToNone);
    clone->add(reinterpret_cast<CandySprite*>(&storage[2]));
    EXPECT_EQ(group.candies.count(), 2);
}

TEST(CandyListTest, ReadyWhenTheDelayHasRunOut) {
    CandyList group;
    EXPECT_TRUE(group.isReady());
    group.delay = 0.01f;
    EXPECT_FALSE(group.isReady());
    // Ready means zero or below, so a countdown that overshoots still counts.
    group.delay = -0.2f;
    EXPECT_TRUE(group.isReady());
}

}  // namespace
