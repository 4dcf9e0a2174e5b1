#pragma once

#include "engine/world/ViewObject.h"
#include "game/PlayerOptions.h"

#include <functional>
#include <string>

namespace ks {
class EventAction;
}

namespace shooter {

// The options, opened from the title screen: the music's and the sound
// effects' volumes, mute, and the keys of the game's actions, one row each.
// "up" and "down" choose a row; "left" and "right" change a volume or mute;
// "choose" (Enter) on a key row waits for the next key, which becomes that
// action's key (Escape keeps the old one), and on the last row gives every
// action back the game's keys. A change applies at once. An action that
// ks-config.txt binds ("action_NAME") shows that binding, marked as the
// file's, and takes no key here: the file's line would win over it; choosing
// it says so. "options" (M) or
// "pause" (P or Escape) closes the screen once the key that pressed it is let
// go, so that no held or released key of it reaches the title: the options
// are saved whole to the player's data folder, and the screen goes.
class OptionsScreen : public ks::ViewObject {
public:
    // Shows the options at once; closed tells the title that the screen
    // has gone.
    OptionsScreen(PlayerOptions& options, std::function<void()> closed);

    // Keys while one is awaited, and actions; the rest go to the view object.
    int eventHandler(const ks::Event* p_event) override;
    // The heading, a line for each row, the keys of this screen.
    int draw() override;

    int getSelectedRow() const { return m_row; }
    bool isWaitingForKey() const { return m_waiting_for_key; }
    // What the screen tells the player about the last choice (a key that
    // the settings file sets); empty when nothing.
    const std::string& getNotice() const { return m_notice; }

private:
    void act(const ks::EventAction& event);
    void change(int direction);
    void choose();
    void takeKey(ks::Key key);
    void close();
    // What the row shows after its label.
    std::string valueOf(int row) const;

    PlayerOptions& m_options;
    std::function<void()> m_closed;
    int m_row = 0;
    bool m_waiting_for_key = false;
    // A closing action was pressed on this screen: its release closes it.
    bool m_close_pressed = false;
    // The loop step whose actions are not this screen's: the one it opened
    // in (the key that opened it) and the one a key was taken in.
    int m_quiet_step;
    // Shown below the screen's keys until the next action.
    std::string m_notice;
};

} // namespace shooter
