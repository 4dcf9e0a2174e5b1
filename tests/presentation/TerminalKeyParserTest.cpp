// The keys and mouse of a terminal with the progressive keyboard
// enhancement on, as the bytes it sends.
#include "engine/presentation/TerminalKeyParser.h"

#include "engine/io/EventKeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Item = ks::platform::TerminalInputItem;
using ks::Key;

std::vector<Item> parse(const std::string& bytes) {
    ks::TerminalKeyParser parser;
    std::vector<Item> items;
    for (char byte : bytes)
        parser.feed(static_cast<unsigned char>(byte), items);
    return items;
}

struct KeyCase {
    const char* bytes;
    Key key;
    Item::KeyEvent event;
};

// Each kind of key report: text keys by their code, modifier keys by the
// protocol's codes, arrows and function keys in their legacy forms, each
// going down (with or without the event), repeating and coming up.
TEST(TerminalKeyParserTest, KeyReportsGiveTheKeyAndWhatHappenedToIt) {
    const KeyCase cases[] = {
        {"\x1b[122u", Key::Z, Item::DOWN},
        {"\x1b[122;1:1u", Key::Z, Item::DOWN},
        {"\x1b[122;1:2u", Key::Z, Item::REPEAT},
        {"\x1b[122;1:3u", Key::Z, Item::UP},
        {"\x1b[120;2:3u", Key::X, Item::UP},
        {"\x1b[113:81;2u", Key::Q, Item::DOWN},
        {"\x1b[57441;2:3u", Key::LEFTSHIFT, Item::UP},
        {"\x1b[13u", Key::RETURN, Item::DOWN},
        {"\x1b[27u", Key::ESCAPE, Item::DOWN},
        {"\x1b[A", Key::UPARROW, Item::DOWN},
        {"\x1b[1;1:3D", Key::LEFTARROW, Item::UP},
        {"\x1b[1;1:2C", Key::RIGHTARROW, Item::REPEAT},
        {"\x1b[1;1:3P", Key::F1, Item::UP},
        {"\x1b[24~", Key::F12, Item::DOWN},
        {"\x1b[13;1:3~", Key::F3, Item::UP},
    };
    for (const KeyCase& c : cases) {
        const std::vector<Item> items = parse(c.bytes);
        ASSERT_EQ(items.size(), 1u) << &c.bytes[1];
        EXPECT_EQ(items[0].kind, Item::KEY) << &c.bytes[1];
        EXPECT_EQ(items[0].key, static_cast<int>(c.key)) << &c.bytes[1];
        EXPECT_EQ(items[0].key_event, c.event) << &c.bytes[1];
    }
}

// Reports run together as a terminal sends them; answers to queries, keys
// the engine does not know and broken sequences give nothing, and the
// parser reads on after them; a plain byte is a press alone.
TEST(TerminalKeyParserTest, ReportsInARowSkippingWhatIsNoKnownKey) {
    const std::vector<Item> items =
        parse("\x1b[?11u\x1b[?62;c\x1b[57358u\x1b[122u\x1b[3~x\x1b[1;1:3A\x1b[" + std::string(100, '1') + "u\x1b[97u");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].key, static_cast<int>(Key::Z));
    EXPECT_EQ(items[1].key, static_cast<int>(Key::X));
    EXPECT_EQ(items[1].key_event, Item::PRESS_ONLY);
    EXPECT_EQ(items[2].key, static_cast<int>(Key::UPARROW));
    EXPECT_EQ(items[2].key_event, Item::UP);
    EXPECT_EQ(items[3].key, static_cast<int>(Key::A));
}

// SGR mouse reports: the engine's button numbers, cells counted from 0,
// motion, and no wheel.
TEST(TerminalKeyParserTest, MouseReportsGiveButtonsAndCells) {
    const std::vector<Item> items = parse("\x1b[<0;11;6M\x1b[<2;1;1m\x1b[<35;40;12M\x1b[<64;5;5M\x1b[<1;3;4M");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, Item::BUTTON_DOWN);
    EXPECT_EQ(items[0].button, 0);
    EXPECT_EQ(items[0].column, 10);
    EXPECT_EQ(items[0].row, 5);
    EXPECT_EQ(items[1].kind, Item::BUTTON_UP);
    EXPECT_EQ(items[1].button, 1);
    EXPECT_EQ(items[2].kind, Item::POINTER_MOVED);
    EXPECT_EQ(items[2].column, 39);
    EXPECT_EQ(items[3].kind, Item::BUTTON_DOWN);
    EXPECT_EQ(items[3].button, 2);
}

// Ctrl-C comes as a key with the Ctrl modifier (1 + 4) where the terminal
// reports every key; its going down stands for the interrupt, its coming up
// is a release of C (a key not held), and C alone is a key.
TEST(TerminalKeyParserTest, ControlCIsAnInterrupt) {
    const std::vector<Item> items = parse("\x1b[99;5u\x1b[99;5:3u\x1b[99u");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, Item::INTERRUPT);
    EXPECT_EQ(items[1].key_event, Item::UP);
    EXPECT_EQ(items[2].kind, Item::KEY);
    EXPECT_EQ(items[2].key, static_cast<int>(Key::C));
    EXPECT_EQ(items[2].key_event, Item::DOWN);
}

} // namespace
