// Ids read from elsewhere (a fuzzed attribute text found this) must not push
// the id counter past the largest int.
#include "tests/support/LogMessages.h"
#include "tests/world/WorldTest.h"

#include <climits>

namespace {

using ObjectIdTest = kstest::WorldTest;

TEST_F(ObjectIdTest, ObjectsMadeAfterReadingTheLargestIdButOneDoNotOverflowTheCounter) {
    ks::Object* p_read = new ks::Object;
    p_read->deserialize("id:2147483646,");
    ASSERT_EQ(p_read->getId(), INT_MAX - 1);

    // The counter now stands at the largest int: the next objects take it
    // and the counter stays there.
    const int ids[] = {(new ks::Object)->getId(), (new ks::Object)->getId(), (new ks::Object)->getId()};
    for (int id : ids)
        EXPECT_EQ(id, INT_MAX);
    EXPECT_EQ(kstest::countMessage(env.readLog(), "Object::Object(): Warning! Ids are used up; later objects share id "
                                                  "2147483647."),
              3);
}

} // namespace
