#include "engine/world/SlotListWalk.h"

#include "engine/world/SlotList.h"

namespace ks {

SlotListWalk::SlotListWalk(SlotList& list)
    : m_list(list), m_end(static_cast<int>(list.m_slots.size())), m_removals_at_start(list.m_removals) {
    ++m_list.m_walks;
}

SlotListWalk::~SlotListWalk() { m_list.endWalk(); }

Object* SlotListWalk::next() {
    while (m_slot < m_end) {
        const SlotList::Slot& slot = m_list.m_slots[m_slot++];
        // Removed before this walk began: a copy taken then would not hold it.
        if (slot.p_o && (slot.removed_at == 0 || slot.removed_at > m_removals_at_start))
            return slot.p_o;
    }
    return nullptr;
}

} // namespace ks
