/*
 * Runs path searches on the world's grid and checks the points they return, the events their
 * owners receive and what becomes of the owner's path. A test places walls, asks the path manager
 * for a path on behalf of a Seeker, then calls runSearches(); until then the search is merely
 * queued. The Seeker records each result as a status, 2 for found and 0 for failed, together with
 * the points. Where several routes may be equally good, the tests check properties of the path
 * instead of an exact list.
 */
#include "tests/world/PathTest.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using ks::Vector;
using kstest::PathOutcome;
using kstest::Seeker;
using kstest::wallAt;
using Points = std::vector<Vector>;

class PathFindTest : public kstest::PathTest {};

// Every step of the path goes to one of the eight neighbouring cells.
void expectConnected(const Points& points) {
    // Starting at 1 pairs each point with its predecessor. An empty or single-point path passes
    // unchecked, so callers test the size or the end points themselves.
    for (size_t i = 1; i < points.size(); ++i) {
        const float dx = std::fabs(points[i].getX() - points[i - 1].getX());
        const float dy = std::fabs(points[i].getY() - points[i - 1].getY());
        // The sum must be above zero so that a point repeated in place is not taken for a step.
        EXPECT_TRUE(dx <= 1 && dy <= 1 && dx + dy > 0) << "step " << i;
    }
}

bool passesThrough(const Points& points, Vector cell) {
    return std::find(points.begin(), points.end(), cell) != points.end();
}

TEST_F(PathFindTest, OnAnOpenGridTheWayIsStraight) {
    Seeker* p_seeker = new Seeker(Vector(0, 0));
    ASSERT_EQ(paths.findPath(p_seeker, Vector(3, 0)), 0);
    runSearches();
    // The path includes the start cell, so three steps give four points.
    EXPECT_EQ(p_seeker->outcomes,
              (std::vector<PathOutcome>{{2, {Vector(0, 0), Vector(1, 0), Vector(2, 0), Vector(3, 0)}}}));
}

TEST_F(PathFindTest, HardCellsAreAvoidedButAGoalInsideOneIsReached) {
    // The wall fills column 2 from the grid's top edge down to row 2, which makes (2, 3) the
    // nearest way round, for example (0, 1), (1, 2), (2, 3), (3, 2), (4, 1), (5, 1).
    for (float y : {0.0f, 1.0f, 2.0f})
        wallAt(Vector(2, y));
    // This wall stands on the goal itself; the goal cell is exempt from blocking, or the search
    // could not succeed.
    wallAt(Vector(5, 1));
    Seeker* p_seeker = new Seeker(Vector(0, 1));
    paths.findPath(p_seeker, Vector(5, 1));
    runSearches();

    ASSERT_EQ(p_seeker->outcomes.size(), 1u);
    const Points& points = p_seeker->outcomes[0].points;
    EXPECT_EQ(p_seeker->outcomes[0].status, 2);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), Vector(0, 1));
    EXPECT_EQ(points.back(), Vector(5, 1));
    expectConnected(points);
    for (float y : {0.0f, 1.0f, 2.0f})
        EXPECT_FALSE(passesThrough(points, Vector(2, y)));
    EXPECT_TRUE(passesThrough(points, Vector(2, 3)));
}

struct CornerCase {
    const char* name;
    Points walls;
    bool diagonal_taken;
};

// GoogleTest finds this function by its name and argument type and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const CornerCase& corner_case, std::ostream* out) { *out << corner_case.name; }

class DiagonalTest : public PathFindTest, public ::testing::WithParamInterface<CornerCase> {};

// From (1, 1) to (2, 2) the diagonal passes the corner cells (2, 1) and (1, 2).
TEST_P(DiagonalTest, ADiagonalStepMayPassOneBlockedCornerButNotTwo) {
    for (const Vector& cell : GetParam().walls)
        wallAt(cell);
    Seeker* p_seeker = new Seeker(Vector(1, 1));
    paths.findPath(p_seeker, Vector(2, 2));
    runSearches();

    ASSERT_EQ(p_seeker->outcomes.size(), 1u);
    const PathOutcome& outcome = p_seeker->outcomes[0];
    EXPECT_EQ(outcome.status, 2);
    if (GetParam().diagonal_taken) {
        EXPECT_EQ(outcome.points, (Points{Vector(1, 1), Vector(2, 2)}));
    } else {
        // With both corners blocked the way leads around them, for example (1, 1), (2, 0), (3, 1),
        // (2, 2). The exact route is left open because a mirrored one is just as short.
        EXPECT_GT(outcome.points.size(), 2u);
        EXPECT_EQ(outcome.points.back(), Vector(2, 2));
        expectConnected(outcome.points);
        for (const Vector& cell : GetParam().walls)
            EXPECT_FALSE(passesThrough(outcome.points, cell));
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, DiagonalTest,
                         ::testing::Values(CornerCase{"NoneBlocked", {}, true},
                                           CornerCase{"RightBlocked", {Vector(2, 1)}, true},
                                           CornerCase{"BelowBlocked", {Vector(1, 2)}, true},
                                           CornerCase{"BothBlocked", {Vector(2, 1), Vector(1, 2)}, false}),
                         [](const ::testing::TestParamInfo<CornerCase>& info) { return info.param.name; });

TEST_F(PathFindTest, AnEnclosedGoalFailsAndLeavesTheOwnersPathAlone) {
    kstest::encloseCell(Vector(5, 5));
    Seeker* p_seeker = new Seeker(Vector(0, 0));
    // The owner gets a path beforehand so that leaving it alone can be told apart from clearing
    // it.
    p_seeker->setPath(ks::Path({Vector(9, 9)}));
    paths.findPath(p_seeker, Vector(5, 5));
    runSearches();

    EXPECT_EQ(p_seeker->outcomes, (std::vector<PathOutcome>{{0, {}}}));
    EXPECT_EQ(p_seeker->getPath().getPoints(), (Points{Vector(9, 9)}));
    EXPECT_FALSE(p_seeker->getFollowPath());
    EXPECT_EQ(p_seeker->getPathFind(), nullptr);
}

// A target whose 2 x 2 box reaches from (4, -1) to (6, 1) when it stands on (5, 0).
ks::Object* wideTargetAt(Vector position) {
    ks::Object* p_target = new ks::Object;
    p_target->setBox(ks::Box(Vector(-1, -1), 2, 2));
    p_target->setPosition(position);
    return p_target;
}

TEST_F(PathFindTest, ATargetIsReachedAsSoonAsTheBoxesTouch) {
    ks::Object* p_target = wideTargetAt(Vector(5, 0));
    Seeker* p_seeker = new Seeker(Vector(0, 0));
    paths.findPath(p_seeker, p_target->getPosition(), p_target);
    runSearches();
    // The path stops one cell short of the target's position. A default box on (3, 0) ends at x =
    // 3.49 and misses the target's edge at 4, while on (4, 0) it spans 3.5 to 4.49 and overlaps.
    EXPECT_EQ(p_seeker->outcomes,
              (std::vector<PathOutcome>{{2, {Vector(0, 0), Vector(1, 0), Vector(2, 0), Vector(3, 0), Vector(4, 0)}}}));
}

TEST_F(PathFindTest, ADestroyedTargetIsForgottenAndTheGoalItselfIsSought) {
    ks::Object* p_target = wideTargetAt(Vector(5, 0));
    Seeker* p_seeker = new Seeker(Vector(0, 0));
    paths.findPath(p_seeker, p_target->getPosition(), p_target);
    // The target goes after the search was queued but before it runs, so the search must drop its
    // pointer. The path then ends on (5, 0) itself and not on (4, 0), where the boxes would have
    // touched.
    world.markForDelete(p_target);
    world.update();
    runSearches();
    ASSERT_EQ(p_seeker->outcomes.size(), 1u);
    EXPECT_EQ(p_seeker->outcomes[0].status, 2);
    EXPECT_EQ(p_seeker->outcomes[0].points.back(), Vector(5, 0));
}

TEST_F(PathFindTest, AFoundPathIsTakenFollowedAndWalkedToTheGoal) {
    Seeker* p_seeker = new Seeker(Vector(1, 1));
    p_seeker->setSpeed(0.5f);
    paths.findPath(p_seeker, Vector(6, 3));
    runSearches();

    ASSERT_EQ(p_seeker->outcomes.size(), 1u);
    EXPECT_EQ(p_seeker->getPath().getPoints(), p_seeker->outcomes[0].points);
    EXPECT_TRUE(p_seeker->getFollowPath());
    EXPECT_EQ(p_seeker->getPathFind(), nullptr);

    // The cap turns a walk that does not end into a failure instead of a hang. The shortest way is
    // about 5.8 long, some 12 turns at speed 0.5, so 100 leaves ample room.
    for (int turn = 0; turn < 100 && p_seeker->getFollowPath(); ++turn)
        world.update();
    EXPECT_FALSE(p_seeker->getFollowPath());
    EXPECT_EQ(p_seeker->getPosition(), Vector(6, 3));
    EXPECT_EQ(p_seeker->getDirection(), Vector(0, 0));
}

TEST_F(PathFindTest, AChangedBoundaryDoesNotChangeTheGridOfASearchUnderWay) {
    world.setBoundary(ks::Box(Vector(), 10, 5));
    Seeker* p_seeker = new Seeker(Vector(0, 0));
    paths.findPath(p_seeker, Vector(9, 4));
    // The search is stepped by hand here so that the boundary can change between two cycles.
    ks::PathFind* p_search = p_seeker->getPathFind();
    ASSERT_NE(p_search, nullptr);
    EXPECT_EQ(p_search->cycleOnce(), ks::PathFind::SEARCHING);
    // The boundary first shrinks until the goal (9, 4) lies outside it, then grows far beyond the
    // first grid. Reading the current size in mid-search would lose the goal in one case and leave
    // the 10 x 5 cells in the other.
    world.setBoundary(ks::Box(Vector(), 2, 2));
    EXPECT_EQ(p_search->cycleOnce(), ks::PathFind::SEARCHING);
    world.setBoundary(ks::Box(Vector(), 200, 200));
    runSearches();

    ASSERT_EQ(p_seeker->outcomes.size(), 1u);
    EXPECT_EQ(p_seeker->outcomes[0].status, 2);
    const Points& points = p_seeker->outcomes[0].points;
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.back(), Vector(9, 4));
    for (const Vector& point : points)
        EXPECT_TRUE(point.getX() < 10 && point.getY() < 5);
}

TEST_F(PathFindTest, ASearchWithoutANodeGraphFails) {
    // Declared before the search, the seeker is destroyed after it, so the search's owner pointer
    // stays valid throughout. Building the search directly is what allows a null node graph to be
    // passed.
    Seeker seeker(Vector(0, 0));
    ks::PathFind search(&seeker, nullptr, ks::GridCell{0, 0}, ks::GridCell{3, 0}, 0, 24);
    EXPECT_EQ(search.cycleOnce(), ks::PathFind::FAILED);
    EXPECT_EQ(countInLog("PathFind::cycleOnce(): node graph not allocated.  Cannot find path.\n"), 1);
    EXPECT_EQ(search.getPath().getCount(), 0);
}

TEST_F(PathFindTest, AStartOutsideTheGridIsRefused) {
    // The last column is 79 and the last row 23, so 79.5 and 23.5 are refused although they are
    // still below the grid's size of 80 x 24.
    for (const Vector& position : {Vector(-1, 3), Vector(79.5f, 3), Vector(3, 23.5f)}) {
        Seeker* p_seeker = new Seeker(position);
        EXPECT_EQ(paths.findPath(p_seeker, Vector(3, 3)), -1);
        EXPECT_EQ(p_seeker->getPathFind(), nullptr);
    }
    EXPECT_EQ(paths.getSearchCount(), 0);
    EXPECT_EQ(countInLog("is outside the 80 x 24 grid.\n"), 3);
    EXPECT_EQ(paths.findPath(nullptr, Vector(3, 3)), -1);
}

TEST_F(PathFindTest, ANewSearchReplacesTheOneUnderWay) {
    Seeker* p_seeker = new Seeker(Vector(0, 0));
    paths.findPath(p_seeker, Vector(3, 0));
    // Kept as an address to compare with; once the second search is requested it must not be
    // dereferenced.
    const ks::PathFind* p_first = p_seeker->getPathFind();
    paths.findPath(p_seeker, Vector(0, 3));
    EXPECT_NE(p_seeker->getPathFind(), p_first);
    EXPECT_EQ(paths.getSearchCount(), 1);
    EXPECT_EQ(paths.removePathFind(p_first), -1);
    runSearches();
    // A single outcome, ending at the second goal, shows that the replaced search reports nothing
    // to its owner.
    ASSERT_EQ(p_seeker->outcomes.size(), 1u);
    EXPECT_EQ(p_seeker->outcomes[0].points.back(), Vector(0, 3));
}

} // namespace
