#pragma once

#include "engine/core/EventTypeTable.h"
#include "engine/core/EventTypes.h"

#include <string>
#include <typeinfo>

namespace ks {

/// A message that a manager delivers to the objects interested in its type.
/// Events are short-lived values built by the sender for one delivery.
///
/// A handler tells events apart with as<T>(), which gives the event as the
/// class T when it is one, and null otherwise:
///
///     if (const auto* p_keyboard = p_event->as<ks::EventKeyboard>())
///         steer(p_keyboard->getKey());
///
/// Every event class names its type in a static member TYPE (a
/// std::string), which its constructors set and as<T>() looks for; a game's
/// own event classes do the same.
class Event {
public:
    /// An event of type UNDEFINED_EVENT.
    Event() = default;
    /// Events are handled through this base.
    virtual ~Event();

    /// The event's type, UNDEFINED_EVENT until a subclass or sender sets it.
    const std::string& getType() const { return EventTypeTable::nameOf(m_type_id); }
    /// Sets the event's type.
    void setType(const std::string& type) { m_type_id = EventTypeTable::idOf(type); }
    /// The id of the event's type (see EventTypeTable).
    EventTypeId getTypeId() const { return m_type_id; }

    /// This event as a T, or null when its type is not T::TYPE or it is not
    /// a T. A handler asks for each class it handles in turn; only the
    /// matching one costs more than a comparison of two ints.
    template <class T>
    const T* as() const;

    /// The id of the event class T's type name, T::TYPE, looked up once.
    template <class T>
    static EventTypeId typeIdOf();

protected:
    /// An event of the type with that id, for the event classes'
    /// constructors: no lookup by name for each event built.
    explicit Event(EventTypeId type_id) : m_type_id(type_id) {}

private:
    EventTypeId m_type_id = UNDEFINED_EVENT_ID;
};

template <class T>
EventTypeId Event::typeIdOf() {
    static const EventTypeId type_id = EventTypeTable::idOf(T::TYPE);
    return type_id;
}

template <class T>
const T* Event::as() const {
    if (m_type_id != typeIdOf<T>())
        return nullptr;
    // The type's name matched. Nearly always the event is exactly a T; a
    // subclass of T, or some other class given T's type name, takes the
    // slower check, and the latter gets null.
    if (typeid(*this) == typeid(T))
        return static_cast<const T*>(this);
    return dynamic_cast<const T*>(this);
}

} // namespace ks
