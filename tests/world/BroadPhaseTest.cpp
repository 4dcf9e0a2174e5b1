#include "engine/core/Utility.h"
#include "engine/world/CollisionFilter.h"
#include "engine/world/EventCollision.h"
#include "engine/world/WorldBox.h"
#include "tests/world/WorldTest.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// The collision grid must change how fast collisions are found, never what
// happens. Random scenes are run with the grid (at two cell sizes) and with
// the exhaustive search, and everything that happens is written down and
// compared: every event each object receives, with the step, the objects
// and the positions; the answers of collision queries; and after every step
// the state of every object in the world's own order. Scenes run once with
// no collision kinds set and once with random kinds and masks, which the
// handlers change as they go; every query's answer is also checked against
// the objects that overlap and meet by the kinds rule.

namespace {

using ks::Box;
using ks::Object;
using ks::Vector;
using Journal = std::vector<std::string>;

constexpr float WORLD_WIDTH = 60.0f;
constexpr float WORLD_HEIGHT = 40.0f;
constexpr int STEPS = 300;
// Enough objects that handlers creating more cannot fill the world up.
constexpr int MOST_OBJECTS = 400;
// Handlers may move other objects through the collision rules, which may
// call handlers again; deeper than this they leave it.
constexpr int DEEPEST_NESTED_MOVE = 3;

// Floats in hexadecimal, so that equal text means equal bits.
std::string text(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(value));
    return buffer;
}

std::string text(Vector v) { return "(" + text(v.getX()) + "," + text(v.getY()) + ")"; }

class Actor;

// One random scene: the objects it makes, the random choices of their
// handlers, and the journal they write to. Objects are named by their id
// counted from the scene's first object, so runs can be compared.
class Scene {
public:
    // With kinds, objects are given random kinds and masks; without, the
    // dice are thrown exactly as they were before objects had kinds.
    Scene(unsigned seed, bool kinds, Journal& journal) : m_random(seed), m_journal(journal), m_kinds(kinds) {}

    void populate();
    // One update of the world, written down; then the driver's own changes.
    void step();

    Actor* spawn(Vector where);
    std::string name(const Object* p_o) const { return std::to_string(p_o->getId() - m_first_id); }
    void note(const std::string& line) { m_journal.push_back("s" + std::to_string(m_step) + " " + line); }

    int below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }
    float uniform(float low, float high) {
        return low + (high - low) * static_cast<float>(m_random() % 100000u) / 100000.0f;
    }
    Vector near(Vector position, float reach) {
        return position + Vector(uniform(-reach, reach), uniform(-reach, reach));
    }
    Box randomBox();
    ks::Solidness randomSolidness() { return static_cast<ks::Solidness>(below(3)); }
    // One of four kinds, and a mask that leaves out none to all of them.
    void giveRandomKinds(Object* p_o) {
        if (!m_kinds)
            return;
        p_o->setCollisionKind(below(4));
        p_o->setCollisionMask(ks::MEETS_EVERY_KIND & ~static_cast<ks::CollisionMask>(below(16)));
    }

    int m_nested_moves = 0;
    int m_collisions = 0;
    int m_outs = 0;
    // Overlapping objects that queries rightly left out for their kinds.
    int m_unmet_overlaps = 0;

private:
    void noteWorld();
    void askAtRandom();

    std::mt19937 m_random;
    Journal& m_journal;
    ks::WorldManager& m_world = ks::WorldManager::getInstance();
    int m_first_id = -1;
    int m_step = 0;
    bool m_kinds;
};

// Writes down every event it receives, then changes the world as the scene's
// dice say: deletes, creates, deactivates, moves, resizes or re-solidifies
// objects, itself or the other one, while the update is under way.
class Actor : public Object {
public:
    explicit Actor(Scene& scene) : m_scene(scene) {}

    int eventHandler(const ks::Event* p_event) override {
        if (p_event->getType() == ks::COLLISION_EVENT)
            collided(static_cast<const ks::EventCollision*>(p_event));
        else if (p_event->getType() == ks::OUT_EVENT)
            left();
        return Object::eventHandler(p_event);
    }

private:
    void collided(const ks::EventCollision* p_collision) {
        ++m_scene.m_collisions;
        Object* p_other = p_collision->getObject1() == this ? p_collision->getObject2() : p_collision->getObject1();
        m_scene.note(m_scene.name(this) + " collision " + m_scene.name(p_collision->getObject1()) + "->" +
                     m_scene.name(p_collision->getObject2()) + " at " + text(p_collision->getPosition()) + " from " +
                     text(getPosition()));
        ks::WorldManager& world = ks::WorldManager::getInstance();
        switch (m_scene.below(20)) {
        case 0: world.markForDelete(this); break;
        case 1: world.markForDelete(p_other); break;
        case 2: m_scene.spawn(m_scene.near(getPosition(), 4.0f)); break;
        case 3: p_other->setActive(false); break;
        case 4: setSolidness(m_scene.randomSolidness()); break;
        case 5: p_other->setSolidness(m_scene.randomSolidness()); break;
        case 6: p_other->setPosition(m_scene.near(p_other->getPosition(), 3.0f)); break;
        case 7: setBox(m_scene.randomBox()); break;
        case 8: setVelocity(Vector(m_scene.uniform(-1, 1), m_scene.uniform(-1, 1))); break;
        case 9:
            if (m_scene.m_nested_moves < DEEPEST_NESTED_MOVE) {
                ++m_scene.m_nested_moves;
                world.moveObject(p_other, m_scene.near(p_other->getPosition(), 1.0f));
                --m_scene.m_nested_moves;
            }
            break;
        case 10: m_scene.giveRandomKinds(p_other); break;
        default: break;
        }
    }

    // Out of the world: deleted, brought back in, or turned round.
    void left() {
        ++m_scene.m_outs;
        m_scene.note(m_scene.name(this) + " out at " + text(getPosition()));
        switch (m_scene.below(3)) {
        case 0: ks::WorldManager::getInstance().markForDelete(this); break;
        case 1: setPosition(Vector(m_scene.uniform(0, WORLD_WIDTH), m_scene.uniform(0, WORLD_HEIGHT))); break;
        default: {
            Vector back = getVelocity();
            back.scale(-1.0f);
            setVelocity(back);
        }
        }
    }

    Scene& m_scene;
};

Box Scene::randomBox() {
    switch (below(24)) {
    case 0: return Box(Vector(-15.0f, -0.5f), 30.0f, 1.0f); // a floor wider than many cells
    case 1: return Box(Vector(0.5f, 0.5f), -1.0f, -0.5f);   // extents the wrong way round
    case 2: return Box(Vector(), 0.0f, 0.0f);               // a point
    default: {
        const float width = uniform(0.2f, 5.0f);
        const float height = uniform(0.2f, 5.0f);
        return Box(Vector(-width / 2, -height / 2), width, height);
    }
    }
}

Actor* Scene::spawn(Vector where) {
    if (m_first_id >= 0 && m_world.getAllObjects(true).getCount() >= MOST_OBJECTS)
        return nullptr;
    Actor* p_actor = new Actor(*this);
    if (m_first_id < 0)
        m_first_id = p_actor->getId();
    p_actor->setPosition(where);
    if (below(4) != 0)
        p_actor->setBox(randomBox());
    p_actor->setSolidness(randomSolidness());
    p_actor->setNoSoft(below(4) == 0);
    p_actor->setAvoidCollisions(below(3) == 0);
    // Some stand still, some cross several cells in one step.
    const float speed = below(4) == 0 ? 0.0f : (below(8) == 0 ? uniform(3.0f, 9.0f) : uniform(0.05f, 1.5f));
    Vector velocity(uniform(-1, 1), uniform(-1, 1));
    velocity.normalize();
    velocity.scale(speed);
    p_actor->setVelocity(velocity);
    if (below(5) == 0)
        p_actor->setAcceleration(Vector(uniform(-0.1f, 0.1f), uniform(-0.1f, 0.1f)));
    if (below(15) == 0)
        p_actor->setActive(false);
    giveRandomKinds(p_actor);
    note("spawn " + name(p_actor) + " at " + text(where));
    return p_actor;
}

void Scene::populate() {
    const int count = 80 + below(160);
    for (int i = 0; i < count; ++i)
        spawn(Vector(uniform(-6.0f, WORLD_WIDTH + 6.0f), uniform(-6.0f, WORLD_HEIGHT + 6.0f)));
}

void Scene::step() {
    ++m_step;
    m_world.update();
    noteWorld();
    askAtRandom();
    // Now and then the inactive come back, at the end of the lists.
    if (m_step % 5 == 0) {
        const ks::ObjectList all = m_world.getAllObjects(true);
        for (Object* p_o : kstest::contents(all))
            p_o->setActive(true);
    }
}

void Scene::noteWorld() {
    const ks::ObjectList all = m_world.getAllObjects(true);
    for (const Object* p_o : kstest::contents(all))
        note(name(p_o) + " is " + text(p_o->getPosition()) + (p_o->isActive() ? " active " : " inactive ") +
             std::to_string(p_o->getSolidness()) + " kind " + std::to_string(p_o->getCollisionKind()) + " mask " +
             std::to_string(p_o->getCollisionMask()));
}

// Whether the two meet, by the rule as the documentation states it: each
// one's mask holds the other's kind.
bool meetByTheRule(const Object* p_a, const Object* p_b) {
    return ((p_a->getCollisionMask() >> p_b->getCollisionKind()) & 1u) != 0 &&
           ((p_b->getCollisionMask() >> p_a->getCollisionKind()) & 1u) != 0;
}

// A query of the kind path finding makes: an object at some other place.
// Its answer must be every other solid object that overlaps and meets it.
void Scene::askAtRandom() {
    const std::vector<Object*> all = kstest::contents(m_world.getAllObjects());
    if (all.empty())
        return;
    const Object* p_o = all[below(static_cast<int>(all.size()))];
    const Vector where(uniform(-10.0f, WORLD_WIDTH + 10.0f), uniform(-10.0f, WORLD_HEIGHT + 10.0f));
    std::string answer = "query " + name(p_o) + " at " + text(where) + ":";
    std::vector<Object*> found = kstest::contents(m_world.getCollisions(p_o, where));
    for (const Object* p_hit : found)
        answer += " " + name(p_hit);
    note(answer);

    std::vector<Object*> expected;
    for (Object* p_other : kstest::contents(m_world.getSceneGraph().solidObjects())) {
        if (p_other == p_o || !ks::boxIntersectsBox(ks::getWorldBox(p_o, where), ks::getWorldBox(p_other)))
            continue;
        if (meetByTheRule(p_o, p_other))
            expected.push_back(p_other);
        else
            ++m_unmet_overlaps;
    }
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << "step " << m_step << ", " << answer;
}

struct RunTotals {
    int collisions = 0;
    int outs = 0;
    int unmet_overlaps = 0;
};

class BroadPhaseTest : public kstest::WorldTest {
protected:
    BroadPhaseTest() {
        // Only the unconditional lines; not flushed, as nothing reads them.
        log.setLogLevel(0);
        log.setFlush(false);
    }

    // broad_phase false runs the exhaustive search.
    Journal run(unsigned seed, bool kinds, bool broad_phase, float cell_size, RunTotals* p_totals = nullptr) {
        world.shutDown();
        world.startUp();
        world.setBoundary(Box(Vector(), WORLD_WIDTH, WORLD_HEIGHT));
        world.setBroadPhaseCellSize(cell_size);
        world.setBroadPhase(broad_phase);
        Journal journal;
        Scene scene(seed, kinds, journal);
        scene.populate();
        for (int step = 0; step < STEPS; ++step)
            scene.step();
        if (p_totals) {
            p_totals->collisions += scene.m_collisions;
            p_totals->outs += scene.m_outs;
            p_totals->unmet_overlaps += scene.m_unmet_overlaps;
        }
        return journal;
    }
};

// The first line where two journals part, or an empty string.
std::string firstDifference(const Journal& expected, const Journal& actual) {
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        if (expected[i] != actual[i])
            return "line " + std::to_string(i) + ": expected '" + expected[i] + "', got '" + actual[i] + "'";
    if (expected.size() != actual.size())
        return "lengths " + std::to_string(expected.size()) + " and " + std::to_string(actual.size());
    return "";
}

TEST_F(BroadPhaseTest, RandomScenesRunAlikeWithTheGridAndWithTheExhaustiveSearch) {
    RunTotals totals;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        const Journal reference = run(seed, false, false, 4.0f, &totals);
        // Small cells put most boxes in several cells; large ones (the
        // world's own size, 3) put many objects in one cell.
        for (const float cell_size : {0.75f, 3.0f}) {
            const Journal grid = run(seed, false, true, cell_size);
            ASSERT_EQ(firstDifference(reference, grid), "") << "seed " << seed << ", cells of " << cell_size;
        }
    }
    // The scenes are busy enough to mean something.
    EXPECT_GT(totals.collisions, 10000);
    EXPECT_GT(totals.outs, 2000);
    EXPECT_EQ(totals.unmet_overlaps, 0) << "without kinds every pair meets";
}

TEST_F(BroadPhaseTest, WithKindsSetTheGridAndTheExhaustiveSearchLeaveOutTheSamePairs) {
    RunTotals totals;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        const Journal reference = run(seed, true, false, 4.0f, &totals);
        for (const float cell_size : {0.75f, 3.0f}) {
            const Journal grid = run(seed, true, true, cell_size);
            ASSERT_EQ(firstDifference(reference, grid), "") << "seed " << seed << ", cells of " << cell_size;
        }
    }
    EXPECT_GT(totals.collisions, 5000);
    EXPECT_GT(totals.unmet_overlaps, 200) << "the kinds left out enough pairs to mean something";
}

} // namespace
