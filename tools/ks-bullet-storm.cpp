// Loads the real game loop with a storm of the game's bullets and measures
// how steadily it keeps its frame time: it starts the engine and the game's
// set-up as the program does, takes the title screen away, and fires the
// boss's expanding rings of bullets from points all over the screen. The
// rings cross the screen and leave it, and new ones are fired as the old
// ones go, so that about the asked number of bullets is always in flight.
// Once the storm has built up, it notes the time of every step and reports
// the step periods, the processor time and the number of bullets and
// objects the world actually held.
//
//   ks-bullet-storm [--headless] [bullets] [steps] [--without-kinds]
//
// Run it from the game's data folder, where the game finds its sprites. It
// keeps 2000 bullets in flight and times 1000 steps unless told otherwise.
// The bullets have the game's collision kinds, so that shots never meet
// shots; --without-kinds takes those away, and every pair of bullets that
// touch collides, as before objects had kinds.
// Without --headless it opens the game's window, so it needs a display
// (xvfb-run serves). Its log goes to KESTRUNE_LOG, or into the temporary
// folder.
//
// The exit status is 0 when the loop held its period: a mean step period
// within 2 % of the frame time and 99 % of the steps within 2 ms of it. The
// processor time is shown but is no goal here, since the storm is meant to
// keep the processor busy.

#include "engine/app/GameManager.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/PageLoop.h"
#endif
#include "engine/app/GameSetUp.h"
#include "engine/core/EventStep.h"
#include "engine/core/Random.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/world/CollisionFilter.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "game/FirePatterns.h"
#include "game/GameObjectTypes.h"
#include "tools/support/PacingReport.h"
#include "tools/support/StepTimer.h"
#include "tools/support/ToolEngine.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

using shooter::BULLET_TYPE;
using shooter::fireRings;
using shooter::GAME_START_TYPE;

namespace {

constexpr int DEFAULT_BULLETS = 2000;
constexpr int DEFAULT_STEPS = 1000;
// The rings' sprite; without it the storm would measure invisible bullets.
constexpr const char* RING_SPRITE = "SimpleBullet";
// fireRings lays this many bullets on each ring.
constexpr int RING_BULLETS = 25;
// The widest first ring fireRings draws; centres stay this far inside the
// world so that every bullet starts on the screen.
constexpr int RING_RADIUS = 7;
// The storm builds up over about this many steps rather than in one.
constexpr int BUILD_UP_STEPS = 20;
// The timing starts after this many steps even if the storm never reached
// its size; the report then shows how many bullets it did hold.
constexpr int BUILD_UP_LIMIT = 600;

// The smallest, mean and largest of a series of counts.
class CountRange {
public:
    void add(int count) {
        m_min = std::min(m_min, count);
        m_max = std::max(m_max, count);
        m_sum += count;
        m_samples++;
    }
    void print(const char* what, const char* after) const {
        if (m_samples == 0)
            return;
        std::printf("%s: min %d, mean %.1f, max %d%s\n", what, m_min, static_cast<double>(m_sum) / m_samples, m_max,
                    after);
    }

private:
    int m_min = INT_MAX;
    int m_max = 0;
    long long m_sum = 0;
    int m_samples = 0;
};

// Keeps the asked number of bullets in flight: each step it counts the
// bullets in the world and fires rings of them, at random points of the
// screen, until the count is within one ring of the size, at most a few
// rings per step. Once the storm has built up it starts the step timer, and
// from then on it notes how many bullets and objects each step moved.
class Storm : public ks::Object {
public:
    Storm(int bullets, bool without_kinds, StepTimer* p_timer)
        : m_bullets(bullets), m_rings_per_step(std::max(1, bullets / (RING_BULLETS * BUILD_UP_STEPS))),
          m_without_kinds(without_kinds), m_p_timer(p_timer) {
        setType("Storm");
        setSolidness(ks::SPECTRAL);
        registerInterest(ks::STEP_EVENT);
    }

    int eventHandler(const ks::Event* p_event) override {
        if (!p_event->as<ks::EventStep>())
            return 0;
        const bool timing = m_p_timer->isTiming();
        ks::WorldManager& world = ks::WorldManager::getInstance();
        const int held = world.objectsOfType(BULLET_TYPE).getCount();
        const int rings = std::min(m_rings_per_step, (m_bullets - held) / RING_BULLETS);
        for (int i = 0; i < rings; i++)
            fireRings(randomCentre(), 1);
        if (m_without_kinds)
            meetEverything(world.objectsOfType(BULLET_TYPE));
        // Counted again rather than reckoned, so that the figures are what
        // the world really held while this step's update moved it.
        const int moving = world.objectsOfType(BULLET_TYPE).getCount();
        if (timing) {
            m_bullet_counts.add(moving);
            m_object_counts.add(world.getAllObjects(true).getCount());
        } else if (++m_build_up_steps >= BUILD_UP_LIMIT || moving > m_bullets - RING_BULLETS) {
            m_p_timer->start();
        }
        return 1;
    }

    int getBuildUpSteps() const { return m_build_up_steps; }
    const CountRange& getBulletCounts() const { return m_bullet_counts; }
    const CountRange& getObjectCounts() const { return m_object_counts; }

private:
    static void meetEverything(const ks::ObjectList& bullets) {
        for (ks::ObjectListIterator it(&bullets); !it.isDone(); it.next()) {
            it.currentObject()->setCollisionKind(ks::DEFAULT_COLLISION_KIND);
            it.currentObject()->setCollisionMask(ks::MEETS_EVERY_KIND);
        }
    }
    static ks::Vector randomCentre() {
        const ks::Box world = ks::WorldManager::getInstance().getBoundary();
        return ks::Vector(randomWithin(world.getCorner().getX(), world.getHorizontal()),
                          randomWithin(world.getCorner().getY(), world.getVertical()));
    }
    // A whole number in the span from start, a ring's radius away from both
    // of its ends where the span is wide enough.
    static float randomWithin(float start, float span) {
        const int inset = std::min(RING_RADIUS, static_cast<int>(span) / 2);
        const int choices = std::max(1, static_cast<int>(span) - 2 * inset);
        return start + static_cast<float>(inset + ks::randomInt() % choices);
    }

    int m_bullets;
    int m_rings_per_step;
    bool m_without_kinds;
    int m_build_up_steps = 0;
    StepTimer* m_p_timer;
    CountRange m_bullet_counts;
    CountRange m_object_counts;
};

// The game's set-up loads every asset as the program does; its title screen
// is then taken away so that the storm has the screen to itself. False when
// the rings' sprite did not load (the tool runs outside the data folder).
bool setUpGame() {
    gameSetUp();
    ks::WorldManager& world = ks::WorldManager::getInstance();
    const ks::ObjectList titles = world.objectsOfType(GAME_START_TYPE);
    for (ks::ObjectListIterator it(&titles); !it.isDone(); it.next())
        world.markForDelete(it.currentObject());
    if (ks::ResourceManager::getInstance().getSprite(RING_SPRITE))
        return true;
    std::fprintf(stderr, "the sprite '%s' did not load; run the tool from the game's data folder\n", RING_SPRITE);
    return false;
}

// Where the storm was shown, for its report.
const char* shownIn(bool headless) {
    if (headless)
        return "headless";
#ifdef __EMSCRIPTEN__
    return "in a web page";
#else
    return "in a window";
#endif
}

bool readArguments(int argc, char** argv, bool& headless, bool& without_kinds, int& bullets, int& steps) {
    int* numbers[] = {&bullets, &steps};
    size_t numbers_read = 0;
    for (int i = 1; i < argc; i++) {
        const std::string argument = argv[i];
        if (argument == "--headless")
            headless = true;
        else if (argument == "--without-kinds")
            without_kinds = true;
        else if (std::atoi(argument.c_str()) > 0 && numbers_read < std::size(numbers))
            *numbers[numbers_read++] = std::atoi(argument.c_str());
        else
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    bool headless = false;
    bool without_kinds = false;
    int bullets = DEFAULT_BULLETS;
    int steps = DEFAULT_STEPS;
    if (!readArguments(argc, argv, headless, without_kinds, bullets, steps)) {
        std::fprintf(stderr, "usage: ks-bullet-storm [--headless] [bullets] [steps] [--without-kinds]\n");
        return 2;
    }
    if (startToolEngine("ks-bullet-storm", headless) != 0)
        return 1;

    ks::GameManager& game = ks::GameManager::getInstance();
    if (!setUpGame()) {
        game.shutDown();
        return 1;
    }
    // The world owns both from here.
    StepTimer* timer = new StepTimer(steps, StepTimer::Start::WHEN_TOLD);
    const Storm* storm = new Storm(bullets, without_kinds, timer);
    // Read before the engine shuts down, which deletes both.
    const auto report = [=] {
        const LoopMeasurement measurement = timer->measurement();
        if (!measuredAllSteps(measurement, steps))
            return 1;
        std::printf("%s, a storm of %d bullets in rings%s, built up in %d steps\n", shownIn(headless), bullets,
                    without_kinds ? " without collision kinds" : "", storm->getBuildUpSteps());
        storm->getBulletCounts().print("bullets moved per step", (" (" + std::to_string(bullets) + " asked)").c_str());
        storm->getObjectCounts().print("objects in the world", "");
        return reportPacing(measurement, ProcessorGoal::SHOWN_ONLY) ? 0 : 1;
    };
#ifdef __EMSCRIPTEN__
    // A page must not block: its frame callback runs the loop, and the report
    // follows the last step.
    ks::PageLoop::start(report);
    return 0;
#else
    game.run();
    const int status = report();
    game.shutDown();
    return status;
#endif
}
