// Controls by name, as settings files bind actions to them.
#include "engine/core/Control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using ks::Control;
using ks::GamepadAxis;
using ks::Key;

TEST(ControlTest, EveryControlReadsBackFromItsName) {
    std::vector<Control> all;
    // The loop covers the keys numbered from 0 to BACKSPACE, both included, so a key numbered
    // after BACKSPACE would go untested.
    for (int key = 0; key <= static_cast<int>(Key::BACKSPACE); ++key)
        all.emplace_back(static_cast<Key>(key));
    for (ks::MouseButton button : {ks::MouseButton::LEFT, ks::MouseButton::RIGHT, ks::MouseButton::MIDDLE})
        all.emplace_back(button);
    for (int button = 0; button < ks::GAMEPAD_BUTTON_COUNT; ++button)
        all.push_back(Control::gamepadButton(button));
    // An axis control stands for one direction of the axis, so each axis enters twice: X with -1
    // and X with 1 need different names.
    for (int axis = 0; axis < ks::GAMEPAD_AXIS_COUNT; ++axis)
        for (int direction : {-1, 1})
            all.push_back(Control::gamepadAxis(static_cast<GamepadAxis>(axis), direction));

    std::vector<std::string> names;
    for (const Control& control : all) {
        const std::string name = control.getName();
        EXPECT_EQ(Control::fromName(name), control) << name;
        names.push_back(name);
    }
    // No two controls share a name.
    std::sort(names.begin(), names.end());
    // adjacent_find compares neighbours only, so it depends on the sort just before it to bring
    // equal names together.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(ControlTest, NamesReadWithoutRegardToCaseAndUnknownOnesReadAsNone) {
    const std::pair<const char*, Control> known[] = {
        {"z", Key::Z},
        {"LeftArrow", Key::LEFTARROW},
        {"num0", Key::NUM0},
        {"mouse_right", ks::MouseButton::RIGHT},
        {"pad_button0", Control::gamepadButton(0)},
        {"PAD_BUTTON31", Control::gamepadButton(31)},
        {"pad_x-", Control::gamepadAxis(GamepadAxis::X, -1)},
        {"pad_povy+", Control::gamepadAxis(GamepadAxis::POV_Y, 1)},
    };
    for (const auto& [name, control] : known)
        EXPECT_EQ(Control::fromName(name), control) << name;

    // Near misses of names that do read: PAD_BUTTON31 is accepted above but 32 is not, 07 has a
    // leading zero, and PAD_X lacks the sign for its direction. NONE gives the same result as an
    // unknown name, so fromName() alone cannot tell the two apart.
    for (const char* unknown : {"", "NONE", "ZZ", "LEFT", "PAD_BUTTON32", "PAD_BUTTON07", "PAD_BUTTON-1", "PAD_BUTTON",
                                "PAD_X", "PAD_W-", "PAD_-", "MOUSE_FOURTH"})
        EXPECT_EQ(Control::fromName(unknown).getDevice(), Control::NONE) << "'" << unknown << "'";
}

TEST(ControlTest, ListsJoinNamesWithBarsAndNoneIsTheEmptyList) {
    std::vector<Control> controls;
    std::string unknown;
    ASSERT_TRUE(Control::listFromText("C|comma|pad_button0|PAD_Y+", controls, unknown));
    const std::vector<Control> expected = {Key::C, Key::COMMA, Control::gamepadButton(0),
                                           Control::gamepadAxis(GamepadAxis::Y, 1)};
    EXPECT_EQ(controls, expected);
    EXPECT_EQ(Control::listToText(controls), "C|COMMA|PAD_BUTTON0|PAD_Y+");

    // The vector still holds the four controls read above, so finding it empty shows that a
    // successful read replaces the contents and does not add to them.
    ASSERT_TRUE(Control::listFromText("none", controls, unknown));
    EXPECT_TRUE(controls.empty());
    EXPECT_EQ(Control::listToText(controls), "NONE");

    // A bad name anywhere refuses the whole list, which stays as it was.
    controls = expected;
    // Each row pairs a text with the name reported as bad. An empty name counts as bad wherever it
    // stands: between two bars, after the last one, or as the whole text. An empty list therefore
    // has to be written as "none". In "Z|Q9|X" the good Z comes first and still must not reach the
    // caller's vector.
    for (const auto& [text, bad] : {std::pair{"Z|Q9|X", "Q9"}, {"Z||X", ""}, {"Z|", ""}, {"", ""}}) {
        EXPECT_FALSE(Control::listFromText(text, controls, unknown)) << text;
        EXPECT_EQ(unknown, bad) << text;
        EXPECT_EQ(controls, expected) << text;
    }
}

} // namespace
