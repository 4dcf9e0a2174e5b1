// The options screen from the title: what it sets applies at once, is kept
// whole in the player's data folder beside the scores, and is read back and
// applied when the game starts again; a file that holds anything but options
// is ignored with a log line.
#include "engine/io/EventKeyboard.h"
#include "engine/io/InputManager.h"
#include "engine/io/Replay.h"
#include "engine/presentation/ResourceManager.h"
#include "game/ActionKeys.h"
#include "game/GameStart.h"
#include "game/LastGameReplay.h"
#include "game/OptionsFile.h"
#include "game/OptionsScreen.h"
#include "game/PlayerOptions.h"
#include "tests/game/GameTest.h"
#include "tests/support/LogMessages.h"
#include "tests/support/TextAssertions.h"

#include <algorithm>
#include <filesystem>

using shooter::GameStart;
using shooter::keysOf;
using shooter::LastGameReplay;
using shooter::OptionsScreen;
using shooter::PlayerOptions;

namespace {

using ks::Key;

class OptionsTest : public GameTest {
protected:
    std::filesystem::path optionsPath() const { return env.dir() / "options.txt"; }
    GameStart* title() const { return game->find<GameStart>("GameStart"); }
    OptionsScreen* screen() const { return game->find<OptionsScreen>("OptionsScreen"); }

    void press(Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            game->tap(key);
            game->step();
        }
    }

    // Holds the key for a few steps in a game; the ship's shots in flight.
    int shotsWhileHeld(Key key) {
        game->keyDown(key);
        game->step(4);
        const int shots = game->countOf("HeroBullet");
        game->keyUp(key);
        game->step(30);
        return shots;
    }
};

TEST_F(OptionsTest, WhatThePlayerSetsIsKeptAndAppliedOnTheNextRun) {
    press(Key::M);
    ASSERT_NE(screen(), nullptr);
    EXPECT_FALSE(title()->isActive());

    press(Key::LEFTARROW, 3); // music 70%
    press(Key::DOWNARROW);
    press(Key::LEFTARROW); // sound 90%
    EXPECT_FLOAT_EQ(ks::ResourceManager::getInstance().getMusicVolume(), 0.7f) << "a change applies at once";
    press(Key::DOWNARROW, 6); // to the fire key's row
    press(Key::RETURN);
    ASSERT_TRUE(screen()->isWaitingForKey());
    press(Key::C);
    EXPECT_FALSE(screen()->isWaitingForKey());
    EXPECT_EQ(keysOf("fire"), "C");

    press(Key::P); // closes the screen, and on the title would start a game
    EXPECT_EQ(game->countOf("OptionsScreen"), 0);
    EXPECT_TRUE(title()->isActive());
    EXPECT_EQ(game->countOf("Player"), 0) << "the key that closed the screen started a game";
    EXPECT_EQ(kstest::readFile(optionsPath()),
              "music_volume:70,\nsound_volume:90,\nmute:false,\naction_fire:C|PAD_BUTTON0,\n");
    EXPECT_FALSE(std::filesystem::exists(optionsPath().string() + ".tmp"));

    game.reset();
    game = std::make_unique<kstest::GameDriver>(env, dataFolder());
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    EXPECT_FLOAT_EQ(resources.getMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(resources.getSoundVolume(), 0.9f);
    EXPECT_EQ(keysOf("fire"), "C");

    ASSERT_NE(startGame(), nullptr);
    removeFoes();
    EXPECT_EQ(shotsWhileHeld(Key::Z), 0) << "Z no longer fires";
    EXPECT_GT(shotsWhileHeld(Key::C), 0) << "the remapped key fires";
}

TEST_F(OptionsTest, MuteSilencesBothAndEscapeKeepsAKeyAndResetGivesTheGamesKeysBack) {
    press(Key::M);
    press(Key::DOWNARROW, 2);
    press(Key::RIGHTARROW);
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    EXPECT_FLOAT_EQ(resources.getMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(resources.getSoundVolume(), 0.0f);

    press(Key::DOWNARROW, 6); // the bomb key's row
    press(Key::RETURN);
    press(Key::ESCAPE);
    EXPECT_EQ(keysOf("bomb"), "X or .");
    EXPECT_EQ(game->countOf("OptionsScreen"), 1) << "the Escape that kept the key closed the screen";

    press(Key::RETURN);
    press(Key::Z); // fire's key: fire lets go of it
    EXPECT_EQ(keysOf("bomb"), "Z");
    EXPECT_EQ(keysOf("fire"), ",");

    press(Key::UPARROW, 9); // round the top to the last row
    ASSERT_EQ(screen()->getSelectedRow(), 12);
    press(Key::RETURN);
    EXPECT_EQ(keysOf("bomb"), "X or .");
    EXPECT_EQ(keysOf("fire"), "Z or ,");
    press(Key::ESCAPE);
    EXPECT_EQ(game->countOf("OptionsScreen"), 0);
    EXPECT_EQ(kstest::readFile(optionsPath()), "music_volume:100,\nsound_volume:100,\nmute:true,\n");
}

TEST_F(OptionsTest, AHeldKeyClosesTheScreenWhenLetGoAndTheLastGameStillPlaysBack) {
    press(Key::M);
    game->keyDown(Key::P);
    game->step(3);
    EXPECT_EQ(game->countOf("OptionsScreen"), 1) << "closed before P was let go";
    game->keyUp(Key::P);
    game->step();
    EXPECT_EQ(game->countOf("OptionsScreen"), 0);
    game->step(3);
    EXPECT_EQ(game->countOf("Player"), 0) << "the held P started a game";

    ASSERT_NE(startGame(), nullptr);
    game->tap(Key::Q);
    game->step(70);
    ASSERT_TRUE(title()->isActive());
    press(Key::R);
    EXPECT_TRUE(LastGameReplay::isPlaying()) << "the last game's recording is broken: " << env.readLog();
}

TEST_F(OptionsTest, TheLastGameRecordedUnderRemappedKeysPlaysBackWithThemAfterTheKeysChangeBack) {
    press(Key::M);
    press(Key::DOWNARROW, 7); // the fire key's row
    press(Key::RETURN);
    press(Key::C);
    press(Key::ESCAPE);
    ASSERT_EQ(keysOf("fire"), "C");
    // A game with C held for 200 steps, its keys handed in as each step reads
    // its input, as the window hands them in: the last game's recording holds
    // them at the steps that acted on them.
    int step = 0;
    ks::InputManager& input = ks::InputManager::getInstance();
    input.setInputSource([&step, &input] {
        const auto key = [&input](Key code, ks::KeyboardAction action) {
            ks::EventKeyboard event;
            event.setKey(code);
            event.setKeyboardAction(action);
            input.deliver(event);
        };
        ++step;
        if (step == 1 || step == 240) // P starts the game, Q ends it
            key(step == 1 ? Key::P : Key::Q, ks::KEY_PRESSED);
        if (step >= 20 && step < 220)
            key(Key::C, step == 20 ? ks::KEY_PRESSED : ks::KEY_DOWN);
        if (step == 220)
            key(Key::C, ks::KEY_RELEASED);
    });
    game->step(320);
    input.setInputSource({});
    ASSERT_TRUE(title()->isActive());
    const std::string recording = kstest::readFile(LastGameReplay::fileName());
    EXPECT_TRUE(kstest::contains(recording, "\nf 0 action_fire C|PAD_BUTTON0\n")) << recording;

    press(Key::M);
    press(Key::UPARROW); // round the top to the last row: every key as the game's own
    press(Key::RETURN);
    press(Key::ESCAPE);
    ASSERT_EQ(keysOf("fire"), "Z or ,");
    press(Key::R);
    ASSERT_TRUE(LastGameReplay::isPlaying());
    int most_shots = 0;
    for (int played = 0; played < 1000 && LastGameReplay::isPlaying(); ++played) {
        game->step();
        most_shots = std::max(most_shots, game->countOf("HeroBullet"));
    }
    EXPECT_GT(most_shots, 0) << "the recorded C did not fire in the playback";
    // The keys, the score and the lives as recorded. (The world's checksum
    // counts the objects made since the program started, of which a
    // playback in the same run has made more: --verify checks it.)
    EXPECT_GE(ks::Replay::getInstance().getMatchedFacts(), 3) << ks::Replay::getInstance().getDifference();
    game->step(70);
    ASSERT_TRUE(title()->isActive());
    EXPECT_EQ(keysOf("fire"), "Z or ,") << "the player's keys after the playback";
}

TEST_F(OptionsTest, TextThatIsNotOptionsIsRefusedWhole) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"music_volume:101,", "music_volume '101' is no volume from 0 to 100"},
        {"sound_volume:loud,", "sound_volume 'loud' is no volume from 0 to 100"},
        {"music_volume:-5,", "music_volume '-5' is no volume from 0 to 100"},
        {"mute:maybe,", "mute 'maybe' is neither true nor false"},
        {"volume:30,", "no option is named 'volume'"},
        {"action_fier:C,", "the game has no action 'fier'"},
        {"music_volume:20,\naction_fire:C|Q9,", "action_fire: no control is named 'Q9'"},
    };
    for (const Case& c : cases) {
        PlayerOptions options;
        options.setMusicVolume(50);
        std::string error;
        EXPECT_EQ(options.parse(c.text, error), -1) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
        EXPECT_EQ(options.getMusicVolume(), 50) << c.text << ": the options changed";
        EXPECT_TRUE(options.getBindings().empty()) << c.text;
    }
}

class SettingsBoundOptionsTest : public OptionsTest {
protected:
    void SetUp() override {
        game = std::make_unique<kstest::GameDriver>(env, dataFolder(), kstest::GameDriver::Display::Headless,
                                                    "action_fire:V,\n");
    }
};

TEST_F(SettingsBoundOptionsTest, AKeyThatKsConfigSetsTakesNoKeyHereAndTheScreenSaysWhy) {
    press(Key::M);
    press(Key::DOWNARROW, 7); // the fire key's row
    press(Key::RETURN);
    EXPECT_FALSE(screen()->isWaitingForKey());
    EXPECT_EQ(screen()->getNotice(), "Fire is set by action_fire in ks-config.txt: change it there");
    press(Key::C);
    EXPECT_EQ(keysOf("fire"), "V");

    press(Key::DOWNARROW); // bomb's row, which the file leaves alone
    EXPECT_EQ(screen()->getNotice(), "");
    press(Key::RETURN);
    EXPECT_TRUE(screen()->isWaitingForKey());
    press(Key::C);
    EXPECT_EQ(keysOf("bomb"), "C");
    press(Key::ESCAPE);
    EXPECT_EQ(kstest::readFile(optionsPath()),
              "music_volume:100,\nsound_volume:100,\nmute:false,\naction_bomb:C|PAD_BUTTON1,\n");
}

class BrokenOptionsTest : public OptionsTest {
protected:
    void SetUp() override {
        kstest::writeFile(optionsPath(), "music_volume:30,\naction_fire:C|Q9,\n");
        OptionsTest::SetUp();
    }
};

TEST_F(BrokenOptionsTest, IsIgnoredWithALogLineAndTheDefaultsApply) {
    EXPECT_EQ(kstest::countMessage(env.readLog(), "OptionsFile::load(): Error! '" + optionsPath().string() +
                                                      "' is ignored (action_fire: no control is named 'Q9'); the "
                                                      "default options apply."),
              1)
        << env.readLog();
    EXPECT_FLOAT_EQ(ks::ResourceManager::getInstance().getMusicVolume(), 1.0f);
    EXPECT_EQ(keysOf("fire"), "Z or ,");
    EXPECT_EQ(kstest::readFile(optionsPath()), "music_volume:30,\naction_fire:C|Q9,\n") << "rewritten unasked";
}

} // namespace
