// Frames, sprites and an object's animation of a sprite, without a window:
// which frame is current after each draw, freezing, and the sprite's box.
#include "engine/presentation/Animation.h"
#include "engine/presentation/Sprite.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using ks::Animation;
using ks::Frame;
using ks::Sprite;

// A sprite of one-character frames "0", "1", ... with the slowdown.
Sprite numberedSprite(int frames, int slowdown) {
    // The count given here is the sprite's capacity, and the loop below fills it exactly;
    // pushFrame() refuses a frame beyond it.
    Sprite sprite(frames);
    sprite.setWidth(1);
    sprite.setHeight(1);
    sprite.setSlowdown(slowdown);
    sprite.setLabel("numbers");
    for (int i = 0; i < frames; ++i)
        sprite.pushFrame(Frame(1, 1, std::to_string(i)));
    return sprite;
}

// The frame index current at each of the draws.
std::vector<int> framesShown(Animation& animation, int draws) {
    std::vector<int> shown;
    for (int i = 0; i < draws; ++i) {
        // Read before drawing, because draw() may already move on to the next frame.
        shown.push_back(animation.getIndex());
        animation.draw(ks::Vector(10, 5));
    }
    return shown;
}

class AnimationTest : public ::testing::Test {
protected:
    kstest::TestEnvironment env;
};

TEST_F(AnimationTest, EachFrameStaysForTheSlowdownAndTheSequenceWraps) {
    // The animation keeps the sprite's address, not a copy, so the sprite has to outlive its use
    // by the animation.
    Sprite sprite = numberedSprite(4, 2);
    Animation animation;
    animation.setSprite(&sprite);
    // Four frames of two draws each take eight draws; the eighth turns frame 3 back to 0 and the
    // count to 0, as checked next.
    EXPECT_EQ(framesShown(animation, 8), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(animation.getIndex(), 0);
    EXPECT_EQ(animation.getSlowdownCount(), 0);
}

TEST_F(AnimationTest, SlowdownZeroOrOneTurnsAFrameEveryDraw) {
    // Both values turn the frame on every draw, so with three frames the fourth draw shows frame 0
    // again.
    for (int slowdown : {0, 1}) {
        Sprite sprite = numberedSprite(3, slowdown);
        Animation animation;
        animation.setSprite(&sprite);
        EXPECT_EQ(framesShown(animation, 4), (std::vector<int>{0, 1, 2, 0})) << "slowdown " << slowdown;
    }
}

TEST_F(AnimationTest, FrozenAnimationKeepsItsFrameAndIsNotModified) {
    Sprite sprite = numberedSprite(4, 1);
    Animation animation;
    animation.setSprite(&sprite);
    animation.setIndex(2);
    // A count of -1 freezes the animation: draws neither advance the index nor touch the count.
    animation.setSlowdownCount(-1);
    // The setters above marked the animation, so the flag is cleared to let the later check speak
    // for drawing alone.
    animation.setModified(false);

    EXPECT_EQ(framesShown(animation, 5), (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_EQ(animation.getSlowdownCount(), -1);
    EXPECT_FALSE(animation.isModified());

    // Thawed, it moves on again.
    animation.setSlowdownCount(0);
    EXPECT_EQ(framesShown(animation, 2), (std::vector<int>{2, 3}));
}

TEST_F(AnimationTest, DrawingMarksTheAnimationModified) {
    // With a single frame the index turns from 0 to 0, so the flag must come from the draw and not
    // from a changed index.
    Sprite sprite = numberedSprite(1, 1);
    Animation animation;
    animation.setSprite(&sprite);
    animation.setModified(false);
    animation.draw(ks::Vector(1, 1));
    EXPECT_TRUE(animation.isModified());
    EXPECT_EQ(animation.getIndex(), 0) << "one frame stays the current one";
}

TEST_F(AnimationTest, ExtremeIndexAndCountAdvanceWithoutOverflow) {
    Sprite sprite = numberedSprite(4, 2);
    Animation animation;
    animation.setSprite(&sprite);
    animation.setIndex(INT_MAX);
    animation.setSlowdownCount(INT_MAX);
    // The first draw finds the count past the slowdown of 2, so the index wraps from INT_MAX to 0
    // and the count restarts. Two more draws at frame 0 bring the count to 2 and the index to 1.
    // Adding one to either value before comparing would overflow.
    EXPECT_EQ(framesShown(animation, 3), (std::vector<int>{INT_MAX, 0, 0}));
    EXPECT_EQ(animation.getIndex(), 1);

    // A huge slowdown: the count climbs to the top of the int range and turns.
    sprite.setSlowdown(INT_MAX);
    // The first draw raises the count to INT_MAX - 1. The second reaches the slowdown, so the
    // count returns to 0 and the index goes from 1 to 2.
    animation.setSlowdownCount(INT_MAX - 2);
    framesShown(animation, 2);
    EXPECT_EQ(animation.getSlowdownCount(), 0);
    EXPECT_EQ(animation.getIndex(), 2);
}

TEST_F(AnimationTest, SettingASpriteRestartsItButKeepsTheCount) {
    Sprite sprite = numberedSprite(4, 3);
    Animation animation;
    EXPECT_EQ(animation.getSprite(), nullptr);
    EXPECT_EQ(animation.draw(ks::Vector(1, 1)), 0) << "no sprite draws nothing";

    // Neither value is a default, so the checks can tell what setSprite() resets (the index) from
    // what it keeps (the count).
    animation.setIndex(3);
    animation.setSlowdownCount(2);
    animation.setModified(false);
    animation.setSprite(&sprite);
    EXPECT_EQ(animation.getSprite(), &sprite);
    EXPECT_EQ(animation.getName(), "numbers");
    EXPECT_EQ(animation.getIndex(), 0);
    EXPECT_EQ(animation.getSlowdownCount(), 2);
    EXPECT_TRUE(animation.isModified());
}

TEST_F(AnimationTest, SettersMarkModifiedOnlyOnChange) {
    Animation animation;
    // A new animation already counts as modified, so the flag is cleared first. The three setters
    // then repeat the default values, which must not set it again.
    animation.setModified(false);
    animation.setIndex(0);
    animation.setSlowdownCount(0);
    animation.setName("");
    EXPECT_FALSE(animation.isModified());
    animation.setName("ship");
    EXPECT_TRUE(animation.isModified());
}

TEST_F(AnimationTest, BoxIsTheSpriteCentredOnThePosition) {
    Animation animation;
    // Without a sprite the box is just under one cell in size, with its corner half a cell up and
    // left of the origin.
    EXPECT_EQ(animation.getBox(), ks::Box(ks::Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    Sprite sprite(1);
    sprite.setWidth(5);
    sprite.setHeight(3);
    animation.setSprite(&sprite);
    // The corner lies half the size before the position: -5 / 2 = -2.5 and -3 / 2 = -1.5.
    EXPECT_EQ(animation.getBox(), ks::Box(ks::Vector(-2.5f, -1.5f), 5.0f, 3.0f));
}

TEST(SpriteTest, HoldsAtMostItsFrameCount) {
    Sprite sprite(2);
    EXPECT_EQ(sprite.pushFrame(Frame(1, 1, "a")), 0);
    EXPECT_EQ(sprite.pushFrame(Frame(1, 1, "b")), 0);
    // A full sprite refuses the frame with -1 and keeps its count and the frames it has.
    EXPECT_EQ(sprite.pushFrame(Frame(1, 1, "c")), -1);
    EXPECT_EQ(sprite.getFrameCount(), 2);
    EXPECT_EQ(sprite.getFrame(1).getString(), "b");
    // An index outside 0 to 1 gives an empty frame instead of failing, on either side of the
    // range.
    EXPECT_TRUE(sprite.getFrame(-1).isEmpty());
    EXPECT_TRUE(sprite.getFrame(2).isEmpty());
}

TEST(SpriteTest, StartsWhiteWithSlowdownOneAndNoTransparency) {
    // A capacity of 0 is allowed; nothing is set afterwards, so the checks below see the
    // constructor's defaults.
    const Sprite sprite(0);
    EXPECT_EQ(sprite.getColor(), ks::WHITE);
    EXPECT_EQ(sprite.getSlowdown(), 1);
    EXPECT_EQ(sprite.getTransparency(), 0);
    EXPECT_EQ(sprite.getLabel(), "[Undefined]");
    EXPECT_EQ(sprite.getWidth(), 0);
}

} // namespace
