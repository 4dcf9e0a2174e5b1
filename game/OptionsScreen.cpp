/*
 * Lists the options as rows, with one row chosen, and changes them through the game's own actions.
 * eventHandler() works in two modes: normally an action moves the choice or changes the row, but
 * once choose() has set m_waiting_for_key, the next key press goes to takeKey(). Changes go into
 * the caller's PlayerOptions and are applied at once, while the file is written when the screen
 * closes. rows() sets the order for input and drawing alike, and m_row is an index into it.
 */
#include "game/OptionsScreen.h"

#include "engine/app/GameManager.h"
#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventAction.h"
#include "engine/io/EventKeyboard.h"
#include "engine/io/InputManager.h"
#include "engine/io/Replay.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "game/ActionKeys.h"
#include "game/GameActions.h"
#include "game/GameObjectTypes.h"
#include "game/OptionsFile.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace shooter {

namespace {

// Decides what left, right and choose do on a row and what value it shows. A new kind needs a look
// at change(), choose() and valueOf(): the first ignores kinds it does not name, the second passes
// them on to change().
enum class RowKind { MUSIC, SOUND, MUTE, KEY, RESET_KEYS };

struct Row {
    RowKind kind;
    std::string label;
    // The action of a key row.
    std::string action;
};

// Made at the first use: the action names are inline variables of a header.
const std::vector<Row>& rows() {
    static const std::vector<Row> ROWS = {
        {RowKind::MUSIC, "Music volume", ""},
        {RowKind::SOUND, "Sound volume", ""},
        {RowKind::MUTE, "Mute", ""},
        {RowKind::KEY, "Move left", LEFT_ACTION},
        {RowKind::KEY, "Move right", RIGHT_ACTION},
        {RowKind::KEY, "Move up", UP_ACTION},
        {RowKind::KEY, "Move down", DOWN_ACTION},
        {RowKind::KEY, "Fire", FIRE_ACTION},
        {RowKind::KEY, "Bomb", BOMB_ACTION},
        {RowKind::KEY, "Focus (held)", SLOW_ACTION},
        {RowKind::KEY, "Focus (on/off)", SLOW_TOGGLE_ACTION},
        {RowKind::KEY, "Pause", PAUSE_ACTION},
        {RowKind::RESET_KEYS, "Every key as the game's own", ""},
    };
    return ROWS;
}

int rowCount() { return static_cast<int>(rows().size()); }

int loopStep() { return ks::GameManager::getInstance().getStepCount(); }

// From the screen's middle: the heading's row, the first option's, the
// column of the labels and that of the values.
constexpr float HEADING_ROWS_UP = 10.0f;
// The thirteen rows run from 8 above the middle to 4 below it.
constexpr float FIRST_ROW_UP = 8.0f;
// The mark of the chosen row stands two columns further left.
constexpr float LABEL_COLUMN = -24.0f;
// Labels have 28 columns before the values begin; the longest, that of the reset row, takes 27.
constexpr float VALUE_COLUMN = 4.0f;
// Below the last option: the keys of this screen.
constexpr float HELP_ROWS_DOWN = 2.0f;

std::string volumeBar(int percent) {
    // One character for each step: if a step is 10 and the maximum 100, then 70 gives [#######---]
    // 70%. The percentage has to lie between 0 and the maximum, as a negative count would turn
    // into a huge string length.
    const int filled = percent / PlayerOptions::VOLUME_STEP;
    const int steps = PlayerOptions::MAX_VOLUME / PlayerOptions::VOLUME_STEP;
    return "[" + std::string(filled, '#') + std::string(steps - filled, '-') + "] " + std::to_string(percent) + "%";
}

// The action's controls with key replacing its keys; the gamepad's and the
// mouse's stay.
std::vector<ks::Control> withKey(const std::string& action, ks::Key key) {
    // The new key comes first and replaces every old one: an action on two keys and a gamepad
    // button ends with one key and the button.
    std::vector<ks::Control> controls = {ks::Control(key)};
    // The controls in force are asked; the pointer is null when there are none for the action, and
    // the key then stands alone.
    if (const auto* p_old = ks::InputManager::getInstance().getActions().controlsOf(action))
        std::copy_if(p_old->begin(), p_old->end(), std::back_inserter(controls),
                     [](const ks::Control& control) { return control.getDevice() != ks::Control::KEY; });
    return controls;
}

// Whether ks-config.txt binds the action: its "action_NAME" wins over the
// options (the engine applies it over every binding of the game), so a key
// set here would do nothing. A playback sets the settings aside.
bool boundBySettings(const std::string& action) {
    if (ks::Replay::getInstance().getMode() == ks::Replay::PLAYING)
        return false;
    std::vector<ks::Control> controls;
    std::string unknown;
    const std::string setting = ks::Config::getInstance().getActionControls(action);
    // A setting that cannot be read as a list of controls does not count as binding the action.
    // The two lists are there for the parser to fill and are not used further.
    return !setting.empty() && ks::Control::listFromText(setting, controls, unknown);
}

} // namespace

// Keeps a reference to the options, which therefore have to outlive the screen. m_quiet_step
// starts at the current step, so an action press from the step that opened the screen is not taken
// as the first input to it.
OptionsScreen::OptionsScreen(PlayerOptions& options, std::function<void()> closed)
    : m_options(options), m_closed(std::move(closed)), m_quiet_step(loopStep()) {
    setType(OPTIONS_SCREEN_TYPE);
    setLocation(ks::CENTER_CENTER);
    setDrawValue(false);
    setBorder(false);
    registerInterest(ks::KEYBOARD_EVENT);
    registerInterest(ks::ACTION_EVENT);
    ks::LogManager::getInstance().writeLog("OptionsScreen: opened.");
}

int OptionsScreen::eventHandler(const ks::Event* p_event) {
    if (const auto* p_key = p_event->as<ks::EventKeyboard>()) {
        // Outside the wait for a key, keyboard events are left alone, since the same keys arrive
        // as actions. Within it, releases are passed over, among them that of the key that chose
        // the row.
        if (!m_waiting_for_key || p_key->getKeyboardAction() != ks::KEY_PRESSED)
            return 0;
        takeKey(p_key->getKey());
        return 1;
    }
    if (const auto* p_action = p_event->as<ks::EventAction>()) {
        // During the wait, actions are swallowed, or the key being set would also move the choice
        // or close the screen. takeKey() ends the wait but sets m_quiet_step, so an action from
        // the same press later in that step is swallowed too.
        if (m_waiting_for_key || loopStep() == m_quiet_step)
            return 1;
        const bool closing = p_action->getAction() == OPTIONS_ACTION || p_action->getAction() == PAUSE_ACTION;
        // Closing takes a press and a release that both came to this screen. The release of the
        // key that opened it finds m_close_pressed unset and does nothing.
        if (closing && m_close_pressed && p_action->getPhase() == ks::ACTION_RELEASED)
            close();
        else if (p_action->getPhase() == ks::ACTION_PRESSED)
            act(*p_action);
        return 1;
    }
    return ks::ViewObject::eventHandler(p_event);
}

void OptionsScreen::act(const ks::EventAction& event) {
    // A notice stays up until the next press.
    m_notice.clear();
    const std::string& action = event.getAction();
    if (action == UP_ACTION)
        m_row = (m_row + rowCount() - 1) % rowCount();
    else if (action == DOWN_ACTION)
        m_row = (m_row + 1) % rowCount();
    else if (action == LEFT_ACTION)
        change(-1);
    else if (action == RIGHT_ACTION)
        change(1);
    else if (action == CHOOSE_ACTION)
        choose();
    else if (action == OPTIONS_ACTION || action == PAUSE_ACTION)
        m_close_pressed = true;
}

// The direction is -1 or 1 and moves a volume by one step; mute has two states, so either
// direction flips it.
void OptionsScreen::change(int direction) {
    switch (rows()[m_row].kind) {
    case RowKind::MUSIC:
        m_options.setMusicVolume(m_options.getMusicVolume() + direction * PlayerOptions::VOLUME_STEP);
        break;
    case RowKind::SOUND:
        m_options.setSoundVolume(m_options.getSoundVolume() + direction * PlayerOptions::VOLUME_STEP);
        break;
    case RowKind::MUTE: m_options.setMuted(!m_options.isMuted()); break;
    // Key and reset rows have nothing to step through, so nothing is applied for them.
    default: return;
    }
    m_options.apply(false);
}

void OptionsScreen::choose() {
    const Row& row = rows()[m_row];
    // Tested before the wait begins, so the player reads where the key is set and is not asked for
    // one that would have no effect.
    if (row.kind == RowKind::KEY && boundBySettings(row.action)) {
        m_notice = row.label + " is set by action_" + row.action + " in ks-config.txt: change it there";
    } else if (row.kind == RowKind::KEY) {
        // Nothing is bound yet: the row asks for a key, and the next press reaches takeKey().
        m_waiting_for_key = true;
    } else if (row.kind == RowKind::RESET_KEYS) {
        m_options.clearBindings();
        m_options.apply();
    } else {
        // On the other rows choosing acts like the right key: a volume goes up a step, mute flips.
        change(1);
    }
}

void OptionsScreen::takeKey(ks::Key key) {
    // Both are set before the test for Escape, so that giving up also ends the wait, and the
    // Escape press does not go on to act as an action in this step.
    m_waiting_for_key = false;
    m_quiet_step = loopStep();
    // Escape gives up the change, which means that it cannot be bound on this screen.
    if (key == ks::Key::ESCAPE)
        return;
    const std::string& action = rows()[m_row].action;
    // One key does one thing in a game: the other actions of this screen
    // let go of it.
    for (const Row& row : rows()) {
        if (row.kind != RowKind::KEY || row.action == action)
            continue;
        // Asked of the controls in force, as withKey() does, so a key the action holds without the
        // player having set it is found as well.
        const auto* p_controls = ks::InputManager::getInstance().getActions().controlsOf(row.action);
        if (p_controls && std::find(p_controls->begin(), p_controls->end(), ks::Control(key)) != p_controls->end()) {
            // A copy, since the engine's list is read-only here. If Fire is on Space and Space is
            // chosen for Bomb, Fire loses Space and keeps its other controls; with no others, it
            // is bound to an empty list until the player sets a key.
            std::vector<ks::Control> kept = *p_controls;
            std::erase(kept, ks::Control(key));
            m_options.bind(row.action, std::move(kept));
        }
    }
    m_options.bind(action, withKey(action, key));
    // Applied once, after the key has been taken from its old actions and given to the new one, so
    // the two do not share it in between.
    m_options.apply();
    ks::LogManager::getInstance().writeLog("OptionsScreen: '%s' bound to %s.", action.c_str(),
                                           ks::Control(key).getName().c_str());
}

void OptionsScreen::close() {
    // A replay shows what a player once set; the player's own file stays.
    if (ks::Replay::getInstance().getMode() != ks::Replay::PLAYING)
        OptionsFile().save(m_options);
    ks::LogManager::getInstance().writeLog("OptionsScreen: closed.");
    // Marked and not deleted on the spot, because this object's own event handler is still running
    // and m_closed is used below.
    ks::WorldManager::getInstance().markForDelete(this);
    // The callback may be left empty; calling an empty std::function would throw.
    if (m_closed)
        m_closed();
}

std::string OptionsScreen::valueOf(int row) const {
    switch (rows()[row].kind) {
    case RowKind::MUSIC: return volumeBar(m_options.getMusicVolume());
    case RowKind::SOUND: return volumeBar(m_options.getSoundVolume());
    case RowKind::MUTE: return m_options.isMuted() ? "on: no sound at all" : "off";
    case RowKind::KEY:
        // The wait concerns the chosen row; other key rows go on showing their keys.
        if (m_waiting_for_key && row == m_row)
            return "press a key (Esc keeps the old)";
        // The ending tells the player beforehand that choose() will refuse this row.
        return keysOf(rows()[row].action) + (boundBySettings(rows()[row].action) ? "   (ks-config.txt)" : "");
    case RowKind::RESET_KEYS: return "";
    }
    return "";
}

int OptionsScreen::draw() {
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    // The screen's place is set in view coordinates while drawText() is given world ones, so the
    // list stays in the middle of the view wherever that is in the world.
    const ks::Vector centre = ks::viewToWorld(getPosition());
    display.drawText(centre - ks::Vector(0.0f, HEADING_ROWS_UP), "OPTIONS", ks::JUSTIFY_CENTER, ks::YELLOW);
    for (int row = 0; row < rowCount(); ++row) {
        // y grows downwards, so rows are added and heights above the middle subtracted.
        const float y = centre.getY() - FIRST_ROW_UP + static_cast<float>(row);
        const bool chosen = row == m_row;
        const ks::Color color = chosen ? ks::YELLOW : ks::CYAN;
        display.drawText(ks::Vector(centre.getX() + LABEL_COLUMN - 2.0f, y), chosen ? ">" : " ", ks::JUSTIFY_LEFT,
                         color);
        display.drawText(ks::Vector(centre.getX() + LABEL_COLUMN, y), rows()[row].label, ks::JUSTIFY_LEFT, color);
        display.drawText(ks::Vector(centre.getX() + VALUE_COLUMN, y), valueOf(row), ks::JUSTIFY_LEFT,
                         chosen ? ks::YELLOW : ks::WHITE);
    }
    // With thirteen rows this is -8 + 13 + 2 - 1 = 6 below the middle, two rows under the last
    // option; the second line of help and the notice follow at 7 and 8.
    const float help = centre.getY() - FIRST_ROW_UP + static_cast<float>(rowCount()) + HELP_ROWS_DOWN - 1.0f;
    display.drawText(ks::Vector(centre.getX(), help),
                     keysOf(UP_ACTION) + ", " + keysOf(DOWN_ACTION) + "   choose a line      " + keysOf(LEFT_ACTION) +
                         ", " + keysOf(RIGHT_ACTION) + "   change",
                     ks::JUSTIFY_CENTER, ks::CYAN);
    display.drawText(ks::Vector(centre.getX(), help + 1.0f),
                     keysOf(CHOOSE_ACTION) + "   set the key or reset      " + keysOf(OPTIONS_ACTION) + " or " +
                         keysOf(PAUSE_ACTION) + "   save and back",
                     ks::JUSTIFY_CENTER, ks::CYAN);
    if (!m_notice.empty())
        display.drawText(ks::Vector(centre.getX(), help + 2.0f), m_notice, ks::JUSTIFY_CENTER, ks::YELLOW);
    return 0;
}

} // namespace shooter
