#include "engine/core/Manager.h"

#include "engine/core/Event.h"
#include "engine/core/LogManager.h"
#include "engine/core/ObjectListIterator.h"
#include "engine/world/Object.h"

namespace ks {

Manager::Manager() = default;

Manager::~Manager() = default;

bool Manager::isValid(const std::string&) const { return false; }

int Manager::startUp() {
    if (m_is_started)
        LogManager::getInstance().writeLog(1, "Manager::startUp(): Warning! %s already started.", m_type.c_str());
    m_is_started = true;
    return 0;
}

void Manager::shutDown() {
    if (!m_is_started)
        LogManager::getInstance().writeLog(1, "Manager::shutDown(): Warning! %s not started.", m_type.c_str());
    m_is_started = false;
}

int Manager::findEvent(const std::string& event_type) const {
    for (int i = 0; i < m_event_count; ++i)
        if (m_event_names[i] == event_type)
            return i;
    return -1;
}

int Manager::registerInterest(Object* p_o, const std::string& event_type) {
    if (!isValid(event_type)) {
        LogManager::getInstance().writeLog("Manager(%s)::registerInterest(): Event '%s' not valid for this Manager",
                                           m_type.c_str(), event_type.c_str());
        return -1;
    }
    const int slot = findEvent(event_type);
    if (slot >= 0)
        return m_interest[slot].insert(p_o);
    if (m_event_count == MAX_EVENTS)
        return -1;
    // A slot that fell out of use may still hold its last list: clear it.
    m_event_names[m_event_count] = event_type;
    m_interest[m_event_count].clear();
    if (m_interest[m_event_count].insert(p_o) != 0)
        return -1;
    ++m_event_count;
    return 0;
}

int Manager::unregisterInterest(Object* p_o, const std::string& event_type) {
    const int slot = findEvent(event_type);
    if (slot < 0 || m_interest[slot].remove(p_o) != 0)
        return -1;
    if (m_interest[slot].isEmpty()) {
        // Close the gap so that the slots in use stay contiguous and ordered.
        for (int i = slot; i < m_event_count - 1; ++i) {
            m_event_names[i] = m_event_names[i + 1];
            m_interest[i] = m_interest[i + 1];
        }
        --m_event_count;
    }
    return 0;
}

int Manager::onEvent(const Event* p_event) const {
    const std::string event_type = p_event->getType();
    if (event_type == UNDEFINED_EVENT) {
        LogManager::getInstance().writeLog(1, "Manager(%s)::onEvent(): Warning! Event type %s is undefined.",
                                           m_type.c_str(), event_type.c_str());
        return 0;
    }
    if (!isValid(event_type)) {
        LogManager::getInstance().writeLog(1, "Manager(%s)::onEvent(): Error! Event type %s not valid.",
                                           m_type.c_str(), event_type.c_str());
        return 0;
    }
    // Each type has one slot, so one copied list holds every receiver.
    const ObjectList receivers = getInterested(event_type);
    int count = 0;
    for (ObjectListIterator it(&receivers); !it.isDone(); it.next()) {
        Object* p_o = it.currentObject();
        if (p_o->isActive()) {
            p_o->eventHandler(p_event);
            ++count;
        }
    }
    return count;
}

ObjectList Manager::getInterested(const std::string& event_type) const {
    const int slot = findEvent(event_type);
    return slot >= 0 ? m_interest[slot] : ObjectList();
}

} // namespace ks
