#pragma once

#include <string>

namespace ks {

// The engine's event types, by name. The events themselves live with the
// layer that makes them; the names are here so that any layer can tell the
// types apart without reaching the events' own headers.

// The type of an event that nobody set; managers refuse to deliver it.
inline const std::string UNDEFINED_EVENT = "ks-undefined";
inline const std::string STEP_EVENT = "ks-step";
inline const std::string KEYBOARD_EVENT = "ks-keyboard";
inline const std::string MOUSE_EVENT = "ks-mouse";
inline const std::string FOCUS_EVENT = "ks-focus";
inline const std::string NETWORK_EVENT = "ks-network";
// Types the network manager accepts interest in; the engine sends none of them.
inline const std::string KEYBOARD_NETWORK_EVENT = "ks-keyboard-network";
inline const std::string MOUSE_NETWORK_EVENT = "ks-mouse-network";
inline const std::string CUSTOM_NETWORK_EVENT = "ks-custom-network";
inline const std::string COLLISION_EVENT = "ks-collision";
inline const std::string OUT_EVENT = "ks-out";
inline const std::string PATH_EVENT = "ks-path";
inline const std::string VIEW_EVENT = "ks-view";

} // namespace ks
