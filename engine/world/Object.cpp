#include "engine/world/Object.h"

#include "engine/core/EventStep.h"
#include "engine/core/GameManager.h"
#include "engine/core/LogManager.h"
#include "engine/core/EventNetwork.h"
#include "engine/io/NetworkManager.h"

namespace ks {

int Object::s_next_id = 1;

Object::Object() : m_id(s_next_id++) {}

Object::~Object() {
    for (int i = m_event_count - 1; i >= 0; --i)
        unregisterInterest(m_event_names[i]);
}

int Object::setActive(bool active) {
    m_is_active = active;
    return 0;
}

int Object::setPosition(Vector position) {
    m_position = position;
    return 0;
}

int Object::eventHandler(const Event*) { return 0; }

Manager* Object::managerFor(const std::string& event_type) {
    if (event_type == STEP_EVENT)
        return &GameManager::getInstance();
    if (event_type == NETWORK_EVENT || event_type == KEYBOARD_NETWORK_EVENT || event_type == MOUSE_NETWORK_EVENT ||
        event_type == CUSTOM_NETWORK_EVENT)
        return &NetworkManager::getInstance();
    // Every other type belongs to the world, input or network manager, which
    // join this table as they are built; until then no manager produces them.
    return nullptr;
}

int Object::registerInterest(const std::string& event_type) {
    if (m_event_count == MAX_OBJ_EVENTS) {
        LogManager::getInstance().writeLog(
            "Object::registerInterest(): maximum (%d) reached, cannot register for event '%s'", MAX_OBJ_EVENTS,
            event_type.c_str());
        return -1;
    }
    Manager* p_manager = managerFor(event_type);
    if (!p_manager || p_manager->registerInterest(this, event_type) != 0)
        return -1;
    m_event_names[m_event_count++] = event_type;
    return 0;
}

int Object::unregisterInterest(const std::string& event_type) {
    int slot = 0;
    while (slot < m_event_count && m_event_names[slot] != event_type)
        ++slot;
    if (slot == m_event_count) {
        LogManager::getInstance().writeLog("Object::unregisterInterest(): event '%s' not previously registered",
                                           event_type.c_str());
        return -1;
    }
    Manager* p_manager = managerFor(event_type);
    if (!p_manager || p_manager->unregisterInterest(this, event_type) != 0)
        return -1;
    for (int i = slot; i < m_event_count - 1; ++i)
        m_event_names[i] = m_event_names[i + 1];
    --m_event_count;
    return 0;
}

} // namespace ks
