#pragma once

#include "engine/io/EventKeyboard.h"
#include "engine/world/ObjectList.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kstest {

// Runs the whole game inside the test process, step by step, without a
// window unless one is asked for: the engine starts with a fixed random seed and no frame
// pacing, the game's set-up runs in the data folder, and each step first
// hands the chosen keyboard events to the input manager's delivery, the way
// the input manager reports a real keyboard: the keys that went down or up,
// then a held event for every key still down, in the input manager's order.
// The events come just before the loop's step rather than inside it, so the
// objects see input and step events take turns exactly as in the game.
class GameDriver {
public:
    enum class Display { Headless, Window };

    // Settings may add to the driver's own ("action_fire:C,").
    explicit GameDriver(const TestEnvironment& environment,
                        const std::filesystem::path& data_folder = sourceDir() / "data",
                        Display display = Display::Headless, const std::string& settings = "");
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // The key goes down before the next step and stays down.
    void keyDown(ks::Key key);
    // The key comes up before the next step.
    void keyUp(ks::Key key);
    // The key goes down and up again within the next step: a quick tap,
    // which gives no held event.
    void tap(ks::Key key);

    // Runs whole steps of the game loop.
    void step(int count = 1);

    // The objects of the type in the world, active ones first, then inactive.
    ks::ObjectList objectsOfType(const std::string& type) const;
    int countOf(const std::string& type) const { return objectsOfType(type).getCount(); }
    // The first object of the type as its class, or null.
    template <class T>
    T* find(const std::string& type) const;

private:
    void deliver(ks::Key key, ks::KeyboardAction action) const;

    std::filesystem::path m_previous_folder;
    std::vector<std::pair<ks::Key, ks::KeyboardAction>> m_pending;
    std::set<ks::Key> m_held;
};

template <class T>
T* GameDriver::find(const std::string& type) const {
    const ks::ObjectList objects = objectsOfType(type);
    return objects.isEmpty() ? nullptr : dynamic_cast<T*>(ks::ObjectListIterator(&objects).currentObject());
}

} // namespace kstest
