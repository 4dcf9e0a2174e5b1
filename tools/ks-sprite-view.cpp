// ks-sprite-view: shows sprite files as the game draws them, animated, in a
// window or, with KESTRUNE_DISPLAY=terminal, in the terminal.
//
//   ks-sprite-view FILE...
//
// The sprites stand side by side in the middle of the screen, each with its
// file name below it. Q or Escape quits. The exit status is 0, 1 when a file
// is not a valid sprite (the reader's messages, each naming its file line,
// go to the log, as ks-sprite-check prints them) or the engine cannot
// start, and 2 when no file was named.

#include "engine/app/GameManager.h"
#include "engine/core/EventTypes.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventKeyboard.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/world/Object.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One sprite shown in the middle of its column, its file name below it.
class ShownSprite : public ks::Object {
public:
    ShownSprite(const std::string& label, const std::string& name, ks::Vector position) : m_name(name) {
        setSolidness(ks::SPECTRAL);
        setSprite(label);
        setPosition(position);
    }

    int draw() override {
        const int result = ks::Object::draw();
        const float below = static_cast<float>(getAnimation().getSprite()->getHeight()) / 2.0f + 1.0f;
        ks::DisplayManager::getInstance().drawText(getPosition() + ks::Vector(0.0f, below), m_name, ks::JUSTIFY_CENTER,
                                                   ks::WHITE);
        return result;
    }

private:
    std::string m_name;
};

// Ends the program on Q or Escape.
class Quitter : public ks::Object {
public:
    Quitter() {
        setSolidness(ks::SPECTRAL);
        setVisible(false);
        registerInterest(ks::KEYBOARD_EVENT);
    }

    int eventHandler(const ks::Event* p_event) override {
        const auto* p_key = p_event->as<ks::EventKeyboard>();
        if (!p_key || p_key->getKeyboardAction() != ks::KEY_PRESSED)
            return 0;
        if (p_key->getKey() == ks::Key::Q || p_key->getKey() == ks::Key::ESCAPE)
            ks::GameManager::getInstance().setGameOver();
        return 1;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    ks::GameManager& game = ks::GameManager::getInstance();
    if (game.startUp() != 0) {
        std::fprintf(stderr, "%s: the engine cannot start; see the log\n", argv[0]);
        game.shutDown();
        return 1;
    }
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    const ks::DisplayManager& display = ks::DisplayManager::getInstance();
    const float column = static_cast<float>(display.getHorizontalChars()) / static_cast<float>(argc);
    const float middle = static_cast<float>(display.getVerticalChars()) / 2.0f;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string label = "sprite-" + std::to_string(i);
        if (resources.loadSprite(argv[i], label) != 0) {
            std::fprintf(stderr, "%s: '%s' is not a valid sprite; see the log\n", argv[0], argv[i]);
            status = 1;
            continue;
        }
        new ShownSprite(label, std::filesystem::path(argv[i]).filename().string(),
                        ks::Vector(column * static_cast<float>(i), middle));
    }
    if (status == 0) {
        new Quitter;
        game.run();
    }
    game.shutDown();
    return status;
}
