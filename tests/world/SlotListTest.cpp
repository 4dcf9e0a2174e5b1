#include "engine/world/SlotList.h"
#include "engine/world/Object.h"
#include "engine/world/SlotListWalk.h"
#include "tests/world/WorldTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ks::ListPlaces;
using ks::Object;
using ks::SlotList;
using ks::SlotListWalk;
using Objects = std::vector<Object*>;

Objects walked(SlotList& list) {
    Objects seen;
    SlotListWalk walk(list);
    while (Object* p_o = walk.next())
        seen.push_back(p_o);
    return seen;
}

// The objects are made while the world is stopped, so no world list holds
// them and their places are the test's own.
class SlotListTest : public ::testing::TestWithParam<bool> {
protected:
    SlotListTest() : m_list(GetParam() ? SlotList(&ListPlaces::active) : SlotList()) {
        for (auto& object : m_objects)
            object = std::make_unique<Object>();
    }
    Object* o(int i) { return m_objects[i].get(); }

    kstest::TestEnvironment m_env;
    std::unique_ptr<Object> m_objects[100];
    SlotList m_list;
};

TEST_P(SlotListTest, RemovalKeepsTheOrderThroughClosingUp) {
    EXPECT_EQ(m_list.insert(nullptr), -1);
    Objects expected;
    for (int i = 0; i < 100; ++i)
        m_list.insert(o(i));
    // Enough removals that the emptied slots are closed up, twice over.
    for (int i = 0; i < 100; ++i) {
        if (i % 4 != 3)
            EXPECT_EQ(m_list.remove(o(i)), 0);
        else
            expected.push_back(o(i));
    }
    EXPECT_EQ(m_list.remove(o(0)), -1);
    EXPECT_EQ(m_list.getCount(), 25);
    EXPECT_EQ(kstest::contents(m_list.toObjectList()), expected);

    // An object filed again goes to the end, and is found there after the
    // slots moved.
    m_list.remove(o(3));
    m_list.insert(o(3));
    m_list.remove(o(7));
    expected.erase(expected.begin(), expected.begin() + 2);
    expected.push_back(o(3));
    EXPECT_EQ(walked(m_list), expected);
}

TEST_P(SlotListTest, ADuplicateGoesFirstWhereverItSits) {
    m_list.insert(o(0));
    m_list.insert(o(1));
    m_list.insert(o(0));
    m_list.remove(o(0));
    EXPECT_EQ(kstest::contents(m_list.toObjectList()), (Objects{o(1), o(0)}));
    m_list.insert(o(2));
    EXPECT_EQ(m_list.remove(o(0)), 0);
    EXPECT_EQ(m_list.remove(o(0)), -1);
    EXPECT_EQ(kstest::contents(m_list.toObjectList()), (Objects{o(1), o(2)}));
}

// A walk sees the list as a copy taken when it began would show it, however
// the list changes meanwhile, and so does a walk that begins inside it.
TEST_P(SlotListTest, AWalkSeesTheListAsItStoodWhenItBegan) {
    for (int i = 0; i < 60; ++i)
        m_list.insert(o(i));
    m_list.remove(o(0)); // before the walk: not seen
    Objects outer_seen;
    Objects inner_seen;
    {
        SlotListWalk outer(m_list);
        outer_seen.push_back(outer.next()); // o(1)
        for (int i = 2; i < 50; ++i)
            m_list.remove(o(i)); // removed ahead of the walk: still seen
        m_list.insert(o(0));     // appended: not seen
        m_list.remove(o(55));
        m_list.insert(o(55)); // moved to the end: seen once, in its old place
        inner_seen = walked(m_list);
        while (Object* p_o = outer.next())
            outer_seen.push_back(p_o);
    }
    Objects all_but_first;
    for (int i = 1; i < 60; ++i)
        all_but_first.push_back(o(i));
    EXPECT_EQ(outer_seen, all_but_first);

    Objects now{o(1)};
    for (int i = 50; i < 60; ++i)
        if (i != 55)
            now.push_back(o(i));
    now.push_back(o(0));
    now.push_back(o(55));
    EXPECT_EQ(inner_seen, now);
    // Once the walk is over, the removed are gone for good.
    EXPECT_EQ(walked(m_list), now);
    EXPECT_EQ(kstest::contents(m_list.toObjectList()), now);
}

INSTANTIATE_TEST_SUITE_P(PlacesKeptOrSought, SlotListTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "PlacesKept" : "Sought";
                         });

} // namespace
