#pragma once

#include "engine/core/Event.h"

namespace ks {

/// Updates the view objects whose view string equals the tag: with delta the
/// value is added to theirs, otherwise it replaces theirs.
class EventView : public Event {
public:
    EventView();
    EventView(const std::string& tag, int value, bool delta);

    std::string getTag() const { return m_tag; }
    void setTag(const std::string& tag) { m_tag = tag; }
    int getValue() const { return m_value; }
    void setValue(int value) { m_value = value; }
    bool getDelta() const { return m_delta; }
    void setDelta(bool delta) { m_delta = delta; }

private:
    std::string m_tag;
    int m_value = 0;
    bool m_delta = false;
};

} // namespace ks
