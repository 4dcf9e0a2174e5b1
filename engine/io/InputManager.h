#pragma once

#include "engine/io/EventKeyboard.h"
#include "engine/presentation/InputSource.h"
#include "engine/world/EventManager.h"

#include <functional>
#include <memory>

namespace ks {

/// Turns the player's keyboard and mouse activity into "ks-keyboard" and
/// "ks-mouse" events once per step, and the screen gaining or losing the
/// keyboard focus into a "ks-focus" event. Objects interested in them
/// register here. The input is read by the source that belongs to the
/// display's screen (see InputSource: the window's, the terminal's); in
/// headless mode there is none and it does nothing. The game loop turns
/// SIGINT, SIGTERM and SIGHUP into a close request in every screen
/// (requestClose).
class InputManager : public EventManager, private InputSink {
public:
    /// The one instance.
    static InputManager& getInstance();

    /// Releases the screen's input source.
    ~InputManager() override;
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    /// Needs the display manager started; takes the input source of its
    /// screen (the window's turns key repeat off, so that a held key gives
    /// one press). 0 on success, -1 on failure.
    int startUp() override;
    /// Gives the screen back what its input source changed (the window's key
    /// repeat) while the screen is still open.
    void shutDown() override;

    bool isValid(const std::string& event_type) const override;

    /// Delivers this step's window events, then a focus event when the focus
    /// came or went since the last report, then one event for every mouse
    /// button and every key that is held while the window has the focus.
    void getInput();

    /// Whether the screen reports key releases. Where it does not (most
    /// terminals), a key counts as held for a while after each press, so a
    /// game that moves something while a key is down should move it on the
    /// press instead. True headless, where input comes from a recording or a
    /// program.
    bool reportsKeyReleases() const;

    /// Another source of input, asked once per step in place of the window
    /// (and of a playback): for programs that play without a window, such as
    /// a bot recording a replay. It hands its events to the game through
    /// deliver, which records them as it records the window's. Empty puts the
    /// window back.
    void setInputSource(std::function<void()> source) { m_input_source = std::move(source); }
    /// While a recording plays back, the screen's own input is dropped; the
    /// keys pressed on it are handed to this function first, so that a game
    /// can stop the playback on some of them. Empty drops them all.
    void setPlaybackKeys(std::function<void(Key)> handler) { m_playback_keys = std::move(handler); }
    /// Hands the game one event, noting it for a recording.
    void deliver(const Event& event) const;
    /// Closes the game as the window's close button does, whatever the
    /// screen: the close is noted for a recording and the game is over once
    /// this step is done.
    void requestClose() const;

private:
    InputManager();

    // What the screen's input source hands on becomes the game's events.
    void key(Key key, KeyboardAction action) override;
    void mouse(MouseAction action, MouseButton button, Vector position) override;
    void focus(bool has_focus) override;
    void close() override;

    // Ends the game loop for the window's close request.
    void closeRequested() const;
    // Hands the game the recorded inputs of this step instead of the
    // window's; false once the playback has ended and the window's input is
    // read again.
    bool playBack();

    std::unique_ptr<InputSource> m_screen_input;
    std::function<void()> m_input_source;
    std::function<void(Key)> m_playback_keys;
};

} // namespace ks
