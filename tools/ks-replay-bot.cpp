// Records a replay of the game played by a simple bot, headless and as fast
// as the machine allows: the golden replays that the tests verify are made
// with it (scripts/record-golden-replays.sh).
//
//   ks-replay-bot [--bombs] [--focus] [--still] [--level easy|hard] [--max-steps N] FILE
//
// Run it from the game's data folder. The bot chooses the difficulty with
// Left or Right (Normal unless told), presses P on the title screen, plays
// until the game ends (the ship lost or the boss fallen),
// waits for the title screen and presses Q. --still keeps the ship where it
// starts (it still fires), so the game is soon lost; --bombs lets it bomb
// shots it cannot dodge. A game still going after N steps (default 20000)
// is ended with Q. It prints how the game ended and exits 0 once the replay
// is written.

#include "engine/app/GameManager.h"
#include "engine/app/GameSetUp.h"
#include "engine/app/UnpacedLoopTimer.h"
#include "engine/core/LogManager.h"
#include "engine/io/InputManager.h"
#include "engine/io/Replay.h"
#include "game/Boss.h"
#include "game/GameObjectTypes.h"
#include "game/GameOver.h"
#include "tools/support/GameBot.h"
#include "tools/support/ToolEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using shooter::Boss;
using shooter::BOSS_TYPE;
using shooter::GAME_OVER_TYPE;
using shooter::GAME_START_TYPE;
using shooter::GameOver;
using shooter::Player;
using shooter::PLAYER_TYPE;
using shooter::RoundResult;

namespace {

// The keyboard as the bot holds it: presses and releases since the last
// step, then a held event for every key still down, as the window reports
// them.
class BotKeyboard {
public:
    void keyDown(ks::Key key) {
        if (!isHeld(key)) {
            m_held.push_back(key);
            m_pending.push_back({key, ks::KEY_PRESSED});
        }
    }
    void keyUp(ks::Key key) {
        if (!isHeld(key))
            return;
        std::erase(m_held, key);
        m_pending.push_back({key, ks::KEY_RELEASED});
    }
    void tap(ks::Key key) {
        m_pending.push_back({key, ks::KEY_PRESSED});
        m_pending.push_back({key, ks::KEY_RELEASED});
    }
    // Hands this step's keyboard to the game.
    void deliver() {
        ks::InputManager& input = ks::InputManager::getInstance();
        for (const auto& [key, action] : m_pending)
            input.deliver(event(key, action));
        m_pending.clear();
        for (ks::Key key : m_held)
            input.deliver(event(key, ks::KEY_DOWN));
    }

private:
    struct Change {
        ks::Key key;
        ks::KeyboardAction action;
    };

    bool isHeld(ks::Key key) const { return std::find(m_held.begin(), m_held.end(), key) != m_held.end(); }
    static ks::EventKeyboard event(ks::Key key, ks::KeyboardAction action) {
        ks::EventKeyboard keyboard;
        keyboard.setKey(key);
        keyboard.setKeyboardAction(action);
        return keyboard;
    }

    std::vector<ks::Key> m_held;
    std::vector<Change> m_pending;
};

struct Options {
    // The title's key that picks the level; none for Normal.
    ks::Key level_key = ks::Key::UNDEFINED_KEY;
    bool bombs = false;
    bool still = false;
    bool focus = false;
    int max_steps = 20000;
    std::string file;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--bombs")
            options.bombs = true;
        else if (argument == "--focus")
            options.focus = true;
        else if (argument == "--still")
            options.still = true;
        else if (argument == "--level" && i + 1 < argc) {
            const std::string level = argv[++i];
            if (level != "easy" && level != "hard")
                return false;
            options.level_key = level == "easy" ? ks::Key::LEFTARROW : ks::Key::RIGHTARROW;
        } else if (argument == "--max-steps" && i + 1 < argc)
            options.max_steps = std::atoi(argv[++i]);
        else if (options.file.empty() && argument[0] != '-')
            options.file = argument;
        else
            return false;
    }
    return !options.file.empty() && options.max_steps > 0;
}

ks::Object* first(const std::string& type) {
    const ks::ObjectList objects = ks::WorldManager::getInstance().objectsOfType(type);
    return objects.isEmpty() ? nullptr : ks::ObjectListIterator(&objects).currentObject();
}

// The bot's part of each step, at the point where a window's input is read.
class Session {
public:
    explicit Session(const Options& options) : m_options(options), m_bot(m_keyboard) {
        m_bot.setBombing(options.bombs);
        m_bot.setFocusing(options.focus);
    }

    void step() {
        const int step = ks::GameManager::getInstance().getStepCount();
        const auto* p_player = dynamic_cast<const Player*>(first(PLAYER_TYPE));
        if (p_player && !m_options.still)
            m_bot.decide(*p_player);
        if (p_player) {
            m_score = p_player->getScore();
            if (m_lives >= 0 && p_player->getLives() < m_lives && !m_boss_step)
                m_lost_before_boss += m_lives - p_player->getLives();
            m_lives = p_player->getLives();
        }
        if (!m_boss_step && first(BOSS_TYPE))
            m_boss_step = step;
        if (const auto* p_boss = dynamic_cast<const Boss*>(first(BOSS_TYPE)))
            m_boss_health = p_boss->getHealth();
        m_won |= wonShown();
        const ks::Object* p_title = first(GAME_START_TYPE);
        const bool on_title = p_title && p_title->isActive();
        if (on_title && step == 5 && m_options.level_key != ks::Key::UNDEFINED_KEY)
            m_keyboard.tap(m_options.level_key);
        if (on_title && step == 10)
            m_keyboard.tap(ks::Key::P);
        if (!on_title && step > 10)
            m_played = true;
        if (on_title && m_played)
            quit();
        if (step == m_options.max_steps)
            m_keyboard.tap(ks::Key::Q);
        m_keyboard.deliver();
    }

    void report(int steps) const {
        std::printf("%d steps: %s with a score of %d and %d lives left\n", steps,
                    m_won ? "the boss fell" : "the game ended", m_score, m_lives);
        if (m_boss_step)
            std::printf("the boss came on step %d (%.0f s), with %d ships lost before it; its health at the end: %d\n",
                        m_boss_step, m_boss_step / 30.0, m_lost_before_boss, m_won ? 0 : m_boss_health);
        else
            std::printf("%d ships lost before the game ended, before the boss came\n", m_lost_before_boss);
    }

private:
    // Whether the game's end screen says that the boss fell.
    static bool wonShown() {
        const auto* p_end = dynamic_cast<const GameOver*>(first(GAME_OVER_TYPE));
        return p_end && p_end->getResult() && p_end->getResult()->outcome == RoundResult::Outcome::WON;
    }

    void quit() {
        m_bot.stop();
        m_keyboard.tap(ks::Key::Q);
    }

    const Options& m_options;
    BotKeyboard m_keyboard;
    GameBot<BotKeyboard> m_bot;
    bool m_played = false;
    bool m_won = false;
    int m_score = 0;
    // -1 until the ship is first seen.
    int m_lives = -1;
    int m_boss_step = 0;
    int m_boss_health = 0;
    int m_lost_before_boss = 0;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--bombs] [--focus] [--still] [--level easy|hard] [--max-steps N] FILE\n",
                     argv[0]);
        return 2;
    }
    ks::UnpacedLoopTimer timer;
    ks::GameManager& game = ks::GameManager::getInstance();
    game.setLoopTimer(&timer);
    if (startToolEngine("ks-replay-bot", true) != 0)
        return 1;
    ks::Replay& replay = ks::Replay::getInstance();
    replay.startRecording(0, ks::GameManager::getVersion());
    gameSetUp();
    Session session(options);
    ks::InputManager::getInstance().setInputSource([&session] { session.step(); });
    game.run();
    const int steps = game.getStepCount();
    std::string error;
    const int saved = replay.stopRecording(steps).save(options.file, error);
    game.shutDown();
    if (saved != 0) {
        std::fprintf(stderr, "replay '%s': %s\n", options.file.c_str(), error.c_str());
        return 1;
    }
    session.report(steps);
    return 0;
}
