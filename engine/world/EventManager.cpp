#include "engine/world/EventManager.h"

#include "engine/core/Event.h"
#include "engine/core/EventTypes.h"
#include "engine/core/LogManager.h"
#include "engine/world/Object.h"
#include "engine/world/SlotListWalk.h"
#include "engine/world/WorldManager.h"

#include <unordered_map>
#include <unordered_set>

namespace ks {

namespace {

// Event types claimed by managers above the world, by type. Hashed, as is
// the set below: every interest an object takes or drops asks both.
std::unordered_map<std::string, EventManager::Producer>& claimedEventTypes() {
    static std::unordered_map<std::string, EventManager::Producer> claimed;
    return claimed;
}

// The engine's event types that managers above the world produce: the game
// loop's steps, input and network events.
bool isProducedAboveTheWorld(const std::string& event_type) {
    static const std::unordered_set<std::string> types = {
        STEP_EVENT,    KEYBOARD_EVENT, MOUSE_EVENT,           FOCUS_EVENT,         GAMEPAD_EVENT,
        ACTION_EVENT,  NETWORK_EVENT,  KEYBOARD_NETWORK_EVENT, MOUSE_NETWORK_EVENT, CUSTOM_NETWORK_EVENT};
    return types.count(event_type) != 0;
}

// Keeps the interest of objects in those types in a program that does not
// link the manager producing them (one that uses the world without the game
// loop, say): their managers claim them only where the linker brings them
// in. Registration succeeds there as anywhere, and since nothing produces
// the events, nothing is delivered.
class UnclaimedEngineEvents : public EventManager {
public:
    UnclaimedEngineEvents() { setType("UnclaimedEngineEvents"); }
    bool isValid(const std::string& event_type) const override { return isProducedAboveTheWorld(event_type); }
};

EventManager& unclaimedEngineEvents() {
    static UnclaimedEngineEvents holder;
    return holder;
}

} // namespace

int EventManager::findEvent(EventTypeId type_id) const {
    for (std::size_t i = 0; i < m_interests.size(); ++i)
        if (m_interests[i].type_id == type_id)
            return static_cast<int>(i);
    return -1;
}

int EventManager::findEventByName(const std::string& event_type) const {
    for (std::size_t i = 0; i < m_interests.size(); ++i)
        if (EventTypeTable::nameOf(m_interests[i].type_id) == event_type)
            return static_cast<int>(i);
    return -1;
}

int EventManager::registerInterest(Object* p_o, const std::string& event_type) {
    if (!isValid(event_type)) {
        LogManager::getInstance().writeLog("Manager(%s)::registerInterest(): Event '%s' not valid for this Manager",
                                           getType().c_str(), event_type.c_str());
        return -1;
    }
    const EventTypeId type_id = EventTypeTable::idOf(event_type);
    const int slot = findEvent(type_id);
    if (slot >= 0)
        return m_interests[slot].objects->insert(p_o);
    // A new list: one that fell out of use may still be walked by a delivery.
    auto p_objects = std::make_shared<SlotList>();
    if (p_objects->insert(p_o) != 0)
        return -1;
    m_interests.push_back({type_id, std::move(p_objects)});
    return 0;
}

int EventManager::unregisterInterest(Object* p_o, const std::string& event_type) {
    const EventTypeId type_id = EventTypeTable::find(event_type);
    const int slot = type_id < 0 ? -1 : findEvent(type_id);
    if (slot < 0 || m_interests[slot].objects->remove(p_o) != 0)
        return -1;
    // The slots in use stay contiguous and in the order of registration.
    if (m_interests[slot].objects->isEmpty())
        m_interests.erase(m_interests.begin() + slot);
    return 0;
}

int EventManager::onEvent(const Event* p_event) const {
    const int slot = m_matching_by_name ? slotByName(p_event) : slotById(p_event);
    if (slot < 0)
        return 0;
    // Each type has one slot, so one list holds every receiver.
    const std::shared_ptr<SlotList> p_receivers = m_interests[slot].objects;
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

int EventManager::slotById(const Event* p_event) const {
    const EventTypeId type_id = p_event->getTypeId();
    if (type_id == UNDEFINED_EVENT_ID)
        return refuseUndefined(p_event);
    if (!producesType(type_id, p_event->getType()))
        return refuseInvalid(p_event);
    return findEvent(type_id);
}

int EventManager::slotByName(const Event* p_event) const {
    const std::string event_type = p_event->getType();
    if (event_type == UNDEFINED_EVENT)
        return refuseUndefined(p_event);
    if (!isValid(event_type))
        return refuseInvalid(p_event);
    return findEventByName(event_type);
}

bool EventManager::producesType(EventTypeId type_id, const std::string& event_type) const {
    const auto index = static_cast<std::size_t>(type_id);
    if (index < m_produced_types.size() && m_produced_types[index])
        return true;
    // A refusal is asked again each time, so that its log lines stay.
    if (!isValid(event_type))
        return false;
    if (index >= m_produced_types.size())
        m_produced_types.resize(index + 1, false);
    m_produced_types[index] = true;
    return true;
}

int EventManager::refuseUndefined(const Event* p_event) const {
    LogManager::getInstance().writeLog(1, "Manager(%s)::onEvent(): Warning! Event type %s is undefined.",
                                       getType().c_str(), p_event->getType().c_str());
    return -1;
}

int EventManager::refuseInvalid(const Event* p_event) const {
    LogManager::getInstance().writeLog(1, "Manager(%s)::onEvent(): Error! Event type %s not valid.", getType().c_str(),
                                       p_event->getType().c_str());
    return -1;
}

ObjectList EventManager::getInterested(const std::string& event_type) const {
    const EventTypeId type_id = EventTypeTable::find(event_type);
    const int slot = type_id < 0 ? -1 : findEvent(type_id);
    return slot >= 0 ? m_interests[slot].objects->toObjectList() : ObjectList();
}
void EventManager::claimEventType(const std::string& event_type, Producer producer) {
    claimedEventTypes()[event_type] = producer;
}

EventManager& EventManager::producerOf(const std::string& event_type) {
    const auto claim = claimedEventTypes().find(event_type);
    if (claim != claimedEventTypes().end())
        return claim->second();
    if (isProducedAboveTheWorld(event_type))
        return unclaimedEngineEvents();
    return WorldManager::getInstance();
}

} // namespace ks
