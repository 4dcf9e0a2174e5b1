#pragma once

#include "engine/world/ListPlaces.h"
#include "engine/world/ObjectList.h"

#include <cstdint>
#include <vector>

namespace ks {

class Object;

/// Object pointers in insertion order, as the world keeps them: appending
/// and removing cost no copying, and a walk (SlotListWalk) sees the list as
/// it was when the walk began without copying it.
///
/// A removed object leaves an empty slot behind; the slots are closed up
/// when more than half are empty and no walk is under way, which keeps the
/// order. A list given a kind of place (ListPlaces) keeps each object's slot
/// in the object, so removal finds it at once; other lists search for it.
class SlotList {
public:
    /// A list that searches for the objects it removes.
    SlotList() = default;
    /// A list that keeps each object's slot in that member of its ListPlaces.
    explicit SlotList(int ListPlaces::*place) : m_place(place) {}
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;

    /// Appends the pointer; -1 for a null pointer. A pointer may be held twice.
    int insert(Object* p_o);
    /// Removes the first slot holding the pointer; -1 if none does.
    int remove(Object* p_o);

    /// The number of objects held, empty slots not counted.
    int getCount() const { return m_count; }
    /// Whether the list holds no object.
    bool isEmpty() const { return m_count == 0; }
    /// The objects in order, as a list of their own.
    ObjectList toObjectList() const;
    /// Calls visit with each object in order; visit must not change the list.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (const Slot& slot : m_slots)
            if (slot.p_o && slot.removed_at == 0)
                visit(slot.p_o);
    }
    /// A number that grows with the object's place in the list, for sorting
    /// objects into list order. Only for a list that keeps places, and only
    /// for an object it holds.
    int orderOf(const Object* p_o) const;

private:
    friend class SlotListWalk;

    // A slot holds an object while removed_at is 0. An object removed while a
    // walk is under way keeps its pointer, with the count of removals so far,
    // so that walks that began before it still see it; other empty slots hold
    // null.
    struct Slot {
        Object* p_o;
        std::uint64_t removed_at;
    };

    int firstSlotOf(const Object* p_o) const;
    int placedSlotOf(const Object* p_o) const;
    void empty(int slot);
    void endWalk();
    void closeUpIfSparse();

    std::vector<Slot> m_slots;
    int m_count = 0;
    int ListPlaces::*m_place = nullptr;
    // Walks under way, removals since the first of them began, and the slots
    // emptied meanwhile, which keep their pointers until the last one ends.
    int m_walks = 0;
    std::uint64_t m_removals = 0;
    std::vector<int> m_kept;
};

} // namespace ks
