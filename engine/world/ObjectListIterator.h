#pragma once

namespace ks {

class Object;
class ObjectList;

/// Walks an ObjectList by slot index. It reads the list's count at every call,
/// so changing the list while walking it shifts pointers under the iterator:
/// code that may change a list while walking it walks a copy.
class ObjectListIterator {
public:
    /// An iterator at the list's first slot.
    explicit ObjectListIterator(const ObjectList* p_list);

    /// Goes back to the first slot.
    void first() { m_index = 0; }
    /// Goes on to the next slot, never past the end.
    void next();
    /// Whether the iterator is past the list's last slot.
    bool isDone() const;
    /// The pointer at the current slot, or null past the end.
    Object* currentObject() const;

private:
    const ObjectList* m_p_list;
    int m_index = 0;
};

} // namespace ks
