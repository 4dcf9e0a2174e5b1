#pragma once

namespace ks {

class Object;

/// A growable array of object pointers in insertion order. The list never owns
/// the objects; copies share them. The capacity starts at one slot and doubles
/// whenever an insertion finds the list full; it never shrinks.
class ObjectList {
public:
    ObjectList();
    ObjectList(const ObjectList& other);
    ObjectList& operator=(const ObjectList& other);
    ~ObjectList();

    /// Appends the pointer; -1 for a null pointer or when the list cannot grow.
    int insert(Object* p_o);
    /// Removes the first occurrence, keeping the order of the rest; -1 if the
    /// pointer is not in the list.
    int remove(Object* p_o);
    void clear() { m_count = 0; }

    int getCount() const { return m_count; }
    int getCapacity() const { return m_capacity; }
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
