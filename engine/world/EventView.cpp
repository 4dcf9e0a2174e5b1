/*
 * Builds view events, either blank for the setters to fill or complete at once.
 */
#include "engine/world/EventView.h"

namespace ks {

EventView::EventView() : Event(typeIdOf<EventView>()) {}

EventView::EventView(const std::string& tag, int value, bool delta)
    : Event(typeIdOf<EventView>()), m_tag(tag), m_value(value), m_delta(delta) {}

} // namespace ks
