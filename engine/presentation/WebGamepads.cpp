#include "engine/presentation/WebGamepads.h"

#include "engine/presentation/WebPageCalls.h"

#include <algorithm>

namespace ks {

namespace {

constexpr float FULL_TRAVEL = 100.0f;

// The page's standard layout numbers its buttons A, B, X, Y, the left and
// right shoulders, the left and right triggers, Back, Start, the sticks'
// clicks, the directional pad (up, down, left, right) and the guide button.
enum StandardButton {
    LEFT_TRIGGER = 6,
    RIGHT_TRIGGER = 7,
    PAD_UP = 12,
    PAD_DOWN = 13,
    PAD_LEFT = 14,
    PAD_RIGHT = 15,
};
// The page's button for each of the desktop's buttons of such a pad.
constexpr int DESKTOP_BUTTONS[] = {0, 1, 2, 3, 4, 5, 8, 9, 16, 10, 11};
constexpr int DESKTOP_BUTTON_COUNT = static_cast<int>(sizeof DESKTOP_BUTTONS / sizeof DESKTOP_BUTTONS[0]);

} // namespace

void WebGamepads::update() {
    static_assert(sizeof(PagePad) == sizeof(float) * (4 + 2 * GAMEPAD_BUTTON_COUNT + PAGE_AXES), "no padding");
    ks_web_gamepads_read(reinterpret_cast<float*>(m_pads.data()), GAMEPAD_COUNT, GAMEPAD_BUTTON_COUNT, PAGE_AXES);
}

bool WebGamepads::isConnected(int pad) const { return at(pad).connected != 0.0f; }

std::string WebGamepads::getName(int pad) const {
    char name[256] = {};
    ks_web_gamepad_name(pad, name, static_cast<int>(sizeof name));
    return name;
}

int WebGamepads::getButtonCount(int pad) const {
    if (at(pad).standard != 0.0f)
        return DESKTOP_BUTTON_COUNT;
    return std::min(static_cast<int>(at(pad).buttonCount), GAMEPAD_BUTTON_COUNT);
}

bool WebGamepads::pagePressed(int pad, int button) const {
    return at(pad).pressed[static_cast<std::size_t>(button)] != 0.0f;
}

bool WebGamepads::isButtonPressed(int pad, int button) const {
    if (button < 0 || button >= getButtonCount(pad))
        return false;
    return pagePressed(pad, at(pad).standard != 0.0f ? DESKTOP_BUTTONS[button] : button);
}

bool WebGamepads::hasAxis(int pad, GamepadAxis axis) const {
    return at(pad).standard != 0.0f ||
           static_cast<int>(axis) < std::min(static_cast<int>(at(pad).axisCount), PAGE_AXES);
}

float WebGamepads::standardAxis(int pad, GamepadAxis axis) const {
    const PagePad& page = at(pad);
    // A trigger's travel, 0 to 1 in the page, runs from one end to the other.
    const auto trigger = [&](int button) {
        return (2.0f * page.value[static_cast<std::size_t>(button)] - 1.0f) * FULL_TRAVEL;
    };
    const auto between = [&](int less, int more) {
        return (static_cast<float>(pagePressed(pad, more)) - static_cast<float>(pagePressed(pad, less))) * FULL_TRAVEL;
    };
    switch (axis) {
    case GamepadAxis::X: return page.axes[0] * FULL_TRAVEL;
    case GamepadAxis::Y: return page.axes[1] * FULL_TRAVEL;
    case GamepadAxis::Z: return trigger(LEFT_TRIGGER);
    case GamepadAxis::R: return trigger(RIGHT_TRIGGER);
    case GamepadAxis::U: return page.axes[2] * FULL_TRAVEL;
    case GamepadAxis::V: return page.axes[3] * FULL_TRAVEL;
    case GamepadAxis::POV_X: return between(PAD_LEFT, PAD_RIGHT);
    case GamepadAxis::POV_Y: return between(PAD_UP, PAD_DOWN);
    }
    return 0.0f;
}

float WebGamepads::getAxisPosition(int pad, GamepadAxis axis) const {
    if (!hasAxis(pad, axis))
        return 0.0f;
    if (at(pad).standard != 0.0f)
        return standardAxis(pad, axis);
    return at(pad).axes[static_cast<std::size_t>(axis)] * FULL_TRAVEL;
}

} // namespace ks
