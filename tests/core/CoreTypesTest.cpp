/*
 * Checks the engine's small value types and free functions against literal numbers: vector
 * arithmetic, box equality, overlap and containment, an object's box placed in the world,
 * distance, ranges and the clock text. Several tests walk a table and put each row through the
 * same assertions, so a new case is a new row. Edges and end values count as inside for boxes and
 * ranges alike, and many rows sit exactly on such a limit or 0.01 beyond it. The tests share no
 * fixture and no state.
 */
#include "engine/core/Box.h"
#include "engine/core/Utility.h"
#include "engine/core/Vector.h"
#include "engine/world/Object.h"
#include "engine/world/WorldBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace {

using ks::Box;
using ks::Vector;

TEST(Vector, MagnitudeAndNormalize) {
    struct Case {
        Vector v;
        float magnitude;
        Vector normalized;
    };
    // For (3, 4) the magnitude is the root of 9 + 16, which is 5, and the unit vector is (3/5,
    // 4/5). The zero vector has no direction and must stay (0, 0), where a plain division by its
    // magnitude would give NaN.
    const Case cases[] = {
        {Vector(3, 4), 5.0f, Vector(0.6f, 0.8f)},
        {Vector(0, 0), 0.0f, Vector(0, 0)},
        {Vector(0, -2), 2.0f, Vector(0, -1)},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.v.getMagnitude(), c.magnitude);
        // normalize() changes the vector in place, so it works on a copy of the const row.
        Vector n = c.v;
        n.normalize();
        EXPECT_FLOAT_EQ(n.getX(), c.normalized.getX());
        EXPECT_FLOAT_EQ(n.getY(), c.normalized.getY());
    }
}

TEST(Vector, ArithmeticAndComparison) {
    Vector a(1, 2);
    const Vector b(3, -5);
    EXPECT_EQ(a + b, Vector(4, -3));
    EXPECT_EQ(a - b, Vector(-2, 7));
    // From here on a is changed in place and each check builds on the one before: (1, 2) becomes
    // (4, -3), and halving that gives (2, -1.5).
    a += b;
    EXPECT_EQ(a, Vector(4, -3));
    a.scale(0.5f);
    EXPECT_EQ(a, Vector(2, -1.5f));
    a.setXY(7, 8);
    EXPECT_EQ(a, Vector(7, 8));
    EXPECT_NE(a, Vector(7, 9));
    // NaN is unequal to itself, so a vector holding one must not equal even itself. This rules out
    // a shortcut that compares addresses, and != has to stay the exact opposite of ==.
    const Vector not_a_number(std::nanf(""), 0);
    EXPECT_FALSE(not_a_number == not_a_number);
    EXPECT_TRUE(not_a_number != not_a_number);
}

TEST(Box, DefaultsAndEquality) {
    const Box empty;
    EXPECT_EQ(empty.getCorner(), Vector());
    EXPECT_EQ(empty.getHorizontal(), 0.0f);
    EXPECT_EQ(empty.getVertical(), 0.0f);
    EXPECT_TRUE(Box(Vector(1, 2), 3, 4) == Box(Vector(1, 2), 3, 4));
    // This row differs from its partner in the vertical size only, the next one in the corner
    // only, so ignoring either in the comparison would fail.
    EXPECT_FALSE(Box(Vector(1, 2), 3, 4) == Box(Vector(1, 2), 3, 5));
    EXPECT_FALSE(Box(Vector(1, 2), 3, 4) == Box(Vector(0, 2), 3, 4));
}

TEST(BoxTests, IntersectionIncludesTouchingEdges) {
    struct Case {
        Box a;
        Box b;
        bool intersects;
    };
    // A box is its corner, then its horizontal and vertical size. In the cross, the first box
    // spans x 0 to 4 and y 0 to 1, the second x 1 to 2 and y -2 to 3. They overlap on both axes
    // although neither holds a corner of the other, so testing corners alone would miss it.
    const Case cases[] = {
        {Box(Vector(0, 0), 2, 2), Box(Vector(2, 0), 2, 2), true},      // share the edge x = 2
        {Box(Vector(0, 0), 2, 2), Box(Vector(2, 2), 1, 1), true},      // share one corner
        {Box(Vector(0, 0), 2, 2), Box(Vector(2.01f, 0), 2, 2), false}, // just apart on x
        {Box(Vector(0, 0), 2, 2), Box(Vector(0, 2.01f), 2, 2), false}, // just apart on y
        {Box(Vector(0, 0), 4, 4), Box(Vector(1, 1), 1, 1), true},      // one inside the other
        {Box(Vector(1, 1), 1, 1), Box(Vector(0, 0), 4, 4), true},      // and the other way round
        {Box(Vector(0, 0), 4, 1), Box(Vector(1, -2), 1, 5), true},     // a cross, no corner inside
        {Box(Vector(0, 0), 4, 1), Box(Vector(5, -2), 1, 5), false},    // overlap on y only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ks::boxIntersectsBox(c.a, c.b), c.intersects);
        // The answer must not depend on which box comes first.
        EXPECT_EQ(ks::boxIntersectsBox(c.b, c.a), c.intersects);
    }
}

TEST(BoxTests, ContainmentIncludesEdges) {
    struct Case {
        Box box;
        Vector position;
        bool contained;
    };
    const Case cases[] = {
        {Box(Vector(0, 0), 2, 3), Vector(1, 1), true},
        {Box(Vector(0, 0), 2, 3), Vector(2, 3), true}, // bottom-right corner
        {Box(Vector(0, 0), 2, 3), Vector(2, 1), true}, // right edge
        {Box(Vector(0, 0), 2, 3), Vector(0, 3), true}, // bottom edge
        {Box(Vector(0, 0), 2, 3), Vector(2.01f, 1), false},
        {Box(Vector(0, 0), 2, 3), Vector(1, -0.01f), false},
        {Box(Vector(5, 5), 0, 0), Vector(5, 5), true}, // a zero box holds its corner
        {Box(Vector(5, 5), 0, 0), Vector(5, 5.01f), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ks::boxContainsPosition(c.box, c.position), c.contained);
}

TEST(Utility, WorldBoxMovesTheObjectsBox) {
    ks::Object object;
    object.setBox(Box(Vector(-1, -0.5f), 2, 1));
    object.setPosition(Vector(10, 4));
    // The object's box is relative to its position: 10 - 1 = 9 and 4 - 0.5 = 3.5, with the size
    // unchanged.
    EXPECT_EQ(ks::getWorldBox(&object), Box(Vector(9, 3.5f), 2, 1));
    // A position passed in takes the place of the object's own, so the origin gives the box back
    // as it was set.
    EXPECT_EQ(ks::getWorldBox(&object, Vector(0, 0)), Box(Vector(-1, -0.5f), 2, 1));
}

TEST(Utility, DistanceAndRange) {
    EXPECT_FLOAT_EQ(ks::distance(Vector(1, 1), Vector(4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(ks::distance(Vector(4, 5), Vector(1, 1)), 5.0f);
    EXPECT_FLOAT_EQ(ks::distance(Vector(2, 2), Vector(2, 2)), 0.0f);

    EXPECT_TRUE(ks::valueInRange(1, 1, 2));
    EXPECT_TRUE(ks::valueInRange(2, 1, 2));
    EXPECT_FALSE(ks::valueInRange(0.99f, 1, 2));
    EXPECT_FALSE(ks::valueInRange(2.01f, 1, 2));
}

TEST(Utility, TimeStringIsTheTimeOfDay) {
    const std::string text = ks::getTimeString();
    std::smatch parts;
    // This has to be an assertion that ends the test, because std::stoi below would throw on the
    // empty groups of a failed match.
    ASSERT_TRUE(std::regex_match(text, parts, std::regex(R"((\d\d):(\d\d):(\d\d))"))) << text;
    EXPECT_LT(std::stoi(parts[1]), 24);
    EXPECT_LT(std::stoi(parts[2]), 60);
    // The bound is 61, not 60, because C's broken-down time allows a second numbered 60 for a leap
    // second.
    EXPECT_LT(std::stoi(parts[3]), 61);
}

} // namespace
