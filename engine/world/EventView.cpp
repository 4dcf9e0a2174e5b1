#include "engine/world/EventView.h"

namespace ks {

EventView::EventView() { setType(VIEW_EVENT); }

EventView::EventView(const std::string& tag, int value, bool delta) : m_tag(tag), m_value(value), m_delta(delta) {
    setType(VIEW_EVENT);
}

} // namespace ks
