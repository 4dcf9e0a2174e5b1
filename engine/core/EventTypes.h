#pragma once

#include <string>

namespace ks {

// The engine's event types, by name. The events themselves live with the
// layer that makes them; the names are here so that any layer can tell the
// types apart without reaching the events' own headers.

/// The type of an event that nobody set; managers refuse to deliver it.
inline const std::string UNDEFINED_EVENT = "ks-undefined";
/// The step event (EventStep), sent once per step of the game loop.
inline const std::string STEP_EVENT = "ks-step";
/// The keyboard event (EventKeyboard).
inline const std::string KEYBOARD_EVENT = "ks-keyboard";
/// The mouse event (EventMouse).
inline const std::string MOUSE_EVENT = "ks-mouse";
/// The focus event (EventFocus): the window gained or lost the keyboard focus.
inline const std::string FOCUS_EVENT = "ks-focus";
/// The gamepad event (EventGamepad): a pad came or went, or one of its
/// buttons or axis directions went down, came up or is held.
inline const std::string GAMEPAD_EVENT = "ks-gamepad";
/// The action event (EventAction): a control bound to one of the game's
/// named actions went down, came up or is held.
inline const std::string ACTION_EVENT = "ks-action";
/// The network event (EventNetwork).
inline const std::string NETWORK_EVENT = "ks-network";
/// @name Network input types
/// Types the network manager accepts interest in; the engine sends none of them.
/// @{

/// Keyboard input from across the network.
inline const std::string KEYBOARD_NETWORK_EVENT = "ks-keyboard-network";
/// Mouse input from across the network.
inline const std::string MOUSE_NETWORK_EVENT = "ks-mouse-network";
/// A game's own messages from across the network.
inline const std::string CUSTOM_NETWORK_EVENT = "ks-custom-network";
/// @}

/// The collision event (EventCollision).
inline const std::string COLLISION_EVENT = "ks-collision";
/// The out event (EventOut): an object left the world's boundary.
inline const std::string OUT_EVENT = "ks-out";
/// The path event (EventPath): a path search has its outcome.
inline const std::string PATH_EVENT = "ks-path";
/// The view event (EventView), for view objects.
inline const std::string VIEW_EVENT = "ks-view";

} // namespace ks
