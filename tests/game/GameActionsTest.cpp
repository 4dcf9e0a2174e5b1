// The game's controls as the settings file binds them: an action bound
// elsewhere answers to its new controls only, and one bound to none does
// nothing at all.
#include "tests/game/GameTest.h"

using shooter::Player;

namespace {

using ks::Key;

class RemappedControlsTest : public GameTest {
protected:
    void SetUp() override {
        game = std::make_unique<kstest::GameDriver>(env, dataFolder(), kstest::GameDriver::Display::Headless,
                                                    "action_fire:C,\naction_bomb:none,\naction_left:J|PAD_X-,\n");
        player = startGame();
        ASSERT_NE(player, nullptr);
        removeFoes();
    }

    // Holds the key for a few steps; the hero's shots in flight then.
    int holdAndCountShots(Key key) {
        game->keyDown(key);
        game->step(4);
        const int shots = game->countOf("HeroBullet");
        game->keyUp(key);
        game->step();
        return shots;
    }

    Player* player = nullptr;
};

TEST_F(RemappedControlsTest, TheShipAnswersToTheSettingsControlsOnly) {
    const ks::Vector start = player->getPosition();
    for (Key key : {Key::Z, Key::COMMA, Key::LEFTARROW, Key::A})
        EXPECT_EQ(holdAndCountShots(key), 0) << static_cast<int>(key) << " fired";
    EXPECT_EQ(player->getPosition(), start) << "the arrow and A no longer go left";
    game->tap(Key::X);
    game->step();
    EXPECT_EQ(player->getBombs(), 3) << "no key bombs";

    EXPECT_GT(holdAndCountShots(Key::C), 0);
    holdAndCountShots(Key::J);
    EXPECT_LT(player->getPosition().getX(), start.getX());
}

} // namespace
