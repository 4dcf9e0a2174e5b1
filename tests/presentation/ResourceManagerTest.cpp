// The resource manager's tables: loading under labels, capacity limits,
// lookups, and what start-up and shut-down do to the assets.
#include "engine/presentation/ResourceManager.h"
#include "engine/core/LogManager.h"

#include "tests/support/LogMessages.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ks::ResourceManager;

// Paths start from the source directory, so the tests don't depend on the directory they are run
// from.
std::string fixture(const std::string& name) {
    return (kstest::sourceDir() / "tests/presentation/fixtures" / name).string();
}

// The two sprites differ in colour, white here and green in the next, which lets a test tell which
// of them a label found.
const std::string SPRITE = fixture("sprites/minimal.txt");
const std::string OTHER_SPRITE = fixture("sprites/color-green.txt");
const std::string SOUND = fixture("audio/tone.wav");
const std::string MUSIC = fixture("audio/tone.ogg");
// Given to both the sound and the music loader to make a load fail.
const std::string NOT_AUDIO = fixture("audio/not-audio.wav");

// Only the log is started here. Each test starts the resource manager itself, since some check how
// it behaves before start-up. The manager is a single shared instance, so a test reaches the same
// object through rm as any other user of it.
class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override { kstest::startLog(); }

    // Reads the log again at each call, so a check sees the messages written up to that moment.
    std::string log() const { return env.readLog(); }

    kstest::TestEnvironment env;
    ResourceManager& rm = ResourceManager::getInstance();
};

TEST_F(ResourceManagerTest, RefusesLoadsBeforeStartUp) {
    EXPECT_EQ(rm.loadSprite(SPRITE, "sprite"), -1);
    EXPECT_EQ(rm.loadSound(SOUND, "sound"), -1);
    EXPECT_EQ(rm.loadMusic(MUSIC, "music"), -1);
    // One message for each of the three loaders.
    EXPECT_EQ(kstest::countMessage(log(), "ResourceManager not started!"), 3);
    // The refusal comes early: the "not loaded" message that ends a failed sprite load must not
    // appear.
    EXPECT_EQ(log().find("not loaded"), std::string::npos);
    EXPECT_EQ(rm.getSprite("sprite"), nullptr);
}

TEST_F(ResourceManagerTest, HoldsAThousandSpritesAndNoMore) {
    ASSERT_EQ(rm.startUp(), 0);
    // Set before the thousand loads; the error messages checked below must still be logged at this
    // level.
    ks::LogManager::getInstance().setLogLevel(0);
    for (int i = 0; i < ks::MAX_SPRITES; ++i)
        ASSERT_EQ(rm.loadSprite(SPRITE, "sprite" + std::to_string(i)), 0) << i;
    EXPECT_EQ(rm.loadSprite(SPRITE, "one too many"), -1);
    EXPECT_TRUE(kstest::logHasInOrder(log(), {"RM::loadSprite(): Error! Cannot add more Sprites (max is 1000).",
                                              "RM::loadSprite(): Sprite 'one too many' not loaded."}));
    // Labels count from 0, so this is the thousandth sprite, the last that fits.
    EXPECT_NE(rm.getSprite("sprite999"), nullptr);
    EXPECT_EQ(rm.getSprite("one too many"), nullptr);
}

TEST_F(ResourceManagerTest, HoldsAHundredSoundsAndAFailedLoadTakesNoSlot) {
    ASSERT_EQ(rm.startUp(), 0);
    // The failed load comes first on purpose. If it used up a slot, only 99 of the 100 sounds
    // below would fit and loading "sound99" would fail.
    EXPECT_EQ(rm.loadSound(NOT_AUDIO, "broken"), -1);
    EXPECT_TRUE(
        kstest::logHasInOrder(log(), {"RM::loadSound(): Error! Cannot load sound from file '" + NOT_AUDIO + "'."}));
    for (int i = 0; i < ks::MAX_SOUNDS; ++i)
        ASSERT_EQ(rm.loadSound(SOUND, "sound" + std::to_string(i)), 0) << i;
    EXPECT_EQ(rm.loadSound(SOUND, "one too many"), -1);
    EXPECT_TRUE(kstest::logHasInOrder(log(), {"RM::loadSound(): Sound 'sound99' successfully loaded.",
                                              "RM::loadSound(): Error! Unable to add more sounds (max is 100)."}));
    EXPECT_EQ(rm.getSound("broken"), nullptr);
}

TEST_F(ResourceManagerTest, HoldsFiftyMusicTracksAndNoMore) {
    ASSERT_EQ(rm.startUp(), 0);
    // As with sounds, the failure comes before the filling, so all fifty tracks must still fit
    // after it.
    EXPECT_EQ(rm.loadMusic(NOT_AUDIO, "broken"), -1);
    EXPECT_TRUE(
        kstest::logHasInOrder(log(), {"RM::loadmusic(): Error! Cannot load music from file '" + NOT_AUDIO + "'."}));
    for (int i = 0; i < ks::MAX_MUSICS; ++i)
        ASSERT_EQ(rm.loadMusic(MUSIC, "music" + std::to_string(i)), 0) << i;
    EXPECT_EQ(rm.loadMusic(MUSIC, "one too many"), -1);
    EXPECT_TRUE(kstest::logHasInOrder(log(), {"RM::loadMusic(): Music 'music49' successfully loaded.",
                                              "RM::loadMusic(): Error! Unable to add more musics (max is 50)."}));
}

TEST_F(ResourceManagerTest, MusicNeedsALabelButASoundDoesNot) {
    ASSERT_EQ(rm.startUp(), 0);
    EXPECT_EQ(rm.loadMusic(MUSIC, ""), -1);
    EXPECT_TRUE(kstest::logHasInOrder(log(), {"RM::loadMusic(): Error! Must provide label for music."}));
    EXPECT_EQ(rm.getMusic(""), nullptr);

    ASSERT_EQ(rm.loadSound(SOUND, ""), 0);
    ks::Sound* sound = rm.getSound("");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getLabel(), "");
}

TEST_F(ResourceManagerTest, ALabelFindsTheFirstAssetLoadedUnderIt) {
    ASSERT_EQ(rm.startUp(), 0);
    ASSERT_EQ(rm.loadSprite(SPRITE, "twice"), 0);
    // A label already in use is no error: the second load succeeds too, but lookups keep giving
    // the first.
    ASSERT_EQ(rm.loadSprite(OTHER_SPRITE, "twice"), 0);

    ks::Sprite* sprite = rm.getSprite("twice");
    ASSERT_NE(sprite, nullptr);
    // White is the colour of the first sprite loaded; the second would give green.
    EXPECT_EQ(sprite->getColor(), ks::WHITE);
    EXPECT_TRUE(kstest::logHasInOrder(log(), {"RM::getSprite(): Looking for sprite 'twice'."}));
    EXPECT_EQ(rm.getSprite("Twice"), nullptr) << "labels are case-sensitive";
}

TEST_F(ResourceManagerTest, VolumesReachWhatIsLoadedBeforeAndAfterAndANewRunStartsAtFullVolume) {
    ASSERT_EQ(rm.startUp(), 0);
    ASSERT_EQ(rm.loadSound(SOUND, "before"), 0);
    ASSERT_EQ(rm.loadMusic(MUSIC, "before"), 0);
    // Set between the loads, so "before" must be changed in place while "after" must take the
    // volume as it is loaded.
    rm.setSoundVolume(0.4f);
    rm.setMusicVolume(1.5f);
    ASSERT_EQ(rm.loadSound(SOUND, "after"), 0);
    ASSERT_EQ(rm.loadMusic(MUSIC, "after"), 0);
    for (const char* label : {"before", "after"}) {
        EXPECT_FLOAT_EQ(rm.getSound(label)->getVolume(), 0.4f) << label;
        EXPECT_FLOAT_EQ(rm.getMusic(label)->getVolume(), 1.0f) << label << ": more than 1 is 1";
    }
    // The sound volume is now 0, which makes the return to 1 after the restart below visible.
    rm.setSoundVolume(-1.0f);
    EXPECT_FLOAT_EQ(rm.getSound("before")->getVolume(), 0.0f) << "less than 0 is 0";

    rm.shutDown();
    ASSERT_EQ(rm.startUp(), 0);
    ASSERT_EQ(rm.loadSound(SOUND, "again"), 0);
    EXPECT_FLOAT_EQ(rm.getSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(rm.getSound("again")->getVolume(), 1.0f) << "the slot kept the last run's volume";
    rm.shutDown();
}

TEST_F(ResourceManagerTest, UnknownLabelsGiveNullWithAWarning) {
    // The manager isn't started in this test: unlike loads, lookups before start-up only warn that
    // the label is not found.
    EXPECT_EQ(rm.getSprite("ghost"), nullptr);
    EXPECT_EQ(rm.getSound("ghost"), nullptr);
    EXPECT_EQ(rm.getMusic("ghost"), nullptr);
    EXPECT_TRUE(kstest::logHasInOrder(log(), {"RM::getSprite(): Warning! Sprite 'ghost' not found.",
                                              "RM::getSound(): Warning! Sound 'ghost' not found.",
                                              "RM::getMusic(): Warning! Music 'ghost' not found."}));
}

TEST_F(ResourceManagerTest, MissingSpriteFileIsNotLoaded) {
    ASSERT_EQ(rm.startUp(), 0);
    const std::string missing = fixture("sprites/no-such-sprite.txt");
    EXPECT_EQ(rm.loadSprite(missing, "ghost"), -1);
    // The log gives the attempt, then the cause, then the outcome, and they are matched in that
    // order.
    EXPECT_TRUE(kstest::logHasInOrder(log(), {"RM::loadSprite(): Loading sprite '" + missing + "'.",
                                              "RM::loadSprite(): Error! Cannot open file '" + missing + "'.",
                                              "RM::loadSprite(): Sprite 'ghost' not loaded."}));
}

TEST_F(ResourceManagerTest, ShutDownReleasesSpritesAndStopsMusic) {
    ASSERT_EQ(rm.startUp(), 0);
    ASSERT_EQ(rm.loadSprite(SPRITE, "sprite"), 0);
    ASSERT_EQ(rm.loadMusic(MUSIC, "first"), 0);
    ASSERT_EQ(rm.loadMusic(MUSIC, "second"), 0);
    // Only the first of the two tracks is played, so the count of two stops below shows that the
    // silent one is stopped as well.
    rm.getMusic("first")->play(true);

    rm.shutDown();

    EXPECT_FALSE(rm.isStarted());
    EXPECT_EQ(rm.getSprite("sprite"), nullptr);
    // Every loaded track is stopped, playing or not.
    EXPECT_EQ(kstest::countMessage(log(), "Music::stop(): Stopping music."), 2);
    EXPECT_TRUE(kstest::logHasInOrder(log(), {"RM::shutDown(): successfully stopped."}));

    // A new start-up begins with empty tables.
    ASSERT_EQ(rm.startUp(), 0);
    EXPECT_EQ(rm.getMusic("first"), nullptr);
    // The label used before shut-down is loaded again with the other sprite. Since the first asset
    // under a label wins, a leftover entry would answer with white instead of green.
    ASSERT_EQ(rm.loadSprite(OTHER_SPRITE, "sprite"), 0);
    EXPECT_EQ(rm.getSprite("sprite")->getColor(), ks::GREEN);
}

TEST_F(ResourceManagerTest, SecondStartUpOnlyWarns) {
    ASSERT_EQ(rm.startUp(), 0);
    ASSERT_EQ(rm.loadSprite(SPRITE, "kept"), 0);
    // Starting twice reports success and keeps the tables, so "kept" is still found; only a
    // shut-down in between empties them.
    EXPECT_EQ(rm.startUp(), 0);
    EXPECT_TRUE(kstest::logHasInOrder(log(), {"RM::startUp(): Already started."}));
    EXPECT_NE(rm.getSprite("kept"), nullptr);
}

} // namespace
