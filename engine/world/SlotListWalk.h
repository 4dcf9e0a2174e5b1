#pragma once

#include <cstdint>

namespace ks {

class Object;
class SlotList;

/// Walks a SlotList as it was when the walk began, as a copy of it would be
/// walked: objects appended meanwhile are not reached, objects removed
/// meanwhile still are, each in its old place. The list must outlive the
/// walk; walks may nest.
class SlotListWalk {
public:
    /// Begins a walk of the list as it is now.
    explicit SlotListWalk(SlotList& list);
    /// Ends the walk, so that the list may close up its slots again.
    ~SlotListWalk();
    SlotListWalk(const SlotListWalk&) = delete;
    SlotListWalk& operator=(const SlotListWalk&) = delete;

    /// The next object, or null at the end.
    Object* next();

private:
    SlotList& m_list;
    int m_slot = 0;
    int m_end;
    std::uint64_t m_removals_at_start;
};

} // namespace ks
