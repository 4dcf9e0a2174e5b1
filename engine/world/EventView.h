#pragma once

#include "engine/core/Event.h"

namespace ks {

/// Updates the view objects whose view string equals the tag: with delta the
/// value is added to theirs, otherwise it replaces theirs.
class EventView : public Event {
public:
    /// The type name (VIEW_EVENT), by which as<EventView>() knows the event.
    static inline const std::string& TYPE = VIEW_EVENT;

    /// A view event with an empty tag.
    EventView();
    /// A view event for the view objects of the tag, adding the value with
    /// delta, else replacing theirs with it.
    EventView(const std::string& tag, int value, bool delta);

    /// The view string of the view objects concerned.
    std::string getTag() const { return m_tag; }
    /// Sets the view string of the view objects concerned.
    void setTag(const std::string& tag) { m_tag = tag; }
    /// The value added or set.
    int getValue() const { return m_value; }
    /// Sets the value added or set.
    void setValue(int value) { m_value = value; }
    /// Whether the value is added to theirs rather than replacing it.
    bool getDelta() const { return m_delta; }
    /// Sets whether the value is added rather than replacing theirs.
    void setDelta(bool delta) { m_delta = delta; }

private:
    std::string m_tag;
    int m_value = 0;
    bool m_delta = false;
};

} // namespace ks
