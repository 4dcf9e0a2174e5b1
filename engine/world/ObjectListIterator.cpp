/*
 * Steps an index through the list's slots, checked against the current count at each call, so
 * currentObject() gives null once isDone() holds.
 */
#include "engine/world/ObjectListIterator.h"

#include "engine/world/ObjectList.h"

namespace ks {

ObjectListIterator::ObjectListIterator(const ObjectList* p_list) : m_p_list(p_list) {}

void ObjectListIterator::next() {
    if (m_index < m_p_list->m_count)
        ++m_index;
}

bool ObjectListIterator::isDone() const { return m_index >= m_p_list->m_count; }

Object* ObjectListIterator::currentObject() const { return isDone() ? nullptr : m_p_list->m_items[m_index]; }

} // namespace ks
