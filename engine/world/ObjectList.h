#pragma once

namespace ks {

class Object;

/// A growable array of object pointers in insertion order. The list never owns
/// the objects; copies share them. The capacity starts at one slot and doubles
/// whenever an insertion finds the list full; it never shrinks.
class ObjectList {
public:
    /// An empty list with room for one pointer.
    ObjectList();
    /// A list of the same pointers, in the same order.
    ObjectList(const ObjectList& other);
    /// Takes the other list's pointers, in the same order.
    ObjectList& operator=(const ObjectList& other);
    /// Frees the list's storage; the objects stay.
    ~ObjectList();

    /// Appends the pointer; -1 for a null pointer or when the list cannot grow.
    int insert(Object* p_o);
    /// Removes the first occurrence, keeping the order of the rest; -1 if the
    /// pointer is not in the list.
    int remove(Object* p_o);
    /// Empties the list, keeping its capacity.
    void clear() { m_count = 0; }

    /// The number of pointers in the list.
    int getCount() const { return m_count; }
    /// The number of pointers the list holds before it must grow.
    int getCapacity() const { return m_capacity; }
    /// Whether the list holds no pointer.
    bool isEmpty() const { return m_count == 0; }

    /// A new list: a copy of this one followed by every pointer of the other.
    ObjectList operator+(const ObjectList& other) const;

private:
    friend class ObjectListIterator;

    bool grow();

    int m_count = 0;
    int m_capacity = 0;
    Object** m_items = nullptr;
};

} // namespace ks
