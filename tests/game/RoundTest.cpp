// A round from its start to its end: the score it keeps is the one the
// display and the end screen show, the end screen's banner and score line
// for each way a game ends, the high-score page's mark, and the last game's
// replay on the title screen.
#include "engine/io/InputRecording.h"
#include "engine/io/Replay.h"
#include "game/AddPointsEvent.h"
#include "game/GameOver.h"
#include "game/GameStart.h"
#include "game/LastGameReplay.h"
#include "game/ReplayControls.h"
#include "tests/game/GameTest.h"
#include "tests/support/TextAssertions.h"

#include <string>

using shooter::AddPointsEvent;
using shooter::GameOver;
using shooter::GameStart;
using shooter::LastGameReplay;
using shooter::Player;
using shooter::ReplayControls;
using shooter::RoundResult;

namespace {

using ks::Key;
using Outcome = RoundResult::Outcome;

class RoundTest : public GameTest {
protected:
    GameStart* title() const { return game->find<GameStart>("GameStart"); }
    GameOver* endScreen() const { return game->find<GameOver>("GameOver"); }

    // Steps until the end screen shows, at most limit.
    GameOver* stepUntilTheEnd(int limit) {
        for (int step = 0; step < limit && !endScreen(); ++step)
            game->step();
        return endScreen();
    }
};

TEST_F(RoundTest, TheRecordedBossFallKeepsTheScoreItShowsToTheEnd) {
    ks::InputRecording recording;
    std::string error;
    ASSERT_EQ(recording.load((kstest::sourceDir() / "tests/program/fixtures/replays/boss-fall.replay").string(), error),
              0)
        << error;
    std::string recorded_score;
    for (const ks::RecordedFact& fact : recording.facts)
        if (fact.key == "score")
            recorded_score = fact.value;
    ASSERT_FALSE(recorded_score.empty());
    ks::Replay::getInstance().startPlayback(recording, 0);

    GameOver* p_end = stepUntilTheEnd(recording.steps);
    ASSERT_NE(p_end, nullptr) << "the recorded game never ended";
    ASSERT_TRUE(p_end->getResult().has_value());
    const RoundResult result = *p_end->getResult();
    EXPECT_EQ(result.outcome, Outcome::WON);
    EXPECT_EQ(std::to_string(result.score), recorded_score);
    EXPECT_FALSE(result.kept) << "a played-back game enters no score";
    EXPECT_TRUE(kstest::contains(p_end->scoreLine(), "FINAL SCORE " + recorded_score)) << p_end->scoreLine();
    EXPECT_EQ(p_end->getAnimation().getName(), "youwon");

    // The ship flies and fires on through the end screen: the display must
    // still show the kept score on its last step.
    int shown = 0;
    while (game->countOf("GameOver") > 0) {
        shown = display("Score:")->getValue();
        game->step();
    }
    EXPECT_EQ(shown, result.score);
    EXPECT_TRUE(ks::Replay::getInstance().getDifference().empty()) << ks::Replay::getInstance().getDifference();
}

TEST_F(RoundTest, NothingCountsOnceTheRoundIsOver) {
    Player* player = startGame();
    ASSERT_NE(player, nullptr);
    removeFoes();
    player->setScore(700);
    // As when the boss falls: the ship flies on through the end screen.
    title()->getRound()->end(Outcome::WON);
    ASSERT_NE(endScreen(), nullptr);

    const AddPointsEvent points(100);
    ks::WorldManager::getInstance().onEvent(&points);
    player->takeShot();
    player->hit(true);
    game->tap(Key::X);
    game->step();
    EXPECT_EQ(player->getScore(), 700);
    EXPECT_EQ(player->getLives(), 3);
    EXPECT_EQ(player->getBombs(), 3);
    for (const char* label : {"Score:", "Lives:", "Bombs:"})
        EXPECT_EQ(display(label)->getValue(), std::string(label) == "Score:" ? 700 : 3) << label;
    EXPECT_EQ(endScreen()->getResult()->score, 700);
}

TEST_F(RoundTest, TheEndScreenShowsHowTheGameEndedAndWhereItsScoreStands) {
    struct Row {
        RoundResult result;
        const char* banner;
        const char* line;
    };
    const Row rows[] = {
        {{Outcome::WON, 3050, 2, true, 0}, "youwon", "FINAL SCORE 3050   NUMBER 1 OF THE TEN BEST"},
        {{Outcome::LOST, 1200, 0, true, 9}, "gameover", "FINAL SCORE 1200   NUMBER 10 OF THE TEN BEST"},
        {{Outcome::ENDED, -25, 3, true, -1}, "gameover", "FINAL SCORE -25   (not among the ten best)"},
        {{Outcome::WON, 900, 1, false, -1}, "youwon", "FINAL SCORE 900   (a replay: not entered)"},
    };
    title()->setActive(false);
    for (const Row& row : rows) {
        GameOver* p_end = GameOver::create(row.result);
        ASSERT_NE(p_end, nullptr);
        EXPECT_EQ(p_end->getAnimation().getName(), row.banner);
        EXPECT_EQ(p_end->getTimeToLive(), 60);
        EXPECT_EQ(p_end->scoreLine(), row.line);
        EXPECT_EQ(GameOver::create(row.result), nullptr) << "a second end screen";
        game->step(60);
        ASSERT_EQ(game->countOf("GameOver"), 0);
    }
}

TEST_F(RoundTest, TheHighScorePageMarksTheLatestGamesEntry) {
    auto playTo = [&](int score) {
        Player* p_player = startGame();
        ASSERT_NE(p_player, nullptr);
        removeFoes();
        p_player->setScore(score);
        game->tap(Key::Q);
        game->step(70);
        ASSERT_TRUE(title()->isActive());
    };
    EXPECT_EQ(title()->getHighScores().getLatest(), -1);
    playTo(500);
    playTo(2000);
    EXPECT_EQ(title()->getHighScores().getLatest(), 0);
    playTo(1000);
    EXPECT_EQ(title()->getHighScores().getLatest(), 1);

    // H shows the page and hides it again, as Escape does; P still plays.
    for (Key close : {Key::H, Key::ESCAPE}) {
        game->tap(Key::H);
        game->step();
        EXPECT_TRUE(title()->isShowingScores());
        game->tap(close);
        game->step();
        EXPECT_FALSE(title()->isShowingScores());
    }
    EXPECT_TRUE(title()->isActive());
}

TEST_F(RoundTest, RPlaysTheLastGameBackAndQStopsItBackOnTheTitle) {
    // No game yet: R says so.
    EXPECT_FALSE(LastGameReplay::exists());
    game->tap(Key::R);
    game->step();
    EXPECT_EQ(title()->getNotice(), "no last game to replay yet");
    EXPECT_FALSE(LastGameReplay::isPlaying());

    ASSERT_NE(startGame(), nullptr);
    game->step(30);
    game->tap(Key::Q);
    game->step(70);
    ASSERT_TRUE(title()->isActive());
    ASSERT_TRUE(LastGameReplay::exists());

    game->tap(Key::R);
    game->step();
    ASSERT_TRUE(LastGameReplay::isPlaying());
    // The recorded P starts the recorded game.
    game->step(20);
    ASSERT_FALSE(title()->isActive());
    ASSERT_EQ(game->countOf("Player"), 1);

    // Other keys pressed while it plays change nothing.
    ReplayControls::controlPressed(Key::P);
    EXPECT_TRUE(LastGameReplay::isPlaying());
    ReplayControls::controlPressed(Key::Q);
    EXPECT_FALSE(LastGameReplay::isPlaying());
    game->step();
    EXPECT_TRUE(title()->isActive());
    for (const char* gone : {"Player", "EnemyManager", "ViewObject", "PauseScreen"})
        EXPECT_EQ(game->countOf(gone), 0) << gone;
    EXPECT_TRUE(kstest::contains(env.readLog(), "Playback of the last game stopped."));
}

} // namespace
