// The foes as a player sees them: a game played by the test bot in a real
// window, with screenshots of the enemies and their shots, and of the boss
// with its rings and its health display.
#include "engine/core/Utility.h"
#include "engine/presentation/DisplayManager.h"
#include "game/EnemyManager.h"
#include "tests/game/Bot.h"
#include "tests/game/WindowGameTest.h"

#include <functional>

using shooter::Bullet;
using shooter::Player;

namespace {

using ks::Vector;

class FoesWindowTest : public WindowGameTest {
    // Whether the colour shows anywhere in the pixels of the cells around
    // the world position (its own cell and one on each side).
public:
    static bool showsAround(const sf::Image& image, Vector at, sf::Color colour) {
        const Vector cell = ks::spacesToPixels(Vector(1, 1));
        const int left = static_cast<int>((at.getX() - 1) * cell.getX());
        const int top = static_cast<int>((at.getY() - 1) * cell.getY());
        for (int y = std::max(0, top); y < std::min<int>(image.getSize().y, top + 3 * cell.getY()); ++y)
            for (int x = std::max(0, left); x < std::min<int>(image.getSize().x, left + 3 * cell.getX()); ++x)
                if (image.getPixel(x, y) == colour)
                    return true;
        return false;
    }

protected:
    // Lets the bot play until the condition holds; false if the game ended
    // or the steps ran out first.
    bool playUntil(kstest::Bot& bot, const std::function<bool()>& condition, int steps) {
        for (int step = 0; step < steps; ++step) {
            if (condition())
                return true;
            Player* player = game->find<Player>("Player");
            if (!player)
                return false;
            bot.decide(*player);
            game->step();
        }
        return condition();
    }

    // The objects of the type whose positions are on the screen.
    std::vector<ks::Object*> onScreen(const std::string& type, const std::string& owner = "") const {
        std::vector<ks::Object*> found;
        const ks::ObjectList all = game->objectsOfType(type);
        for (ks::ObjectListIterator it(&all); !it.isDone(); it.next()) {
            auto* p_shot = dynamic_cast<Bullet*>(it.currentObject());
            if (!owner.empty() && (!p_shot || p_shot->getOwner() != owner))
                continue;
            if (ks::boxContainsPosition(ks::WorldManager::getInstance().getView(), it.currentObject()->getPosition()))
                found.push_back(it.currentObject());
        }
        return found;
    }
};

// Where the objects were when the last step drew its frame.
std::vector<Vector> placesOf(const std::vector<ks::Object*>& objects) {
    std::vector<Vector> places;
    for (const ks::Object* p_object : objects)
        places.push_back(p_object->getPosition());
    return places;
}

// How many of the places show the colour.
int shownAt(const sf::Image& image, const std::vector<Vector>& places, sf::Color colour) {
    int shown = 0;
    for (Vector at : places)
        shown += FoesWindowTest::showsAround(image, at, colour);
    return shown;
}

TEST_F(FoesWindowTest, EnemiesWithTheirShotsThenTheBossWithItsRingsAndDisplay) {
    ASSERT_NE(startGame(), nullptr);
    kstest::Bot bot(*game);

    // A few enemies, several of their shots in flight: the bot holds its
    // fire until then.
    bot.setFiring(false);
    ASSERT_TRUE(playUntil(
        bot, [&] { return onScreen("Enemy").size() >= 2 && onScreen("Bullet", "Enemy").size() >= 3; }, 1500))
        << (game->countOf("Player") ? "no such moment" : "the ship was lost");
    const std::vector<Vector> enemies = placesOf(onScreen("Enemy"));
    const std::vector<Vector> enemy_shots = placesOf(onScreen("Bullet", "Enemy"));
    sf::Image picture = shownFrame("foes-enemies");
    EXPECT_EQ(shownAt(picture, enemies, sf::Color::Magenta), static_cast<int>(enemies.size()));
    EXPECT_GE(shownAt(picture, enemy_shots, sf::Color::Yellow), static_cast<int>(enemy_shots.size()) - 1)
        << "of " << enemy_shots.size() << " shots (one may hide behind an enemy)";
    bot.setFiring(true);

    // The boss enters on the manager's step 2157; its first ring burst comes
    // 176 steps later.
    ASSERT_TRUE(playUntil(
        bot, [&] { return game->countOf("Boss") == 1; }, 2400))
        << "the ship did not last";
    const auto ring_bullets = [&] {
        std::vector<ks::Object*> ring;
        for (ks::Object* p_shot : onScreen("Bullet", "Enemy"))
            if (p_shot->getAnimation().getName() == "SimpleBullet")
                ring.push_back(p_shot);
        return ring;
    };
    ASSERT_TRUE(playUntil(
        bot, [&] { return ring_bullets().size() >= 20; }, 400));
    const std::vector<Vector> ring = placesOf(ring_bullets());
    const Vector boss = game->find<ks::Object>("Boss")->getPosition();
    // "Boss: <health>" in red at the bottom centre.
    const ks::ViewObject* p_display = display("Boss:");
    ASSERT_NE(p_display, nullptr);
    const Vector boss_display = p_display->getPosition();
    picture = shownFrame("foes-boss");
    EXPECT_TRUE(showsAround(picture, boss, sf::Color::Red));
    EXPECT_GE(shownAt(picture, ring, sf::Color::Cyan), static_cast<int>(ring.size()) * 3 / 4)
        << "of " << ring.size() << " ring bullets";
    EXPECT_TRUE(showsAround(picture, boss_display, sf::Color::Red));
}

} // namespace
