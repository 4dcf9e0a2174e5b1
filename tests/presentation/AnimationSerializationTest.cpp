// An animation's part of an object's attribute text: its three keys, when
// they are written, and what reading them back restores.
#include "engine/core/LogManager.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/ResourceManager.h"

#include "tests/support/LogMessages.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ks::Animation;

// Checks how an animation writes its sprite name, frame index and slowdown count as text and takes
// them back. Reading looks the sprite up by name in the resource manager, so the fixture starts
// that manager and loads "blinker" before each test, then shuts it down again. Names that were
// never loaded exercise the failed lookup. Warnings and lookup failures are checked through the
// log, which is started first.
class AnimationSerializationTest : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::startLog(20);
        ASSERT_EQ(resources.startUp(), 0);
        const std::string file = (kstest::sourceDir() / "tests/presentation/fixtures/sprites/blinker.txt").string();
        ASSERT_EQ(resources.loadSprite(file, "blinker"), 0);
    }

    void TearDown() override { resources.shutDown(); }

    // Built before SetUp() and destroyed after TearDown(), so the environment is still there while
    // the resources shut down.
    kstest::TestEnvironment env;
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
};

TEST_F(AnimationSerializationTest, TheKeysAreWrittenWhenChangedOrAskedFor) {
    Animation animation;
    // An empty list asks for changed keys only, and a new animation counts as changed, so all
    // three are written with their defaults. The call also clears the flag.
    EXPECT_EQ(animation.serialize(""), "sprite_name:,sprite_index:0,sprite_slowdown_count:0,");
    EXPECT_FALSE(animation.isModified());
    animation.setName("player");
    animation.setIndex(2);
    animation.setSlowdownCount(1);
    const std::string keys = "sprite_name:player,sprite_index:2,sprite_slowdown_count:1,";
    struct Case {
        std::string list;
        std::string text;
    };
    // In this order: the first call clears the flag for the rest.
    const Case cases[] = {
        {"", keys}, {"", ""}, {"POSITION,", ""}, {"POSITION,ANIMATION,", keys}, {"ALL", keys}, {"ANIMATION", ""},
    };
    // The setters left the flag set, so the first row writes the keys and the second finds nothing
    // changed. After that only the list decides: "ANIMATION," with its comma and "ALL" ask for the
    // keys, but "ANIMATION" without the comma does not.
    for (const Case& c : cases)
        EXPECT_EQ(animation.serialize(c.list), c.text) << "'" << c.list << "'";
}

TEST_F(AnimationSerializationTest, ASpriteNameThatCannotReadBackIsWrittenWithAWarning) {
    Animation animation;
    animation.setName("big ship");
    // The warning does not alter the output: the name is written with its space as it stands.
    EXPECT_EQ(animation.serialize("ALL"), "sprite_name:big ship,sprite_index:0,sprite_slowdown_count:0,");
    EXPECT_EQ(kstest::countMessage(env.readLog(), "Animation::serialize(): Warning! sprite_name 'big ship' holds "
                                                  "',', ':' or whitespace and will not read back as written"),
              1);
}

TEST_F(AnimationSerializationTest, AKnownSpriteComesBackWithItsFrameAndProgress) {
    Animation animation;
    // The name comes last here on purpose. Setting a sprite restarts at frame 0, so applying the
    // keys in text order would lose index 1.
    EXPECT_EQ(animation.deserialize("sprite_slowdown_count:-1,sprite_index:1,sprite_name:blinker,"), 0);
    EXPECT_EQ(animation.getSprite(), resources.getSprite("blinker"));
    EXPECT_EQ(animation.getName(), "blinker");
    // Set after the sprite, which starts at frame 0.
    EXPECT_EQ(animation.getIndex(), 1);
    EXPECT_EQ(animation.getSlowdownCount(), -1);
    // The log shows the order in which the keys are applied, name first, whatever their order in
    // the text.
    EXPECT_TRUE(kstest::logHasInOrder(env.readLog(), {"Animation::deserialize(): sprite_name is 'blinker'",
                                                      "Animation::deserialize(): sprite_index is 1",
                                                      "Animation::deserialize(): sprite_slowdown_count is -1"}));
}

TEST_F(AnimationSerializationTest, AnUnknownSpriteKeepsTheOldOneButTheNameAndCountsAreTaken) {
    Animation animation;
    animation.setSprite(resources.getSprite("blinker"));
    animation.deserialize("sprite_name:ghost,sprite_index:3,sprite_slowdown_count:2,");
    // After a failed lookup name and sprite disagree: getName() gives "ghost" while the old sprite
    // is still the one held.
    EXPECT_EQ(animation.getSprite(), resources.getSprite("blinker"));
    EXPECT_EQ(animation.getName(), "ghost");
    EXPECT_EQ(animation.getIndex(), 3);
    EXPECT_EQ(animation.getSlowdownCount(), 2);
    EXPECT_EQ(kstest::countMessage(env.readLog(), "Animation::Match(): Sprite 'ghost' not found"), 1);
}

TEST_F(AnimationSerializationTest, AbsentKeysLeaveTheAnimationAsItWas) {
    Animation animation;
    animation.setSprite(resources.getSprite("blinker"));
    // An index other than the default 0, so that a reset would be noticed.
    animation.setIndex(1);
    // A key with an empty value counts as absent, an unknown key is ignored, and neither an empty
    // text nor bare separators change anything.
    for (const std::string& text : {std::string("sprite_index:,other:5,"), std::string(""), std::string(":::")}) {
        animation.deserialize(text);
        EXPECT_EQ(animation.getName(), "blinker");
        EXPECT_EQ(animation.getIndex(), 1);
    }
}

} // namespace
