#include "game/Player.h"

#include "engine/app/GameManager.h"
#include "engine/core/EventStep.h"
#include "engine/io/EventAction.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "game/AddPointsEvent.h"
#include "game/Bullet.h"
#include "game/CollisionKinds.h"
#include "game/Explosion.h"
#include "game/GameActions.h"
#include "game/GameObjectTypes.h"
#include "game/HeroBullet.h"
#include "game/PlaySound.h"
#include "game/PlayerHitbox.h"
#include "game/Round.h"

namespace shooter {

namespace {

// Speed in fractions of a cell's pixels per step; focus halves it.
const float SPEED = 0.15f;
const float FOCUS_SPEED = 0.075f;
// Every shot of a volley travels at this speed along its direction.
const float SHOT_SPEED = 2.0f;
const int HIT_PENALTY = 25;

bool isShot(const ks::Object* p_o) {
    const std::string type = p_o->getType();
    return type == BULLET_TYPE || type == HERO_BULLET_TYPE;
}

// While the game is paused the ship holds still and holds its fire. Slowing
// down still sets the mode it will fly in once the game goes on, and quitting
// still ends the game.
bool actsWhilePaused(const std::string& action) { return action == SLOW_ACTION || action == QUIT_ACTION; }

} // namespace

Player::Player(Round& round) : m_round(round) {
    setSprite("player");
    registerInterest(ks::ACTION_EVENT);
    registerInterest(ks::STEP_EVENT);
    registerInterest(POINTS_EVENT);
    setType(PLAYER_TYPE);
    setPosition(startPosition());
    setSolidness(ks::SOFT);
    setCollisionKind(SHIP_KIND);
    m_p_hitbox = new PlayerHitbox(*this, getPosition());
}

Player::~Player() {
    // While the world shuts down it deletes everything itself.
    ks::WorldManager& world = ks::WorldManager::getInstance();
    if (world.isStarted())
        world.markForDelete(m_p_hitbox);
}

int Player::getScore() const { return m_round.getScore(); }
int Player::getLives() const { return m_round.getLives(); }
int Player::getBombs() const { return m_round.getBombs(); }

ks::Vector Player::startPosition() {
    const ks::Box boundary = ks::WorldManager::getInstance().getBoundary();
    return ks::Vector(boundary.getHorizontal() * 0.5f, boundary.getVertical() * 3.0f * 0.25f);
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
    if (const auto* p_points = p_event->as<AddPointsEvent>()) {
        m_round.addPoints(p_points->getPoints());
        return 1;
    }
    return 0;
}

void Player::step() {
    if (m_fire_countdown > 0)
        --m_fire_countdown;
    if (m_invulnerable > 0) {
        // Blinks: hidden on every third step, and shown again at the end.
        setVisible(m_invulnerable % 3 != 0);
        --m_invulnerable;
    }
}

void Player::act(const ks::EventAction& event) {
    const std::string& action = event.getAction();
    if (ks::GameManager::getInstance().isPaused() && !actsWhilePaused(action))
        return;
    const ks::ActionPhase phase = event.getPhase();
    const float speed = m_focus ? FOCUS_SPEED : SPEED;
    // Vertical moves count a third of a cell's height, which is about as far
    // on the screen as a horizontal move over a cell's width.
    const float dx = speed * ks::cellWidth();
    const float dy = speed * (ks::cellHeight() / 3.0f);
    // Every held control moves the ship once: two keys of one direction
    // held together move it twice as far.
    const bool held = phase == ks::ACTION_HELD;

    if (action == LEFT_ACTION && held)
        move(-dx, 0.0f);
    else if (action == RIGHT_ACTION && held)
        move(dx, 0.0f);
    else if (action == UP_ACTION && held)
        move(0.0f, -dy);
    else if (action == DOWN_ACTION && held)
        move(0.0f, dy);
    else if (action == FIRE_ACTION && held)
        fire();
    else if (action == BOMB_ACTION && phase == ks::ACTION_PRESSED)
        bomb();
    else if (action == SLOW_ACTION && held)
        m_focus = true;
    else if (action == SLOW_ACTION && phase == ks::ACTION_RELEASED)
        m_focus = false;
    else if (action == SLOW_TOGGLE_ACTION && phase == ks::ACTION_PRESSED)
        m_focus = !m_focus;
    else if (action == QUIT_ACTION && phase == ks::ACTION_PRESSED) {
        leave();
        m_round.end(RoundResult::Outcome::ENDED);
    }
}

void Player::move(float dx, float dy) {
    const ks::Vector target = getPosition() + ks::Vector(dx, dy);
    const ks::Box boundary = ks::WorldManager::getInstance().getBoundary();
    const ks::Box box = getBox();
    // Strict limits: a move that would reach an edge does not happen at all,
    // so the ship never slides along it.
    const bool inside = target.getY() > 1.0f && target.getY() < boundary.getVertical() - box.getVertical() * 0.5f &&
                        target.getX() > 1.0f && target.getX() < boundary.getHorizontal() - box.getHorizontal() * 0.5f;
    if (!inside)
        return;

    ks::WorldManager& world = ks::WorldManager::getInstance();
    world.moveObject(this, target);
    world.moveObject(m_p_hitbox, getPosition());
    // A hit during the hitbox's move puts the ship back at the start, and the
    // world then still places the hitbox where it was heading: bring it back.
    if (m_p_hitbox->getPosition() != getPosition())
        m_p_hitbox->setPosition(getPosition());
}

void Player::fire() {
    if (m_fire_countdown > 0)
        return;
    m_fire_countdown = FIRE_SLOWDOWN;

    const ks::Vector position = getPosition();
    HeroBullet* p_centre = new HeroBullet(position);
    p_centre->setSprite("herobullet");
    playSound("fire");
    p_centre->setVelocity(ks::Vector(0.0f, -SHOT_SPEED));

    // Focus narrows the volley: the side shots start further out and fly
    // straight up instead of spreading.
    const float offset = m_focus ? 3.0f : 1.0f;
    const float spread = m_focus ? 0.0f : 2.5f;
    Bullet* p_left = new Bullet(position + ks::Vector(-offset, -1.0f));
    Bullet* p_right = new Bullet(position + ks::Vector(offset, -1.0f));
    p_left->setDirection(ks::Vector(-spread, -1.0f));
    p_right->setDirection(ks::Vector(spread, -1.0f));

    for (Bullet* p_shot : {p_left, p_right}) {
        p_shot->setSpeed(SHOT_SPEED);
        p_shot->setSprite("circleflashbullet");
    }
    for (Bullet* p_shot : {static_cast<Bullet*>(p_centre), p_left, p_right}) {
        p_shot->setOwner(getType());
        p_shot->setAltitude(3);
        p_shot->dropIfOutsideWorld();
    }
}

void Player::bomb() {
    if (!m_round.useBomb())
        return;
    ks::WorldManager& world = ks::WorldManager::getInstance();
    const ks::ObjectList active = world.getAllObjects(false);
    ks::DisplayManager::getInstance().shake(30, 30, 3, false);
    playSound("bomb");
    for (ks::ObjectListIterator it(&active); !it.isDone(); it.next())
        if (isShot(it.currentObject()))
            world.markForDelete(it.currentObject());
}

void Player::hit(bool penalty) {
    if (m_round.isOver() || m_invulnerable > 0)
        return;
    Explosion::at(getPosition());
    playSound("playerhit");
    if (penalty)
        m_round.addPoints(-HIT_PENALTY);
    // The round ends with the last ship.
    if (!m_round.loseShip()) {
        leave();
        return;
    }
    setPosition(startPosition());
    m_p_hitbox->setPosition(getPosition());
    m_invulnerable = INVULNERABLE_STEPS;
}

void Player::leave() {
    // The destructor marks the hitbox.
    ks::WorldManager::getInstance().markForDelete(this);
}

void Player::takeShot() { m_round.addPoints(Bullet::GRAZE_POINTS); }

void Player::setScore(int score) { m_round.setScore(score); }

} // namespace shooter
