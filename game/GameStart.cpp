/*
 * Runs the title screen, where rounds start and to which they return. Action events change the
 * difficulty, switch pages or start something; start() builds a round with its objects and
 * deactivates the title, and comeBack(), registered through setTitleReturn(), activates it again.
 * The options screen takes the title's place in the same way, with optionsClosed() as the way
 * back. Whenever the title takes over, the last game's recording begins afresh, either at once or
 * on the next step event. The chosen difficulty decides the round, the high-score board and what
 * is drawn.
 */
#include "game/GameStart.h"

#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventAction.h"
#include "engine/io/InputManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/presentation/Sprite.h"
#include "game/ActionKeys.h"
#include "game/BackToTitle.h"
#include "game/EnemyManager.h"
#include "game/GameActions.h"
#include "game/GameObjectTypes.h"
#include "game/LastGameReplay.h"
#include "game/OptionsScreen.h"
#include "game/PauseScreen.h"
#include "game/Player.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace shooter {

namespace {

// One element of the heads-up display, labelled with the tag its updates carry.
void createDisplay(ks::ViewObjectLocation location, const std::string& label, int value, ks::Color color) {
    ks::ViewObject* p_display = new ks::ViewObject;
    p_display->setLocation(location);
    p_display->setViewString(label);
    p_display->setValue(value);
    p_display->setColor(color);
}

// The rows of the title sprite, from its top, where lines are drawn over it.
constexpr int REPLAY_ROW = 12;
constexpr int DIFFICULTY_ROW = 9;
constexpr int PRACTICE_ROW = 10;
constexpr int FOCUS_NOTE_ROW = 15;
// The play keys take two rows, 13 and 14, so the focus note comes on row 15.
constexpr int PLAY_KEYS_ROW = 13;
// From the middle of the difficulty row to the middle of each level's name.
constexpr float LEVEL_SPACING = 12.0f;
// From the screen's middle row to the high-score page's first and last rows.
constexpr float SCORES_PAGE_HALF_HEIGHT = 9.0f;
// How long a notice shows: about three seconds.
constexpr int NOTICE_STEPS = 90;

int loopStep() { return ks::GameManager::getInstance().getStepCount(); }

// The tables of Easy and Hard lie beside Normal's: scores.txt gives
// scores-easy.txt and scores-hard.txt.
std::string scoresPathOf(Difficulty difficulty) {
    const std::string normal = HighScoreFile::defaultPath();
    // Without a default path there is nothing to derive the other names from.
    if (difficulty == Difficulty::NORMAL || normal.empty())
        return normal;
    const std::size_t slash = normal.rfind('/');
    const std::size_t dot = normal.rfind('.');
    // A dot starts an extension only if it comes after the last slash. "data.d/scores" has none,
    // so the level goes at its end: "data.d/scores-easy".
    const std::size_t at =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : normal.size();
    return normal.substr(0, at) + "-" + nameOf(difficulty) + normal.substr(at);
}

HighScoreBoard boardOf(Difficulty difficulty) { return HighScoreBoard(HighScoreFile(scoresPathOf(difficulty))); }

// The keys that move the ship, as "arrows or W A S D" reads with the game's
// own: the first keys of up, left, down and right together, then the second
// ones, and so on.
std::string moveKeys() {
    const std::vector<std::string> names[] = {keyNamesOf(UP_ACTION), keyNamesOf(LEFT_ACTION), keyNamesOf(DOWN_ACTION),
                                              keyNamesOf(RIGHT_ACTION)};
    // The direction with the fewest keys sets the number of groups, so each group is complete: two
    // keys for up but one for left give one group.
    std::size_t groups = names[0].size();
    for (const std::vector<std::string>& keys : names)
        groups = std::min(groups, keys.size());
    // A direction without a key allows no group at all, so each direction's keys are listed
    // separately instead.
    if (groups == 0)
        return keysOf(UP_ACTION) + ", " + keysOf(LEFT_ACTION) + ", " + keysOf(DOWN_ACTION) + ", " +
               keysOf(RIGHT_ACTION);
    std::string text;
    for (std::size_t group = 0; group < groups; ++group) {
        // The group is built in the order of the array: up, left, down, right. The comparison with
        // "Up Left Down Right" below depends on that order.
        std::string keys = names[0][group];
        for (int direction = 1; direction < 4; ++direction)
            keys += " " + names[direction][group];
        text += (group == 0 ? "" : " or ") + (keys == "Up Left Down Right" ? std::string("arrows") : keys);
    }
    return text;
}

} // namespace

// Constructing the boards reads all three tables from their files. Their order must match the
// values of Difficulty, by which board() indexes them.
GameStart::GameStart(PlayerOptions options)
    : m_boards{boardOf(Difficulty::EASY), boardOf(Difficulty::NORMAL), boardOf(Difficulty::HARD)},
      m_options(std::move(options)) {
    setType(GAME_START_TYPE);
    setSprite("gamestart");
    setLocation(ks::CENTER_CENTER);
    registerInterest(ks::STEP_EVENT);
    registerInterest(ks::ACTION_EVENT);
    // The member has no default value, so it must be set before stopMusic() tests it.
    m_p_music = ks::ResourceManager::getInstance().getMusic("music");
    stopMusic();
    // Made before the loop runs: its first step's input is the first recorded.
    m_difficulty = LastGameReplay::programStarts(loopStep(), m_options);
    // Comes second because it passes on the difficulty that programStarts() returned.
    LastGameReplay::titleShown(loopStep(), m_difficulty, m_options);
    setTitleReturn([this] { comeBack(); });
}

// The registered callback holds this object's pointer, so it is replaced by an empty one before
// the object goes.
GameStart::~GameStart() { setTitleReturn({}); }

void GameStart::comeBack() {
    ks::LogManager& log = ks::LogManager::getInstance();
    log.writeLog("GameStart reached!");
    setActive(true);
    m_showing_scores = false;
    // A game-over screen is deleted after the objects have had the current step, so the recording
    // begins with the next one.
    LastGameReplay::titleShown(loopStep() + 1, m_difficulty, m_options);
    log.writeLog("isActive: %d", isActive() ? 1 : 0);
    stopMusic();
}

int GameStart::eventHandler(const ks::Event* p_event) {
    // After the step's input: a recording started during it would hold the
    // rest of that input at a step before its first.
    if (p_event->as<ks::EventStep>() && m_recording_restart_due) {
        // Cleared first, so one closing of the options screen restarts the recording once.
        m_recording_restart_due = false;
        LastGameReplay::titleShown(loopStep() + 1, m_difficulty, m_options);
        return 1;
    }
    const auto* p_action = p_event->as<ks::EventAction>();
    if (!p_action)
        return 0;
    // Drops every action of the step in which the options closed. Otherwise the "options" press
    // that closed the screen could open it again at once.
    if (loopStep() == m_options_closed_step)
        return 1;
    const std::string& action = p_action->getAction();
    // Start and quit are tested before the phase and so act on whichever phase arrives.
    if (action == START_ACTION) {
        start();
        return 1;
    }
    if (action == QUIT_ACTION) {
        ks::GameManager::getInstance().setGameOver(true);
        return 1;
    }
    // From here on only the press counts. A second event for the same key would flip the
    // high-score page straight back.
    if (p_action->getPhase() != ks::ACTION_PRESSED)
        return 1;
    // Left and right also work on the high-score page, where they switch to another level's table.
    // The options open only from the title page.
    if (action == PRACTICE_ACTION)
        start(true);
    else if (action == REPLAY_ACTION)
        replayLastGame();
    else if (action == LEFT_ACTION)
        m_difficulty = easier(m_difficulty);
    else if (action == RIGHT_ACTION)
        m_difficulty = harder(m_difficulty);
    else if (action == SCORES_ACTION)
        m_showing_scores = !m_showing_scores;
    else if (action == OPTIONS_ACTION && !m_showing_scores)
        openOptions();
    else if (action == PAUSE_ACTION)
        m_showing_scores = false;
    return 1;
}

void GameStart::openOptions() {
    setActive(false);
    // The callback holds this pointer, so the title must stay alive behind the options screen; it
    // is only inactive.
    new OptionsScreen(m_options, [this] { optionsClosed(); });
}

void GameStart::optionsClosed() {
    setActive(true);
    // Read by eventHandler(), which ignores the rest of this step's actions.
    m_options_closed_step = loopStep();
    m_recording_restart_due = true;
}

void GameStart::replayLastGame() {
    std::string why_not;
    // Zero means the replay was accepted; otherwise why_not holds the text to show.
    if (LastGameReplay::play(loopStep() + 1, m_difficulty, why_not) == 0)
        return;
    m_notice = why_not;
    m_notice_until = loopStep() + NOTICE_STEPS;
}

// The last step is included: a notice set in step 100 shows up to step 190. The text itself is
// kept, just no longer returned.
std::string GameStart::getNotice() const { return loopStep() <= m_notice_until ? m_notice : ""; }

int GameStart::draw() {
    if (m_showing_scores) {
        // The page fills the screen that the title picture took.
        const ks::Vector centre = getPosition();
        board().drawTable(centre + ks::Vector(0.0f, -SCORES_PAGE_HALF_HEIGHT), nameOf(m_difficulty));
        ks::DisplayManager::getInstance().drawText(centre + ks::Vector(0.0f, SCORES_PAGE_HALF_HEIGHT),
                                                   keysOf(SCORES_ACTION) + "   back to the title        " +
                                                       keysOf(START_ACTION) + "   play",
                                                   ks::JUSTIFY_CENTER, ks::CYAN);
        // Returns before the sprite is drawn, so the page has the area to itself.
        return 0;
    }
    // The sprite goes first because the title's lines are drawn over its rows.
    const int result = ks::Object::draw();
    drawTitlePage();
    return result;
}

void GameStart::drawTitlePage() {
    drawDifficulty();
    drawLine(PRACTICE_ROW,
             keysOf(PRACTICE_ACTION) + "   practise the boss (no high score)        " + keysOf(OPTIONS_ACTION) +
                 "   options",
             ks::CYAN);
    drawPlayKeys();
    // Shift alone reaches no program through such a terminal.
    if (!ks::InputManager::getInstance().reportsKeyReleases())
        drawLine(FOCUS_NOTE_ROW,
                 "this terminal sends no Shift alone: " + keysOf(SLOW_TOGGLE_ACTION) + " turns focus on and off",
                 ks::YELLOW);
    // A notice and the replay hint share one row, so the notice hides the hint until it expires.
    const std::string notice = getNotice();
    if (!notice.empty())
        drawLine(REPLAY_ROW, notice, ks::YELLOW);
    else if (LastGameReplay::exists())
        drawLine(REPLAY_ROW, keysOf(REPLAY_ACTION) + "   replay the last game", ks::CYAN);
    // The row just below the title picture.
    const ks::Sprite* p_sprite = getAnimation().getSprite();
    // Half the height, rounded by half a row: 17 rows give 9.0 and 16 rows give 8.5.
    const float below = p_sprite ? (p_sprite->getHeight() + 1) / 2.0f : 1.0f;
    board().drawPreview(getPosition() + ks::Vector(0.0f, below));
}

void GameStart::drawDifficulty() const {
    const ks::Sprite* p_sprite = getAnimation().getSprite();
    // The same top as in drawLine(), so that the row constants agree: 17 rows centred on y 12
    // start at y 4, and the difficulty stands on y 13.
    const float top = getPosition().getY() - static_cast<float>(p_sprite ? p_sprite->getHeight() / 2 : 0);
    const ks::Vector middle(getPosition().getX(), top + static_cast<float>(DIFFICULTY_ROW));
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    display.drawText(middle - ks::Vector(2.0f * LEVEL_SPACING, 0.0f), "<", ks::JUSTIFY_CENTER, ks::CYAN);
    display.drawText(middle + ks::Vector(2.0f * LEVEL_SPACING, 0.0f), ">", ks::JUSTIFY_CENTER, ks::CYAN);
    for (Difficulty level : {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD}) {
        // The level values 0, 1 and 2 become offsets of -12, 0 and 12, inside the arrows at -24
        // and 24.
        const float offset = static_cast<float>(static_cast<int>(level) - 1) * LEVEL_SPACING;
        std::string name = nameOf(level);
        const bool chosen = level == m_difficulty;
        // Capitals and brackets mark the choice as well as the colour. The character is taken as
        // unsigned because toupper() is undefined for negative values other than EOF.
        if (chosen)
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        display.drawText(middle + ks::Vector(offset, 0.0f), chosen ? "[ " + name + " ]" : name, ks::JUSTIFY_CENTER,
                         chosen ? ks::YELLOW : ks::CYAN);
    }
}

// The key names are asked for at every draw, so keys changed on the options screen show when the
// title returns.
void GameStart::drawPlayKeys() const {
    drawLine(PLAY_KEYS_ROW,
             "in play:  " + moveKeys() + "   move     " + keysOf(SLOW_ACTION) + "   focus     " + keysOf(FIRE_ACTION) +
                 "   fire",
             ks::CYAN);
    drawLine(PLAY_KEYS_ROW + 1,
             keysOf(BOMB_ACTION) + "   bomb     " + keysOf(PAUSE_ACTION) + "   pause     " + keysOf(QUIT_ACTION) +
                 "   end the game",
             ks::CYAN);
}

void GameStart::drawLine(int sprite_row, const std::string& text, ks::Color color) const {
    const ks::Sprite* p_sprite = getAnimation().getSprite();
    // Without a sprite the rows count from the object's own position.
    const float top = getPosition().getY() - static_cast<float>(p_sprite ? p_sprite->getHeight() / 2 : 0);
    ks::DisplayManager::getInstance().drawText(ks::Vector(getPosition().getX(), top + static_cast<float>(sprite_row)),
                                               text, ks::JUSTIFY_CENTER, color);
}

void GameStart::start(bool practice) {
    if (m_p_music)
        m_p_music->play(true);

    // The new round is built before the assignment deletes the old one. It receives a pointer into
    // m_boards, which is declared before m_p_round and therefore outlives it.
    m_p_round = std::make_unique<Round>(&board(), m_difficulty, practice);
    new Player(*m_p_round);
    ks::LogManager::getInstance().writeLog("New player created.");

    // The first values come from the round itself, so the display is right before any update
    // arrives.
    createDisplay(ks::TOP_LEFT, LIVES_LABEL, m_p_round->getLives(), ks::WHITE);
    createDisplay(ks::TOP_RIGHT, SCORE_LABEL, m_p_round->getScore(), ks::YELLOW);
    createDisplay(ks::TOP_CENTER, BOMBS_LABEL, m_p_round->getBombs(), ks::YELLOW);

    new EnemyManager(m_p_round.get());
    new PauseScreen;

    setActive(false);
    ks::LogManager::getInstance().writeLog("GameStart set to inactive.");
}

void GameStart::stopMusic() {
    if (m_p_music)
        m_p_music->stop();
}

} // namespace shooter
