// Objects showing sprites: setting a sprite by label, the box it gives the
// object, and drawing, which moves the object's animation on.
#include "engine/core/LogManager.h"
#include "engine/presentation/ResourceManager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

#include "tests/support/LogMessages.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Loads one real sprite into the resource manager, then has objects look it up by label and checks
// what they take from it. The world manager is started first and shut down after each test.
// Results are read from the object's animation and box, and from the log when the label is
// unknown.
class ObjectSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::startLog(1);
        ASSERT_EQ(world.startUp(), 0);
        ASSERT_EQ(rm.startUp(), 0);
        const std::string sprites = (kstest::sourceDir() / "data/sprites").string();
        // The game's explosion: 8 frames of 5 x 3.
        ASSERT_EQ(rm.loadSprite(sprites + "/explosion-spr.txt", "explosion"), 0);
    }
    void TearDown() override { world.shutDown(); }

    kstest::TestEnvironment env;
    ks::WorldManager& world = ks::WorldManager::getInstance();
    ks::ResourceManager& rm = ks::ResourceManager::getInstance();
};

TEST_F(ObjectSpriteTest, SpriteGivesItsLabelAndExtentToTheObject) {
    ks::Object* object = new ks::Object;
    ASSERT_EQ(object->setSprite("explosion"), 0);
    EXPECT_EQ(object->getAnimation().getSprite(), rm.getSprite("explosion"));
    EXPECT_EQ(object->getAnimation().getName(), "explosion");
    // The box is centred on the object: its corner lies at minus half the sprite's size, -5 / 2 =
    // -2.5 and -3 / 2 = -1.5.
    EXPECT_EQ(object->getBox(), ks::Box(ks::Vector(-2.5f, -1.5f), 5.0f, 3.0f));
}

TEST_F(ObjectSpriteTest, UnknownSpriteChangesNothing) {
    ks::Object* object = new ks::Object;
    // Kept from before the call, to show that a failed setSprite leaves the box as it was.
    const ks::Box box = object->getBox();
    EXPECT_EQ(object->setSprite("nothing like it"), -1);
    EXPECT_TRUE(
        kstest::logHasInOrder(env.readLog(), {"Object::setSprite(): Warning! Sprite 'nothing like it' not found"}));
    EXPECT_EQ(object->getBox(), box);
    EXPECT_EQ(object->getAnimation().getSprite(), nullptr);
}

TEST_F(ObjectSpriteTest, DrawingMovesTheAnimationOn) {
    ks::Object* object = new ks::Object;
    ASSERT_EQ(object->setSprite("explosion"), 0);
    // Read from the sprite itself, so the test holds whatever slowdown the data file gives.
    const int slowdown = rm.getSprite("explosion")->getSlowdown();
    // With a slowdown below 1 the loop would not draw at all, and the index check would fail for
    // the wrong reason.
    ASSERT_GE(slowdown, 1);
    for (int i = 0; i < slowdown; ++i)
        object->draw(); // no window: nothing is drawn, but the step counts
    EXPECT_EQ(object->getAnimation().getIndex(), 1);
}

} // namespace
