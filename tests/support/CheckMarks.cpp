// Every test builds its draw lists in full and fails when a picture changed with nothing marked: a
// write that went around a watched field would leave the windowed game showing an old picture.
#include "engine/DrawList.h"

#include <gtest/gtest.h>

namespace {
class CheckMarks : public testing::EmptyTestEventListener {
    uint64_t before_ = 0;
    void OnTestStart(const testing::TestInfo&) override {
        DrawListBuilder::SetCheckMarks(true);
        before_ = DrawListBuilder::UnmarkedChanges();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_EQ(DrawListBuilder::UnmarkedChanges(), before_)
            << "a draw list changed although nothing the picture depends on was marked changed";
    }
};

const bool kGInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new CheckMarks);
    return true;
}();
} // namespace
