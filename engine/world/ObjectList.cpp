/*
 * Keeps object pointers in one array, of which the first m_count slots are in use. insert() fills
 * the next slot and calls grow() when none is free; remove() closes the gap it makes. Allocation
 * is nothrow, so lack of memory shows as a null array or a failure result.
 */
#include "engine/world/ObjectList.h"

#include <algorithm>
#include <new>
#include <utility>

namespace ks {

ObjectList::ObjectList() {
    m_items = new (std::nothrow) Object*[1];
    if (m_items)
        m_capacity = 1;
}

ObjectList::ObjectList(const ObjectList& other) {
    const int capacity = std::max(other.m_capacity, 1);
    m_items = new (std::nothrow) Object*[capacity];
    // The members keep their defaults here, so a failed copy is an empty list of capacity 0, which
    // grow() can still enlarge.
    if (!m_items)
        return;
    m_capacity = capacity;
    m_count = other.m_count;
    std::copy(other.m_items, other.m_items + other.m_count, m_items);
}

ObjectList& ObjectList::operator=(const ObjectList& other) {
    if (this == &other)
        return *this;
    ObjectList copy(other);
    // After the swaps the local copy holds the old array and frees it on return.
    std::swap(m_count, copy.m_count);
    std::swap(m_capacity, copy.m_capacity);
    std::swap(m_items, copy.m_items);
    return *this;
}

ObjectList::~ObjectList() { delete[] m_items; }

bool ObjectList::grow() {
    const int capacity = m_capacity > 0 ? m_capacity * 2 : 1;
    Object** items = new (std::nothrow) Object*[capacity];
    if (!items)
        return false;
    std::copy(m_items, m_items + m_count, items);
    delete[] m_items;
    m_items = items;
    m_capacity = capacity;
    return true;
}

int ObjectList::insert(Object* p_o) {
    if (!p_o)
        return -1;
    if (m_count == m_capacity && !grow())
        return -1;
    m_items[m_count++] = p_o;
    return 0;
}

int ObjectList::remove(Object* p_o) {
    Object** end = m_items + m_count;
    Object** found = std::find(m_items, end, p_o);
    if (found == end)
        return -1;
    // Shifts the tail one slot left: removing a from a, b, c leaves b, c.
    std::copy(found + 1, end, found);
    --m_count;
    return 0;
}

ObjectList ObjectList::operator+(const ObjectList& other) const {
    ObjectList sum(*this);
    // A failed growth skips that pointer; the rest are still tried.
    for (int i = 0; i < other.m_count; ++i)
        sum.insert(other.m_items[i]);
    return sum;
}

} // namespace ks
