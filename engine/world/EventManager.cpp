#include "engine/world/EventManager.h"

#include "engine/core/Event.h"
#include "engine/core/LogManager.h"
#include "engine/world/Object.h"
#include "engine/world/SlotListWalk.h"
#include "engine/world/WorldManager.h"

#include <map>

namespace ks {

namespace {

// Event types claimed by managers above the world, by type.
std::map<std::string, EventManager::Producer>& claimedEventTypes() {
    static std::map<std::string, EventManager::Producer> claimed;
    return claimed;
}

} // namespace

int EventManager::findEvent(const std::string& event_type) const {
    for (int i = 0; i < m_event_count; ++i)
        if (m_event_names[i] == event_type)
            return i;
    return -1;
}

int EventManager::registerInterest(Object* p_o, const std::string& event_type) {
    if (!isValid(event_type)) {
        LogManager::getInstance().writeLog("Manager(%s)::registerInterest(): Event '%s' not valid for this Manager",
                                           getType().c_str(), event_type.c_str());
        return -1;
    }
    const int slot = findEvent(event_type);
    if (slot >= 0)
        return m_interest[slot]->insert(p_o);
    if (m_event_count == MAX_EVENTS)
        return -1;
    // A new list: one that fell out of use may still be walked by a delivery.
    auto p_interest = std::make_shared<SlotList>();
    if (p_interest->insert(p_o) != 0)
        return -1;
    m_event_names[m_event_count] = event_type;
    m_interest[m_event_count] = std::move(p_interest);
    ++m_event_count;
    return 0;
}

int EventManager::unregisterInterest(Object* p_o, const std::string& event_type) {
    const int slot = findEvent(event_type);
    if (slot < 0 || m_interest[slot]->remove(p_o) != 0)
        return -1;
    if (m_interest[slot]->isEmpty()) {
        // Close the gap so that the slots in use stay contiguous and ordered.
        for (int i = slot; i < m_event_count - 1; ++i) {
            m_event_names[i] = m_event_names[i + 1];
            m_interest[i] = m_interest[i + 1];
        }
        --m_event_count;
        m_interest[m_event_count].reset();
    }
    return 0;
}

int EventManager::onEvent(const Event* p_event) const {
    const std::string event_type = p_event->getType();
    if (event_type == UNDEFINED_EVENT) {
        LogManager::getInstance().writeLog(1, "Manager(%s)::onEvent(): Warning! Event type %s is undefined.",
                                           getType().c_str(), event_type.c_str());
        return 0;
    }
    if (!isValid(event_type)) {
        LogManager::getInstance().writeLog(1, "Manager(%s)::onEvent(): Error! Event type %s not valid.",
                                           getType().c_str(), event_type.c_str());
        return 0;
    }
    // Each type has one slot, so one list holds every receiver.
    const int slot = findEvent(event_type);
    if (slot < 0)
        return 0;
    const std::shared_ptr<SlotList> p_receivers = m_interest[slot];
    SlotListWalk walk(*p_receivers);
    int count = 0;
    while (Object* p_o = walk.next()) {
        if (p_o->isActive()) {
            p_o->eventHandler(p_event);
            ++count;
        }
    }
    return count;
}

ObjectList EventManager::getInterested(const std::string& event_type) const {
    const int slot = findEvent(event_type);
    return slot >= 0 ? m_interest[slot]->toObjectList() : ObjectList();
}

void EventManager::claimEventType(const std::string& event_type, Producer producer) {
    claimedEventTypes()[event_type] = producer;
}

EventManager& EventManager::producerOf(const std::string& event_type) {
    const auto claim = claimedEventTypes().find(event_type);
    if (claim != claimedEventTypes().end())
        return claim->second();
    return WorldManager::getInstance();
}

} // namespace ks
