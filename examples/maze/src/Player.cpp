#include "Player.h"

#include "Actions.h"
#include "GameEnd.h"
#include "Maze.h"
#include "MazeTypes.h"
#include "PlaySound.h"

#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/io/EventAction.h"
#include "engine/world/EventCollision.h"
#include "engine/world/EventOut.h"
#include "engine/world/EventView.h"
#include "engine/world/WorldManager.h"

namespace {

// Steps between two moves of one cell: ten cells a second at the engine's
// usual 33 ms a step, a little faster than the foes.
const int MOVE_STEPS = 3;
const int PELLET_POINTS = 10;

// The direction an action asks for, or (0, 0) for one that steers nothing.
ks::Vector directionOf(const std::string& action) {
    if (action == LEFT_ACTION)
        return ks::Vector(-1.0f, 0.0f);
    if (action == RIGHT_ACTION)
        return ks::Vector(1.0f, 0.0f);
    if (action == UP_ACTION)
        return ks::Vector(0.0f, -1.0f);
    if (action == DOWN_ACTION)
        return ks::Vector(0.0f, 1.0f);
    return ks::Vector();
}

} // namespace

Player::Player(ks::Vector position, int pellets) : m_pellets_left(pellets) {
    setType(PLAYER_TYPE);
    setSprite("player");
    setBox(cellBox());
    // HARD, like the walls, so that the world stops it at them.
    setSolidness(ks::HARD);
    setAltitude(ks::MAX_ALTITUDE);
    setPosition(position);
    registerInterest(ks::ACTION_EVENT);
    registerInterest(ks::STEP_EVENT);
}

int Player::eventHandler(const ks::Event* p_event) {
    if (const auto* p_action = p_event->as<ks::EventAction>()) {
        act(*p_action);
        return 1;
    }
    if (p_event->as<ks::EventStep>()) {
        step();
        return 1;
    }
    // Collision and out events come to the objects concerned without any
    // registration.
    if (const auto* p_collision = p_event->as<ks::EventCollision>()) {
        collide(*p_collision);
        return 1;
    }
    if (p_event->as<ks::EventOut>()) {
        wrapAround();
        return 1;
    }
    return 0;
}

void Player::act(const ks::EventAction& event) {
    if (event.getPhase() != ks::ACTION_PRESSED)
        return;
    if (event.getAction() == QUIT_ACTION) {
        endGame("quit");
        return;
    }
    const ks::Vector direction = directionOf(event.getAction());
    if (direction != ks::Vector())
        m_wanted = direction;
}

void Player::step() {
    if (m_ended || --m_move_countdown > 0)
        return;
    m_move_countdown = MOVE_STEPS;
    ks::WorldManager& world = ks::WorldManager::getInstance();
    // moveObject refuses a move into a wall (-1) and sends the collision
    // events of the move, which may end the game.
    if (m_wanted != ks::Vector() && world.moveObject(this, getPosition() + m_wanted) == 0) {
        m_heading = m_wanted;
        return;
    }
    // The way asked for is closed here: keep walking ahead, if that is
    // another way.
    if (!m_ended && m_heading != m_wanted && m_heading != ks::Vector())
        world.moveObject(this, getPosition() + m_heading);
}

void Player::collide(const ks::EventCollision& event) {
    if (m_ended)
        return;
    // The player is object 1 when it moved, object 2 when a foe moved into it.
    ks::Object* p_other = event.getObject1() == this ? event.getObject2() : event.getObject1();
    if (p_other->getType() == PELLET_TYPE)
        eat(p_other);
    else if (p_other->getType() == FOE_TYPE)
        endGame("caught");
}

void Player::wrapAround() {
    const float width = ks::WorldManager::getInstance().getBoundary().getHorizontal();
    const float x = getPosition().getX() < 0.0f ? width - 1.0f : 0.0f;
    setPosition(ks::Vector(x, getPosition().getY()));
}

void Player::eat(ks::Object* p_pellet) {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    world.markForDelete(p_pellet);
    m_score += PELLET_POINTS;
    // The score display listens for view events carrying its label, so the
    // player needs no pointer to it.
    const ks::EventView add_points(SCORE_LABEL, PELLET_POINTS, true);
    world.onEvent(&add_points);
    playSound("eat");
    if (--m_pellets_left == 0)
        endGame("won");
}

void Player::endGame(const std::string& result) {
    m_ended = true;
    ks::LogManager::getInstance().writeLog("Player: the game ends (%s) with %d points.", result.c_str(), m_score);
    clearMaze();
    new GameEnd(result, m_score);
}
