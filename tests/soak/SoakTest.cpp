// A long run of the real game: a bot presses keys at random for 100000 steps
// of the game loop (no frame pacing, fixed seeds), so that games start, are
// lost or quit, and start again many times. It fails on any crash or
// sanitizer report (the test command runs it under AddressSanitizer and
// UndefinedBehaviorSanitizer) and when the resident memory of the last tenth
// of the run rises more than 5 % above the memory in the middle tenth (the
// highest sample of each, since the allocators' caches make single samples
// wander): a game left running must not grow.
#include "engine/core/AddressSanitizer.h"
#include "engine/io/EventKeyboard.h"
#include "game/GameObjectTypes.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

using shooter::BOSS_TYPE;
using shooter::PLAYER_TYPE;

// Under AddressSanitizer freed memory waits in a quarantine before it is
// reused; a small one fills early, so the resident memory of the middle and
// the end of the run compare what the game holds, not what the quarantine
// holds.
#if KS_ADDRESS_SANITIZER
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
#endif

namespace {

constexpr int STEPS = 100000;
constexpr int SAMPLE_EVERY = 1000;
constexpr double ALLOWED_GROWTH = 1.05;

// The process's resident memory in kilobytes.
long residentKilobytes() {
    long pages_total = 0;
    long pages_resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages_total >> pages_resident;
    return pages_resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Presses keys at random, as a restless player would: the arrows, Shift
// and Z are held and let go, P and X are tapped. Q is tapped only during a
// game: on the title screen it ends the program, which would end the run.
class RandomPlayer {
public:
    explicit RandomPlayer(unsigned seed) : m_random(seed) {}

    void play(kstest::GameDriver& game, bool in_game) {
        using ks::Key;
        for (Key key : {Key::UPARROW, Key::DOWNARROW, Key::LEFTARROW, Key::RIGHTARROW, Key::LEFTSHIFT, Key::Z})
            if (chance(20)) {
                if (isHeld(key))
                    game.keyUp(key);
                else
                    game.keyDown(key);
                toggle(key);
            }
        if (chance(40))
            game.tap(Key::P);
        if (chance(150))
            game.tap(Key::X);
        if (in_game && chance(4000)) {
            game.tap(Key::Q);
            m_quit_taps++;
        }
    }

    int quitTaps() const { return m_quit_taps; }

private:
    // True once in n.
    bool chance(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random) == 0; }
    bool isHeld(ks::Key key) const { return std::find(m_held.begin(), m_held.end(), key) != m_held.end(); }
    void toggle(ks::Key key) {
        if (isHeld(key))
            m_held.erase(std::find(m_held.begin(), m_held.end(), key));
        else
            m_held.push_back(key);
    }

    std::mt19937 m_random;
    std::vector<ks::Key> m_held;
    int m_quit_taps = 0;
};

TEST(SoakTest, HundredThousandStepsOfRandomPlayStayWithinTheirMemory) {
    kstest::TestEnvironment env;
    kstest::GameDriver game(env);
    RandomPlayer bot(20261215);

    int peak_objects = 0;
    int games_started = 0;
    int games_ended = 0;
    int boss_fights = 0;
    bool in_game = false;
    bool boss_present = false;
    long middle_kilobytes = 0;
    long last_tenth_peak_kilobytes = 0;
    std::printf("%8s %8s %8s %10s\n", "step", "objects", "games", "RSS (KiB)");
    for (int step = 1; step <= STEPS; ++step) {
        bot.play(game, in_game);
        game.step();

        const int objects = ks::WorldManager::getInstance().getAllObjects(true).getCount();
        peak_objects = std::max(peak_objects, objects);
        const bool playing = game.countOf(PLAYER_TYPE) > 0;
        games_started += playing && !in_game;
        games_ended += in_game && !playing;
        in_game = playing;
        const bool boss = game.countOf(BOSS_TYPE) > 0;
        boss_fights += boss && !boss_present;
        boss_present = boss;

        if (step % SAMPLE_EVERY != 0)
            continue;
        const long kilobytes = residentKilobytes();
        if (step > STEPS / 2 - STEPS / 20 && step <= STEPS / 2 + STEPS / 20)
            middle_kilobytes = std::max(middle_kilobytes, kilobytes);
        if (step > STEPS - STEPS / 10)
            last_tenth_peak_kilobytes = std::max(last_tenth_peak_kilobytes, kilobytes);
        if (step % (10 * SAMPLE_EVERY) == 0)
            std::printf("%8d %8d %8d %10ld\n", step, objects, games_started, kilobytes);
    }
    std::printf(
        "Peak objects: %d; games started %d, ended %d (%d quit with Q, the rest lost); the boss came %d times\n",
        peak_objects, games_started, games_ended, bot.quitTaps(), boss_fights);
    std::printf("Resident memory: at most %ld KiB in the middle tenth, at most %ld KiB in the last tenth\n",
                middle_kilobytes, last_tenth_peak_kilobytes);

    EXPECT_GE(games_started, 10) << "the bot did not get many games going";
    EXPECT_GT(games_ended - bot.quitTaps(), 0) << "no game was lost";
    EXPECT_GT(boss_fights, 0) << "no game lasted until the boss";
    EXPECT_LE(static_cast<double>(last_tenth_peak_kilobytes), ALLOWED_GROWTH * static_cast<double>(middle_kilobytes))
        << "memory grew in the last tenth of the run";
}

} // namespace
