// Keys held in a terminal that reports presses only: from the press until
// the key stops coming again.
#include "engine/presentation/TerminalKeyHold.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ks::Key;

constexpr int HOLD = 500;
constexpr int REPEAT_HOLD = 100;

std::vector<Key> expire(ks::TerminalKeyHold& keys, std::uint64_t now) {
    std::vector<Key> released;
    keys.expire(now, released);
    return released;
}

// A key tapped once is held for the hold time, long enough for a keyboard's
// repeat delay, and let go then.
TEST(TerminalKeyHoldTest, APressIsHeldForTheHoldTimeThenReleased) {
    ks::TerminalKeyHold keys(HOLD, REPEAT_HOLD);
    EXPECT_TRUE(keys.arrive(Key::X, 1000));
    EXPECT_EQ(keys.held(), std::vector<Key>{Key::X});
    EXPECT_TRUE(expire(keys, 1000 + HOLD - 1).empty());
    EXPECT_EQ(expire(keys, 1000 + HOLD), std::vector<Key>{Key::X});
    EXPECT_TRUE(keys.held().empty());
    // Pressed again afterwards, it is a new press.
    EXPECT_TRUE(keys.arrive(Key::X, 2000));
}

// Auto-repeats keep the key held without new presses; once they stop, the
// key is let go after the shorter repeat hold, not the whole hold time.
TEST(TerminalKeyHoldTest, RepeatsKeepTheKeyHeldAndItsReleaseFollowsTheLastSoon) {
    ks::TerminalKeyHold keys(HOLD, REPEAT_HOLD);
    ASSERT_TRUE(keys.arrive(Key::LEFTARROW, 0));
    std::uint64_t last = 0;
    for (std::uint64_t now = 450; now <= 1500; now += 30) {
        EXPECT_FALSE(keys.arrive(Key::LEFTARROW, now));
        EXPECT_TRUE(expire(keys, now).empty());
        last = now;
    }
    EXPECT_TRUE(expire(keys, last + REPEAT_HOLD - 1).empty());
    EXPECT_EQ(expire(keys, last + REPEAT_HOLD), std::vector<Key>{Key::LEFTARROW});
}

// Several keys are held at once, each on its own time, and reported in the
// order they were pressed.
TEST(TerminalKeyHoldTest, KeysAreHeldEachOnItsOwnTimeInPressOrder) {
    ks::TerminalKeyHold keys(HOLD, REPEAT_HOLD);
    keys.arrive(Key::Z, 0);
    keys.arrive(Key::UPARROW, 100);
    keys.arrive(Key::RIGHTARROW, 200);
    EXPECT_EQ(keys.held(), (std::vector<Key>{Key::Z, Key::UPARROW, Key::RIGHTARROW}));
    EXPECT_EQ(expire(keys, 600), (std::vector<Key>{Key::Z, Key::UPARROW}));
    EXPECT_EQ(keys.held(), std::vector<Key>{Key::RIGHTARROW});
}

} // namespace

namespace {

// Where the terminal reports releases, a key is held from going down to
// coming up however long that is; a release of a key not held tells nothing.
TEST(TerminalKeyHoldTest, AKeyHeldUntilReleasedStaysHeldUntilItsRelease) {
    ks::TerminalKeyHold keys(HOLD, REPEAT_HOLD);
    EXPECT_TRUE(keys.holdUntilReleased(Key::Z));
    EXPECT_FALSE(keys.holdUntilReleased(Key::Z));
    EXPECT_TRUE(expire(keys, 1000000).empty());
    EXPECT_EQ(keys.held(), std::vector<Key>{Key::Z});
    EXPECT_TRUE(keys.release(Key::Z));
    EXPECT_TRUE(keys.held().empty());
    EXPECT_FALSE(keys.release(Key::Z));
}

} // namespace
