#pragma once

#include "engine/world/EventPath.h"
#include "engine/world/PathFind.h"
#include "engine/world/PathManager.h"
#include "tests/world/WorldTest.h"

#include <ostream>
#include <vector>

namespace ks {
inline void PrintTo(const Vector& v, std::ostream* out) { *out << "(" << v.getX() << ", " << v.getY() << ")"; }
} // namespace ks

namespace kstest {

// The outcome of one path search as its owner heard it.
struct PathOutcome {
    int status;
    std::vector<ks::Vector> points;
    bool operator==(const PathOutcome& other) const { return status == other.status && points == other.points; }
};

inline void PrintTo(const PathOutcome& outcome, std::ostream* out) {
    *out << "status " << outcome.status << " path";
    for (const ks::Vector& point : outcome.points)
        ks::PrintTo(point, out);
}

// An object that notes every path event it receives, then handles it as any
// object does (follows a found path and discards its search).
class Seeker : public ks::Object {
public:
    explicit Seeker(ks::Vector position) { setPosition(position); }

    int eventHandler(const ks::Event* p_event) override {
        if (const auto* p_path_event = dynamic_cast<const ks::EventPath*>(p_event))
            outcomes.push_back({p_path_event->getStatus(), p_path_event->getPath().getPoints()});
        return ks::Object::eventHandler(p_event);
    }

    std::vector<PathOutcome> outcomes;
};

// A HARD object filling one cell.
inline ks::Object* wallAt(ks::Vector cell) {
    ks::Object* p_wall = new ks::Object;
    p_wall->setPosition(cell);
    return p_wall;
}

// Walls on the eight cells around the centre, which is left free.
inline void encloseCell(ks::Vector centre) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                wallAt(centre + ks::Vector(static_cast<float>(dx), static_cast<float>(dy)));
}

// A started world (WorldTest) with a started path manager.
class PathTest : public WorldTest {
protected:
    PathTest() { paths.startUp(); }
    ~PathTest() override { paths.shutDown(); }

    // Cycles until every search has ended, or gives up after many cycles.
    void runSearches() {
        for (int cycles = 0; cycles < 1000 && paths.getSearchCount() > 0; ++cycles)
            paths.cycle(0);
    }

    ks::PathManager& paths = ks::PathManager::getInstance();
};

} // namespace kstest
