/*
 * Key changes queue up between steps and reach the engine's input manager just before its loop
 * runs. keyDown, keyUp and tap only fill m_pending; step() drains it through deliver(), then
 * reports the keys in m_held. The constructor and destructor change the process's current folder
 * and the engine's single instances, so two drivers must not overlap.
 */
#include "tests/support/GameDriver.h"

#include "engine/app/GameManager.h"
#include "engine/app/GameSetUp.h"
#include "engine/core/LogManager.h"
#include "engine/io/InputManager.h"

#include <stdexcept>

namespace kstest {

namespace {

// The keys in the order in which the input manager reports them held: the
// arrows first, then the rest by their engine number. F11 and F12 are never
// reported held.
std::vector<ks::Key> heldKeyOrder() {
    using ks::Key;
    std::vector<Key> order = {Key::UPARROW, Key::DOWNARROW, Key::LEFTARROW, Key::RIGHTARROW,
                              Key::SPACE,   Key::RETURN,    Key::TAB,       Key::ESCAPE};
    for (int key = static_cast<int>(Key::PAUSE); key <= static_cast<int>(Key::BACKSPACE); ++key)
        if (key != static_cast<int>(Key::F11) && key != static_cast<int>(Key::F12))
            order.push_back(static_cast<Key>(key));
    return order;
}

} // namespace

GameDriver::GameDriver(const TestEnvironment& environment, const std::filesystem::path& data_folder, Display display,
                       const std::string& settings)
    : m_previous_folder(std::filesystem::current_path()) {
    const std::string headless = display == Display::Headless ? "true" : "false";
    // Each entry ends with a comma, so the caller's settings can follow as they stand.
    environment.writeConfig("headless:" + headless + ",\nrandom_seed:1,\nframe_time:0,\n" + settings);
    std::filesystem::current_path(data_folder);
    ks::LogManager& log = ks::LogManager::getInstance();
    log.setLogLevel(1);
    if (ks::GameManager::getInstance().startUp() != 0)
        throw std::runtime_error("the engine did not start");
    log.setFlush(true);
    gameSetUp();
}

GameDriver::~GameDriver() {
    ks::GameManager::getInstance().shutDown();
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing if the old folder is gone.
    std::filesystem::current_path(m_previous_folder, ignored);
}

void GameDriver::keyDown(ks::Key key) {
    // A repeated keyDown finds the key already in the set and queues no second press.
    if (m_held.insert(key).second)
        m_pending.emplace_back(key, ks::KEY_PRESSED);
}

void GameDriver::keyUp(ks::Key key) {
    if (m_held.erase(key) > 0)
        m_pending.emplace_back(key, ks::KEY_RELEASED);
}

void GameDriver::tap(ks::Key key) {
    // m_held is left alone, so a key held by keyDown stays held after a tap.
    m_pending.emplace_back(key, ks::KEY_PRESSED);
    m_pending.emplace_back(key, ks::KEY_RELEASED);
}

void GameDriver::step(int count) {
    static const std::vector<ks::Key> held_order = heldKeyOrder();
    for (int i = 0; i < count; ++i) {
        // After keyDown, step(3) delivers KEY_PRESSED and KEY_DOWN in the first step and only
        // KEY_DOWN in the other two.
        for (const auto& [key, action] : m_pending)
            deliver(key, action);
        m_pending.clear();
        // Walking held_order gives the manager's order, which the set's own sorting would not; a
        // held key missing from it, such as F11, gets no held event.
        for (ks::Key key : held_order)
            if (m_held.count(key) > 0)
                deliver(key, ks::KEY_DOWN);
        ks::GameManager::getInstance().step();
    }
}

void GameDriver::deliver(ks::Key key, ks::KeyboardAction action) const {
    ks::EventKeyboard event;
    event.setKey(key);
    event.setKeyboardAction(action);
    ks::InputManager::getInstance().deliver(event);
}

ks::ObjectList GameDriver::objectsOfType(const std::string& type) const {
    const ks::ObjectList everything = ks::WorldManager::getInstance().getAllObjects(true);
    ks::ObjectList of_type;
    for (ks::ObjectListIterator it(&everything); !it.isDone(); it.next())
        if (it.currentObject()->getType() == type)
            of_type.insert(it.currentObject());
    return of_type;
}

} // namespace kstest
