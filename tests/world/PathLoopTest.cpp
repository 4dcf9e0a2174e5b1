#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/core/Utility.h"
#include "engine/world/WorldBox.h"
#include "tests/world/PathTest.h"

#include <string>
#include <vector>

namespace {

using ks::Vector;

// A walled maze whose one way winds from S to G.
const std::vector<std::string> MAZE = {
    "##########", "#S.......#", "########.#", "#........#", "#.########", "#.......G#", "##########",
};
// Where the maze's top-left corner lies in the world.
const Vector MAZE_CORNER(3, 2);
const int MOST_STEPS = 2000;

Vector cellOf(size_t column, size_t row) {
    return MAZE_CORNER + Vector(static_cast<float>(column), static_cast<float>(row));
}

// A ghost that needs a path to get anywhere: it notes where it is at every
// step and what its path events said, and ends the game once it has walked
// a found path to its end.
class MazeWalker : public ks::Object {
public:
    explicit MazeWalker(Vector start) {
        setPosition(start);
        setSolidness(ks::SPECTRAL);
        setSpeed(0.5f);
        registerInterest(ks::STEP_EVENT);
    }

    int eventHandler(const ks::Event* p_event) override {
        if (p_event->getType() == ks::STEP_EVENT) {
            trail.push_back(getPosition());
            const bool arrived = !statuses.empty() && statuses.back() == ks::PathFind::FOUND && !getFollowPath();
            if (arrived || trail.size() >= MOST_STEPS)
                ks::GameManager::getInstance().setGameOver();
            return 1;
        }
        if (const auto* p_path_event = dynamic_cast<const ks::EventPath*>(p_event))
            statuses.push_back(p_path_event->getStatus());
        return ks::Object::eventHandler(p_event);
    }

    std::vector<Vector> trail;
    std::vector<int> statuses;
};

TEST(PathLoopTest, AnObjectCrossesAMazeThroughItsPathEventInTheRealLoop) {
    kstest::TestEnvironment env;
    env.writeConfig("headless:true,\nframe_time:0,\n");
    ks::GameManager& game = ks::GameManager::getInstance();
    ASSERT_EQ(game.startUp(), 0);

    std::vector<ks::Object*> walls;
    Vector start, goal;
    for (size_t row = 0; row < MAZE.size(); ++row)
        for (size_t column = 0; column < MAZE[row].size(); ++column) {
            const char c = MAZE[row][column];
            if (c == '#')
                walls.push_back(kstest::wallAt(cellOf(column, row)));
            else if (c == 'S')
                start = cellOf(column, row);
            else if (c == 'G')
                goal = cellOf(column, row);
        }
    MazeWalker* p_walker = new MazeWalker(start);
    ASSERT_EQ(ks::PathManager::getInstance().findPath(p_walker, goal), 0);

    game.run();

    EXPECT_EQ(p_walker->statuses, (std::vector<int>{ks::PathFind::FOUND}));
    EXPECT_EQ(p_walker->getPosition(), goal);
    EXPECT_LT(p_walker->trail.size(), static_cast<size_t>(MOST_STEPS));
    // It walked, a little each step, and never set foot in a wall's cell.
    for (size_t i = 0; i < p_walker->trail.size(); ++i) {
        const Vector at = p_walker->trail[i];
        if (i > 0) {
            EXPECT_LT(ks::distance(at, p_walker->trail[i - 1]), 1.0f) << "step " << i;
        }
        for (const ks::Object* p_wall : walls)
            EXPECT_FALSE(ks::boxContainsPosition(ks::getWorldBox(p_wall), at)) << "step " << i;
    }
    game.shutDown();
}

} // namespace
