// The difficulty chosen on the title screen: what each level changes, the
// practice round at the boss, each level's own high scores, and the last
// game's replay played back on the level it was played on.
#include "game/Boss.h"
#include "game/Enemy.h"
#include "game/GameOver.h"
#include "game/GameStart.h"
#include "game/LastGameReplay.h"
#include "tests/game/FoeTest.h"
#include "tests/game/ScriptedRandom.h"
#include "tests/support/TextAssertions.h"

#include <filesystem>

using shooter::Boss;
using shooter::Difficulty;
using shooter::DifficultyRules;
using shooter::Enemy;
using shooter::GameOver;
using shooter::GameStart;
using shooter::HighScoreFile;
using shooter::HighScoreTable;
using shooter::LastGameReplay;
using shooter::nameOf;
using shooter::Player;
using shooter::rulesOf;

namespace {

using ks::Key;

class DifficultyTest : public FoeTest {
protected:
    GameStart* title() const { return game->find<GameStart>("GameStart"); }

    // Picks the level on the title screen with Left and Right.
    void choose(Difficulty level) {
        for (int i = 0; i < 2 + static_cast<int>(level); ++i) {
            game->tap(i < 2 ? Key::LEFTARROW : Key::RIGHTARROW);
            game->step();
        }
        ASSERT_EQ(title()->getDifficulty(), level);
    }

    // The steps until an enemy of the rules fires, and its first shot's speed.
    std::pair<int, float> firstShot(const DifficultyRules& rules) {
        ScriptedRandom always(32767);
        auto* p_enemy = new Enemy(rules);
        p_enemy->setPosition(ks::Vector(40, 8));
        forgetSeen();
        for (int step = 1; step <= 100; ++step) {
            game->step();
            const std::vector<ks::Object*> shots = newOfType("Bullet");
            if (!shots.empty()) {
                const float speed = shots[0]->getSpeed();
                delete p_enemy;
                return {step, speed};
            }
        }
        delete p_enemy;
        return {-1, 0.0f};
    }
};

TEST_F(DifficultyTest, EachLevelSetsTheFireTheShotSpeedsTheBossAndTheShips) {
    struct Row {
        Difficulty level;
        int first_shot_step;
        float fan_speed;
        int boss_health;
        int lives;
    };
    // Normal is the game as it always was: a shot after 30 steps, a fan at
    // 0.2 cells a step, a boss of 50000, three spare ships.
    const Row rows[] = {
        {Difficulty::EASY, 61, 0.14f, 20000, 5},
        {Difficulty::NORMAL, 31, 0.2f, 50000, 3},
        {Difficulty::HARD, 19, 0.27f, 80000, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(nameOf(row.level));
        const auto [step, speed] = firstShot(rulesOf(row.level));
        EXPECT_EQ(step, row.first_shot_step);
        EXPECT_FLOAT_EQ(speed, row.fan_speed);

        // A practice round: the boss at once, with the level's health.
        choose(row.level);
        game->tap(Key::B);
        game->step(2);
        const Boss* p_boss = game->find<Boss>("Boss");
        ASSERT_NE(p_boss, nullptr);
        EXPECT_EQ(p_boss->getHealth(), row.boss_health);
        EXPECT_EQ(display("Boss:")->getValue(), row.boss_health);
        EXPECT_EQ(game->find<Player>("Player")->getLives(), row.lives);
        EXPECT_EQ(display("Lives:")->getValue(), row.lives);
        game->tap(Key::Q);
        game->step(70);
        ASSERT_TRUE(title()->isActive());
    }
}

TEST_F(DifficultyTest, PracticeStartsAtTheBossAndEntersNoScore) {
    game->tap(Key::B);
    game->step();
    EXPECT_EQ(game->countOf("Enemy"), 0);
    game->step();
    EXPECT_EQ(game->countOf("Boss"), 1);
    game->find<Player>("Player")->setScore(900);
    game->tap(Key::Q);
    game->step();
    const GameOver* p_end = game->find<GameOver>("GameOver");
    ASSERT_NE(p_end, nullptr);
    EXPECT_TRUE(p_end->getResult()->practice);
    EXPECT_FALSE(p_end->getResult()->kept);
    EXPECT_EQ(p_end->scoreLine(), "FINAL SCORE 900   (practice: not entered)");
    game->step(70);
    EXPECT_TRUE(title()->getHighScores().getTable().isEmpty());
    EXPECT_FALSE(std::filesystem::exists(env.scoresPath()));
}

TEST_F(DifficultyTest, EachLevelKeepsItsOwnTableBesideNormals) {
    const std::filesystem::path normal = env.scoresPath();
    const std::filesystem::path hard =
        normal.parent_path() / (normal.stem().string() + "-hard" + normal.extension().string());
    choose(Difficulty::HARD);
    startGame()->setScore(1500);
    game->tap(Key::Q);
    game->step(70);
    EXPECT_EQ(title()->getHighScores().getTable().entries().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(hard));
    EXPECT_FALSE(std::filesystem::exists(normal));

    choose(Difficulty::NORMAL);
    EXPECT_TRUE(title()->getHighScores().getTable().isEmpty());
    startGame()->setScore(700);
    game->tap(Key::Q);
    game->step(70);
    HighScoreTable saved;
    ASSERT_EQ(HighScoreFile(normal.string()).load(saved), 0);
    ASSERT_EQ(saved.entries().size(), 1u);
    EXPECT_EQ(saved.entries()[0].score, 700);
}

TEST_F(DifficultyTest, TheLastGamePlaysBackOnItsLevelWhateverTheTitleShows) {
    // The second game's recording starts on a title already set to Hard.
    choose(Difficulty::HARD);
    for (int games = 0; games < 2; ++games) {
        ASSERT_NE(startGame(), nullptr);
        game->step(40);
        game->tap(Key::Q);
        game->step(70);
    }
    choose(Difficulty::EASY);

    game->tap(Key::R);
    game->step();
    ASSERT_TRUE(LastGameReplay::isPlaying());
    EXPECT_EQ(title()->getDifficulty(), Difficulty::HARD);
    for (int step = 0; step < 200 && game->countOf("GameOver") == 0; ++step)
        game->step();
    ASSERT_EQ(game->countOf("GameOver"), 1) << "the recorded game did not end as it did";
    EXPECT_EQ(game->find<GameOver>("GameOver")->getResult()->lives, rulesOf(Difficulty::HARD).lives);
}

} // namespace
