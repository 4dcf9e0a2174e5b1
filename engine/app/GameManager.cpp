#include "engine/app/GameManager.h"

#include "engine/core/Config.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/core/PlatformSignals.h"
#include "engine/core/PlatformTime.h"
#include "engine/core/Random.h"
#include "engine/io/InputManager.h"
#include "engine/io/NetworkManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/world/PathManager.h"
#include "engine/world/WorldManager.h"

#include <cstdint>
#include <cstdio>

namespace ks {

namespace {

const float ENGINE_VERSION = 4.16f;
// The share of the frame time that may go to reading network data.
const float NETWORK_BUDGET_FACTOR = 0.2f;
const int TIMER_RESOLUTION = 1;
// The middle third of the view, per axis, in which a followed object moves
// without moving the view.
const Vector VIEW_SLACK(0.33333334f, 0.33333334f);
const char* const BANNER_RULE = "****************************************************";

LogManager& log() { return LogManager::getInstance(); }

// Seeds the engine's random generator with the configured seed, or with the
// calendar time when that is 0. A seed of -1 keeps the default sequence.
void seedRandomGenerator(int configured_seed) {
    int seed = configured_seed;
    if (seed == 0)
        seed = static_cast<int>(static_cast<std::uint32_t>(platform::calendarSeconds()));
    if (seed == -1)
        return;
    log().writeLog(10, "GameManager()::startUp(): srand() seed with %d", seed);
    seedRandom(static_cast<unsigned int>(seed));
}

// Accepts a new connection when serving, then lets every connection report a
// waiting message, round after round while any had one, for at most a fifth
// of the frame. What is still waiting then is left for the next step.
void pollNetwork(const FramePacer& pacer, int frame_time) {
    NetworkManager& network = NetworkManager::getInstance();
    if (network.isServer())
        network.accept();
    // In 64 bits: a fifth of any int frame time in microseconds fits there,
    // while it overflows an int beyond some three hours.
    const auto budget = static_cast<std::int64_t>(static_cast<double>(frame_time) * NETWORK_BUDGET_FACTOR * 1000.0);
    const std::int64_t deadline = budget + pacer.elapsed();
    while (network.getNumConnections() > 0) {
        bool had_message = false;
        // A connection may close while it reports, so the count is read anew.
        for (int sock_index = 0; sock_index < network.getNumConnections(); ++sock_index)
            had_message |= network.genDataEvents(sock_index) > 0;
        if (!had_message)
            return;
        if (pacer.elapsed() >= deadline) {
            log().writeLog("GameManager::run(): Warning! Residual network data.");
            return;
        }
    }
}

EventManager& gameManager() { return GameManager::getInstance(); }

// Objects register for the step event with the game manager. Each manager
// above the world claims its own event types where it is defined (the input
// and network managers likewise), so a program that links a manager has its
// claim before any object registers; the managers themselves are made only
// when an object first registers with them.
bool claimStepEventType() {
    EventManager::claimEventType(STEP_EVENT, gameManager);
    return true;
}

const bool STEP_EVENT_TYPE_CLAIMED = claimStepEventType();

} // namespace

GameManager::GameManager() : m_frame_time(Config::getInstance().getFrameTime()) { setType("GameManager"); }

std::string GameManager::getVersion() {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", ENGINE_VERSION);
    return text;
}

GameManager& GameManager::getInstance() {
    static GameManager game_manager;
    return game_manager;
}

bool GameManager::startManager(Manager& manager, const char* started_text, const char* error_text,
                               const char* failure) {
    if (manager.startUp() != 0) {
        setStartUpFailure(manager.getStartUpFailure().empty() ? failure : manager.getStartUpFailure());
        log().writeLog("%s", error_text);
        return false;
    }
    log().writeLog(1, "%s", started_text);
    return true;
}

void GameManager::stopManager(Manager& manager, const char* stopped_text) {
    manager.shutDown();
    log().writeLog(1, "%s", stopped_text);
}

bool GameManager::isValid(const std::string& event_type) const { return event_type == STEP_EVENT; }

int GameManager::startUp() {
    if (isStarted()) {
        log().writeLog("GameManager::startup(): Already started.");
        return 0;
    }
    // Caught before anything starts, so that a signal during start-up or the
    // game's set-up still lets the game close cleanly.
    platform::catchEndingSignals();
    Config& config = Config::getInstance();
    config.loadConfig("");

    if (log().startUp() != 0) {
        setStartUpFailure(log().getStartUpFailure());
        log().writeLog("Error starting log manager!");
        return -1;
    }
    log().writeLog("%s", BANNER_RULE);
    log().writeLog("** Kestrune version %.2f **", ENGINE_VERSION);
    log().writeLog("** Game engine started **");
    log().writeLog("%s", BANNER_RULE);
    log().writeLog(1, "Log Manager started.");
    config.writeConfigToLog();

    m_frame_time = config.getFrameTime();
    log().writeLog(5, "GameManager::startUp(): frame time is %d", m_frame_time);

    // The other managers, each after the ones it relies on, one call each:
    //     if (!startManager(manager, "... started.", "Error starting ...!", "cannot ...")) return -1;
    if (!startManager(DisplayManager::getInstance(), "Display manager started.", "Error starting display manager!",
                      "cannot start the display"))
        return -1;
    if (!startManager(InputManager::getInstance(), "Input manager started.", "Error starting input manager!",
                      "cannot start the input"))
        return -1;
    if (config.getNetworking() && !startManager(NetworkManager::getInstance(), "Network manager started.",
                                                "Error starting network manager!", "cannot start the network"))
        return -1;
    if (!startManager(ResourceManager::getInstance(), "Resource manager started.", "Error starting resource manager!",
                      "cannot start the resource manager"))
        return -1;
    if (!startManager(WorldManager::getInstance(), "World manager started.", "Error starting world manager!",
                      "cannot start the world"))
        return -1;
    if (!startManager(PathManager::getInstance(), "Path manager started.", "Error starting path manager!",
                      "cannot start the path finding"))
        return -1;

    WorldManager& world = WorldManager::getInstance();
    // The world and the view start out as the window's character grid.
    const DisplayManager& display = DisplayManager::getInstance();
    const Box grid(Vector(), static_cast<float>(display.getHorizontalChars()),
                   static_cast<float>(display.getVerticalChars()));
    world.setBoundary(grid);
    world.setView(grid);
    world.setViewSlack(VIEW_SLACK);

    seedRandomGenerator(config.getRandomSeed());
    if (!platform::requestTimerResolution(TIMER_RESOLUTION))
        log().writeLog(1, "GameManager()::startUp(): Warning!  timeBeginPeriod() cannot accept 1 msec.");

    setGameOver(false);
    LoopState::getInstance().setPaused(false);
    Manager::startUp();
    log().writeLog(5, "GameManager::startUp(): successfully started.");
    return 0;
}

void GameManager::run() {
    m_pacer.reset();
    log().writeLog(1, "GameManager::run(): starting game loop");
    LoopState& loop = LoopState::getInstance();
    loop.setGameOver(false);
    loop.setStepCount(0);
    while (!loop.getGameOver())
        pacedStep();
    log().writeLog(1, "GameManager::run(): end of game loop");
}

int GameManager::runSteps(int steps) {
    m_pacer.reset();
    int done = 0;
    while (done < steps && !getGameOver())
        done += pacedStep() ? 1 : 0;
    return done;
}

bool GameManager::pacedStep() {
    LoopState& loop = LoopState::getInstance();
    m_pacer.beginStep();
    if (waitingForRoom()) {
        waitForRoom();
        m_pacer.finishStep(m_frame_time, loop.getStepCount());
        return false;
    }
    stepWork();
    // The step is counted after its sleep, so that a late step's warning
    // carries the number of the step that ran late.
    m_pacer.finishStep(m_frame_time, loop.getStepCount());
    loop.setStepCount(loop.getStepCount() + 1);
    return true;
}

void GameManager::step() {
    stepWork();
    LoopState& loop = LoopState::getInstance();
    loop.setStepCount(loop.getStepCount() + 1);
}

bool GameManager::waitingForRoom() { return !DisplayManager::getInstance().hasRoom(); }

void GameManager::waitForRoom() {
    DisplayManager::getInstance().presentFrame();
    readInput();
}

void GameManager::readInput() {
    const int max_steps = Config::getInstance().getMaxSteps();
    const bool last_step = max_steps > 0 && LoopState::getInstance().getStepCount() >= max_steps - 1;
    if (platform::endingSignal() != 0 || last_step)
        InputManager::getInstance().requestClose();
    else
        InputManager::getInstance().getInput();
}

void GameManager::stepWork() {
    if (!isPaused()) {
        const EventStep step_event(getStepCount());
        onEvent(&step_event);
    }
    // Then each manager's share of the step, in order: frame presentation,
    // input, network, world update, world drawing, and path finding in what
    // is left of the frame.
    DisplayManager::getInstance().presentFrame();
    readInput();
    if (Config::getInstance().getNetworking())
        pollNetwork(m_pacer, m_frame_time);
    // Read again after the input, which may set or clear it: a pause that
    // begins in this step's input skips this step's world update, and one
    // that ends there lets it run, so the world still sees step events and
    // updates take turns across a pause.
    const bool held = isPaused();
    if (!held)
        WorldManager::getInstance().update();
    WorldManager::getInstance().draw();
    if (!held)
        PathManager::getInstance().cycle(m_pacer.pathBudget(m_frame_time));
}

void GameManager::setPaused(bool paused) {
    if (paused == isPaused())
        return;
    LoopState::getInstance().setPaused(paused);
    log().writeLog(5, paused ? "GameManager::setPaused(): game paused." : "GameManager::setPaused(): game resumed.");
}

void GameManager::shutDown() {
    setGameOver(true);
    if (!platform::releaseTimerResolution(TIMER_RESOLUTION))
        log().writeLog(1, "GameManager()::shutDown(): Warning! timeEndPeriod() cannot accept 1 msec.");

    // The other managers, in the reverse order of startUp, one call each:
    //     stopManager(manager, "... stopped");
    stopManager(PathManager::getInstance(), "Path manager stopped");
    stopManager(WorldManager::getInstance(), "World manager stopped");
    stopManager(ResourceManager::getInstance(), "Resource manager stopped");
    if (Config::getInstance().getNetworking())
        stopManager(NetworkManager::getInstance(), "Network manager stopped");
    stopManager(InputManager::getInstance(), "Input manager stopped");
    stopManager(DisplayManager::getInstance(), "Display manager stopped");

    log().writeLog("%s", BANNER_RULE);
    log().writeLog("** Game engine stopped **");
    log().shutDown();
    Manager::shutDown();
    platform::releaseEndingSignals();
}

} // namespace ks
