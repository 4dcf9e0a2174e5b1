/*
 * Keeps object pointers in insertion order and lets walks go on undisturbed while objects come and
 * go. Removal only empties a slot; during a walk the slot keeps its pointer and a removal number,
 * which SlotListWalk compares with the number at its own start. When the last walk ends, endWalk
 * clears those slots, and closeUpIfSparse may then move the rest together and correct the places
 * stored in the objects.
 */
#include "engine/world/SlotList.h"

#include "engine/world/Object.h"

namespace ks {

namespace {

// Below this many slots an empty slot costs less than closing up.
constexpr int FEW_SLOTS = 32;

} // namespace

int SlotList::insert(Object* p_o) {
    if (!p_o)
        return -1;
    const int slot = static_cast<int>(m_slots.size());
    m_slots.push_back(Slot{p_o, 0});
    // A place already held in this list stays: it is the first of the two.
    if (m_place && placedSlotOf(p_o) < 0)
        p_o->m_list_places.*m_place = slot;
    ++m_count;
    return 0;
}

int SlotList::remove(Object* p_o) {
    int slot = m_place ? placedSlotOf(p_o) : -1;
    if (slot < 0)
        slot = firstSlotOf(p_o);
    if (slot < 0)
        return -1;
    empty(slot);
    closeUpIfSparse();
    return 0;
}

// The object's place, when it names a slot of this list that holds it.
int SlotList::placedSlotOf(const Object* p_o) const {
    // The place may be stale or belong to another list that shares the same member, so the slot it
    // names is checked before use.
    const int slot = p_o->m_list_places.*m_place;
    if (slot < 0 || slot >= static_cast<int>(m_slots.size()))
        return -1;
    const Slot& held = m_slots[slot];
    return held.p_o == p_o && held.removed_at == 0 ? slot : -1;
}

int SlotList::firstSlotOf(const Object* p_o) const {
    for (int slot = 0; slot < static_cast<int>(m_slots.size()); ++slot)
        if (m_slots[slot].p_o == p_o && m_slots[slot].removed_at == 0)
            return slot;
    return -1;
}

void SlotList::empty(int slot) {
    Slot& emptied = m_slots[slot];
    if (m_place && emptied.p_o->m_list_places.*m_place == slot)
        emptied.p_o->m_list_places.*m_place = -1;
    if (m_walks > 0) {
        // Numbers start at 1, as 0 means held. A walk begun at count 2 still sees a slot stamped
        // 3, but not one stamped 2.
        emptied.removed_at = ++m_removals;
        m_kept.push_back(slot);
    } else {
        emptied.p_o = nullptr;
    }
    --m_count;
}

void SlotList::endWalk() {
    if (--m_walks > 0)
        return;
    for (int slot : m_kept)
        m_slots[slot] = Slot{nullptr, 0};
    m_kept.clear();
    m_removals = 0;
    closeUpIfSparse();
}

void SlotList::closeUpIfSparse() {
    const int slots = static_cast<int>(m_slots.size());
    // With 40 slots, 20 objects leave the list alone, while 19 leave 21 empty and close it up to
    // 19.
    if (m_walks > 0 || slots <= FEW_SLOTS || slots - m_count <= m_count)
        return;
    int kept = 0;
    for (const Slot& slot : m_slots) {
        if (!slot.p_o)
            continue;
        // Only the slot the object names passes its place on; a second copy of the pointer must
        // not take it over.
        if (m_place && slot.p_o->m_list_places.*m_place == static_cast<int>(&slot - m_slots.data()))
            slot.p_o->m_list_places.*m_place = kept;
        m_slots[kept++] = slot;
    }
    m_slots.resize(kept);
}

ObjectList SlotList::toObjectList() const {
    ObjectList list;
    forEach([&list](Object* p_o) { list.insert(p_o); });
    return list;
}

int SlotList::orderOf(const Object* p_o) const { return p_o->m_list_places.*m_place; }

} // namespace ks
