/*
 * Turns each attack into a set of bullets, all made by launch. The patterns differ in where their
 * bullets start and which way they head. Directions are not normalised, so a bullet's pace is its
 * direction's length times its speed: a single shot at scale 1 falls 3 times 0.25, or 0.75, a
 * step.
 */
#include "game/FirePatterns.h"

#include "engine/core/Random.h"
#include "game/Bullet.h"
#include "game/GameObjectTypes.h"

#include <cmath>
#include <numbers>

namespace shooter {

namespace {

constexpr int RING_BULLETS = 25;
constexpr float RING_STEP_DEGREES = 360.0f / RING_BULLETS;
constexpr float RING_TURN_DEGREES = 25.0f;

Bullet* launch(ks::Vector position, const char* sprite, ks::Vector direction, float speed, int altitude) {
    Bullet* p_bullet = new Bullet(position);
    p_bullet->setSprite(sprite);
    p_bullet->setDirection(direction);
    p_bullet->setSpeed(speed);
    p_bullet->setOwner(ENEMY_TYPE);
    p_bullet->setAltitude(altitude);
    // Comes after the sprite and position are set, as the check looks at the bullet's box.
    p_bullet->dropIfOutsideWorld();
    return p_bullet;
}

} // namespace

// Turning (0, -5) about (0, 0) by 90 degrees gives (5, 0): from above the centre to its right.
ks::Vector rotate(ks::Vector p, ks::Vector c, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const ks::Vector d = p - c;
    return ks::Vector(c.getX() + std::cos(radians) * d.getX() - std::sin(radians) * d.getY(),
                      c.getY() + std::sin(radians) * d.getX() + std::cos(radians) * d.getY());
}

void fireSingle(const ks::Object& firer) { fireSingle(firer, 1.0f); }

void fireSingle(const ks::Object& firer, float speed_scale) {
    Bullet* p_bullet = launch(firer.getPosition(), "bullet", ks::Vector(0, 3), 0.25f * speed_scale, 2);
    p_bullet->setOwner(firer.getType());
}

void fireSpread(const ks::Object& firer) { fireSpread(firer, 1.0f); }

void fireSpread(const ks::Object& firer, float speed_scale) {
    const float xs[] = {-3, -1, 1, 3};
    const float dxs[] = {-0.5f, -0.1f, 0.1f, 0.5f};
    for (int i = 0; i < 4; i++)
        launch(firer.getPosition() + ks::Vector(xs[i], 0.5f), "bullet", ks::Vector(dxs[i], 3), 0.2f * speed_scale, 2);
}

void fireFan(const ks::Object& firer) { fireFan(firer, 1.0f); }

void fireFan(const ks::Object& firer, float speed_scale) {
    // The step is added as a float after each shot, so the fan leans left.
    float dx = -2.0f;
    for (int k = 0; k < 9; k++) {
        launch(firer.getPosition() + ks::Vector(static_cast<float>(k - 4), 0.5f), "bullet", ks::Vector(dx, 3),
               0.2f * speed_scale, 2);
        // Eight steps lie between the first shot and the last, so dx runs from -2 to about 1.56.
        dx += 0.44444445f;
    }
}

// The direction is the whole way to the target, so a distant target gets a faster star; a scale of
// 1.35 cuts the 100 steps to about 74.
Bullet* fireAimedStar(ks::Vector from, ks::Vector target, float speed_scale) {
    return launch(from, "Star", target - from, 0.01f * speed_scale, 1);
}

void fireRings(ks::Vector centre, int rings, float speed_scale) {
    float radius = static_cast<float>(5 + ks::randomInt() % 3);
    ks::Vector start(centre.getX(), centre.getY() - radius);
    for (int i = 0; i < rings; i++) {
        for (int j = 0; j < RING_BULLETS; j++) {
            const ks::Vector p = rotate(start, centre, static_cast<float>(j) * RING_STEP_DEGREES);
            // The direction is as long as the radius, so at scale 1 a bullet starting at radius 5
            // moves 0.25 a step and one at 6 moves 0.3: the rings spread apart as they grow.
            launch(p, "SimpleBullet", p - centre, 0.05f * speed_scale, 2);
        }
        radius += 1.0f;
        start = rotate(ks::Vector(centre.getX(), centre.getY() - radius), centre,
                       static_cast<float>(i) * RING_TURN_DEGREES);
    }
}

} // namespace shooter
