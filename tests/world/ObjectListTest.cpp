/*
 * Checks a growing list of object pointers and the iterator that walks it: insertion, removal,
 * copying, joining and reading while the list changes. The fixture owns five objects and the lists
 * only point at them, so removing or clearing does not end an object's life.
 */
#include "engine/world/ObjectList.h"
#include "engine/world/Object.h"
#include "engine/world/ObjectListIterator.h"
#include "tests/world/WorldTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ks::Object;
using ks::ObjectList;
using ks::ObjectListIterator;

using kstest::contents;

class ObjectListTest : public ::testing::Test {
protected:
    ObjectListTest() {
        for (auto& object : m_objects)
            object = std::make_unique<Object>();
    }
    // Lends a pointer without giving up ownership; i must be 0 to 4, as nothing checks it.
    Object* o(int i) { return m_objects[i].get(); }

    // Outlives the lists, which are local to the test bodies.
    std::unique_ptr<Object> m_objects[5];
};

TEST_F(ObjectListTest, GrowsByDoublingAndKeepsOrder) {
    ObjectList list;
    EXPECT_EQ(list.getCapacity(), 1);
    // Capacity after each insert: it doubles only when the list is full, so the fourth object
    // still fits in 4 and the fifth makes it 8.
    const int expected_capacity[] = {1, 2, 4, 4, 8};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.insert(o(i)), 0);
        EXPECT_EQ(list.getCapacity(), expected_capacity[i]);
    }
    EXPECT_EQ(list.getCount(), 5);
    EXPECT_EQ(contents(list), (std::vector<Object*>{o(0), o(1), o(2), o(3), o(4)}));
}

TEST_F(ObjectListTest, RefusesNullAndAllowsDuplicates) {
    ObjectList list;
    EXPECT_EQ(list.insert(nullptr), -1);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.insert(o(0)), 0);
    EXPECT_EQ(list.insert(o(0)), 0);
    EXPECT_EQ(list.getCount(), 2);
}

TEST_F(ObjectListTest, RemovesFirstOccurrenceKeepingOrder) {
    ObjectList list;
    list.insert(o(0));
    list.insert(o(1));
    list.insert(o(2));
    list.insert(o(1));
    // From 0, 1, 2, 1 the first removal leaves 0, 2, 1 and the second leaves 0, 2. The third finds
    // nothing and returns -1.
    EXPECT_EQ(list.remove(o(1)), 0);
    EXPECT_EQ(contents(list), (std::vector<Object*>{o(0), o(2), o(1)}));
    EXPECT_EQ(list.remove(o(1)), 0);
    EXPECT_EQ(list.remove(o(1)), -1);
    EXPECT_EQ(contents(list), (std::vector<Object*>{o(0), o(2)}));
    EXPECT_EQ(list.getCapacity(), 4); // capacity never shrinks

    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.remove(o(0)), -1);
    EXPECT_EQ(list.getCapacity(), 4);
}

TEST_F(ObjectListTest, CopiesAreIndependent) {
    ObjectList list;
    list.insert(o(0));
    list.insert(o(1));
    ObjectList copy(list);
    copy.remove(o(0));
    copy.insert(o(2));
    EXPECT_EQ(contents(list), (std::vector<Object*>{o(0), o(1)}));
    EXPECT_EQ(contents(copy), (std::vector<Object*>{o(1), o(2)}));

    // Assignment replaces what the copy held, and clearing the source afterwards must not reach
    // it.
    copy = list;
    list.clear();
    EXPECT_EQ(contents(copy), (std::vector<Object*>{o(0), o(1)}));
    EXPECT_EQ(copy.getCapacity(), 2);

    // Self-assignment must keep the contents; an operator that released its storage before copying
    // would lose them.
    ObjectList& same = copy;
    copy = same;
    EXPECT_EQ(contents(copy), (std::vector<Object*>{o(0), o(1)}));
}

TEST_F(ObjectListTest, ConcatenationPutsTheLeftListFirst) {
    ObjectList left;
    left.insert(o(0));
    left.insert(o(1));
    ObjectList right;
    right.insert(o(2));
    right.insert(o(3));
    right.insert(o(4));
    const ObjectList sum = left + right;
    EXPECT_EQ(contents(sum), (std::vector<Object*>{o(0), o(1), o(2), o(3), o(4)}));
    EXPECT_EQ(left.getCount(), 2);
    EXPECT_EQ(right.getCount(), 3);
    // Both operands may be the same list.
    EXPECT_EQ(contents(left + left), (std::vector<Object*>{o(0), o(1), o(0), o(1)}));
}

TEST_F(ObjectListTest, IteratorReadsTheListAsItChanges) {
    ObjectList empty;
    ObjectListIterator on_empty(&empty);
    EXPECT_TRUE(on_empty.isDone());
    EXPECT_EQ(on_empty.currentObject(), nullptr);

    ObjectList list;
    list.insert(o(0));
    list.insert(o(1));
    list.insert(o(2));
    ObjectListIterator it(&list);
    it.next();
    EXPECT_EQ(it.currentObject(), o(1));
    // The iterator keeps its place, not its object: at index 1 it read object 1, and after the
    // removal index 1 holds object 2.
    list.remove(o(0)); // the later pointers move down under the iterator
    EXPECT_EQ(it.currentObject(), o(2));
    it.next();
    it.next(); // never passes the end
    EXPECT_TRUE(it.isDone());
    EXPECT_EQ(it.currentObject(), nullptr);
    // The second next left the index at 2, the count, so the object inserted there becomes
    // current. Had it moved on to 3, this object would have been skipped.
    list.insert(o(3));
    EXPECT_FALSE(it.isDone());
    EXPECT_EQ(it.currentObject(), o(3));
    it.first();
    EXPECT_EQ(it.currentObject(), o(1));
}

} // namespace
