// The heads-up view object without a window: where it sits on the screen,
// the text it shows, and how view events change its value.
#include "engine/world/ViewObject.h"
#include "engine/core/EventStep.h"
#include "engine/core/LogManager.h"
#include "engine/world/EventView.h"
#include "engine/world/WorldManager.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using ks::Vector;
using ks::ViewObject;

// Gives each test a running world whose view is 80 by 24 with its corner at the origin; the
// coordinates expected below follow from that size.
class ViewObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::startLog(1);
        ASSERT_EQ(world.startUp(), 0);
        world.setBoundary(ks::Box(Vector(), 80, 24));
        world.setView(ks::Box(Vector(), 80, 24));
    }

    void TearDown() override { world.shutDown(); }

    // Broadcasts a view event the way the game does.
    void broadcast(const std::string& tag, int value, bool delta) {
        const ks::EventView event(tag, value, delta);
        world.onEvent(&event);
    }

    kstest::TestEnvironment env;
    ks::WorldManager& world = ks::WorldManager::getInstance();
};

TEST_F(ViewObjectTest, NewObjectIsAFramedWhiteLabelAtTheTopCentre) {
    const ViewObject* p_view = new ViewObject;
    EXPECT_EQ(p_view->getType(), "ViewObject");
    EXPECT_EQ(p_view->getSolidness(), ks::SPECTRAL);
    EXPECT_EQ(p_view->getAltitude(), 4);
    EXPECT_EQ(p_view->getColor(), ks::WHITE);
    EXPECT_EQ(p_view->getValue(), 0);
    EXPECT_TRUE(p_view->getBorder());
    EXPECT_TRUE(p_view->getDrawValue());
    EXPECT_EQ(p_view->getLocation(), ks::TOP_CENTER);
    EXPECT_EQ(p_view->getPosition(), Vector(40, 1));
    // Attributes start out marked as modified, so that a first serialization writes them. The loop
    // relies on the enumerators from VIEW_STRING to DRAW_VALUE being consecutive.
    for (int attribute = ks::VIEW_STRING; attribute <= ks::DRAW_VALUE; ++attribute)
        EXPECT_TRUE(p_view->isModified(static_cast<ks::ViewObjectAttribute>(attribute))) << attribute;
}

TEST_F(ViewObjectTest, EachLocationHasItsPlaceWithAndWithoutTheFrame) {
    struct Row {
        ks::ViewObjectLocation location;
        float x, y_framed, y_unframed;
    };
    // The columns sit at one sixth, one half and five sixths of the width: about 13.3, 40 and
    // 66.7.
    const float left = 80.0f / 6.0f, centre = 40.0f, right = 80.0f * 5.0f / 6.0f;
    // With a frame the rows are 1, 12 and 22, which leaves room for a border row above and below.
    // Without it the top row goes to 0, the bottom row to 23 and the centre row to 11.
    const Row rows[] = {
        {ks::TOP_LEFT, left, 1, 0},      {ks::TOP_CENTER, centre, 1, 0},      {ks::TOP_RIGHT, right, 1, 0},
        {ks::CENTER_LEFT, left, 12, 11}, {ks::CENTER_CENTER, centre, 12, 11}, {ks::CENTER_RIGHT, right, 12, 11},
        {ks::BOTTOM_LEFT, left, 22, 23}, {ks::BOTTOM_CENTER, centre, 22, 23}, {ks::BOTTOM_RIGHT, right, 22, 23},
    };
    ViewObject* p_view = new ViewObject;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.location);
        EXPECT_EQ(p_view->setLocation(row.location), 0);
        EXPECT_EQ(p_view->getLocation(), row.location);
        EXPECT_FLOAT_EQ(p_view->getPosition().getX(), row.x);
        EXPECT_FLOAT_EQ(p_view->getPosition().getY(), row.y_framed);

        // The frame's rows go, so the object moves towards its edge.
        p_view->setBorder(false);
        EXPECT_EQ(p_view->getLocation(), row.location);
        EXPECT_FLOAT_EQ(p_view->getPosition().getX(), row.x);
        EXPECT_FLOAT_EQ(p_view->getPosition().getY(), row.y_unframed);
        // Turning the frame back on must land on the framed row again, so that toggling does not
        // make the object drift.
        p_view->setBorder(true);
        EXPECT_FLOAT_EQ(p_view->getPosition().getY(), row.y_framed);
    }
}

// Setting a position by hand drops the location to NO_LOCATION, so a border change has no place to
// recompute and the object stays at (10, 5).
TEST_F(ViewObjectTest, PlacedObjectKeepsItsPlaceWhenTheFrameGoes) {
    ViewObject* p_view = new ViewObject;
    p_view->setPosition(Vector(10, 5));
    EXPECT_EQ(p_view->getLocation(), ks::NO_LOCATION);
    p_view->setBorder(false);
    EXPECT_EQ(p_view->getPosition(), Vector(10, 5));
}

TEST_F(ViewObjectTest, LocationOutOfRangeIsRefusedAndLogged) {
    ViewObject* p_view = new ViewObject;
    p_view->setLocation(ks::BOTTOM_RIGHT);
    // These values lie just outside the accepted range on either side. A refused location leaves
    // both the stored location and the position, y 22 with the frame, as they were.
    for (int bad : {9, -1}) {
        EXPECT_EQ(p_view->setLocation(static_cast<ks::ViewObjectLocation>(bad)), -1);
        EXPECT_EQ(p_view->getLocation(), ks::BOTTOM_RIGHT);
        EXPECT_FLOAT_EQ(p_view->getPosition().getY(), 22);
        EXPECT_NE(env.readLog().find("ViewObject::setLocation(): Warning! Location out of range (" +
                                     std::to_string(bad) + "). Ignored."),
                  std::string::npos);
    }
}

// The frame adds a blank on each side of the text, and drawing the value adds a blank and the
// number after the label.
TEST_F(ViewObjectTest, TextDependsOnFrameAndValue) {
    ViewObject* p_view = new ViewObject;
    p_view->setViewString("Score:");
    struct Row {
        bool border, draw_value;
        const char* text;
    };
    const Row rows[] = {
        {true, true, " Score: 0 "},
        {true, false, " Score: "},
        {false, true, "Score: 0"},
        {false, false, "Score:"},
    };
    for (const Row& row : rows) {
        p_view->setBorder(row.border);
        p_view->setDrawValue(row.draw_value);
        EXPECT_EQ(p_view->getDisplayString(), row.text);
    }
    p_view->setBorder(true);
    p_view->setDrawValue(true);
    p_view->setValue(-1250);
    EXPECT_EQ(p_view->getDisplayString(), " Score: -1250 ");
}

TEST_F(ViewObjectTest, ViewEventChangesOnlyTheObjectWithItsTag) {
    ViewObject* p_bombs = new ViewObject;
    p_bombs->setViewString("Bombs:");
    p_bombs->setValue(3);
    ViewObject* p_score = new ViewObject;
    p_score->setViewString("Score:");
    p_score->setValue(3);

    // With delta true the value is added, 3 - 1 = 2; with delta false, as in the next broadcast,
    // it replaces what was there and gives -1.
    broadcast("Bombs:", -1, true);
    EXPECT_EQ(p_bombs->getValue(), 2);
    EXPECT_EQ(p_score->getValue(), 3);

    broadcast("Bombs:", -1, false);
    EXPECT_EQ(p_bombs->getValue(), -1);
    EXPECT_EQ(p_score->getValue(), 3);

    // The handler tells whether the event was for it.
    const ks::EventView other("Lives:", 7, false);
    // A result of 0 says the event was not taken: here the tag differs, and further down the event
    // is no view event at all. A matching tag gives 1.
    EXPECT_EQ(p_bombs->eventHandler(&other), 0);
    const ks::EventView own("Bombs:", 7, false);
    EXPECT_EQ(p_bombs->eventHandler(&own), 1);
    EXPECT_EQ(p_bombs->getValue(), 7);
    const ks::EventStep step(0);
    EXPECT_EQ(p_bombs->eventHandler(&step), 0);
}

TEST_F(ViewObjectTest, DeltaStopsAtTheEndsOfTheIntRange) {
    ViewObject* p_view = new ViewObject;
    p_view->setViewString("Score:");
    // INT_MAX - 1 + 5 would overflow, which is undefined for signed integers, so the sum has to
    // stop at INT_MAX.
    p_view->setValue(INT_MAX - 1);
    broadcast("Score:", 5, true);
    EXPECT_EQ(p_view->getValue(), INT_MAX);
    broadcast("Score:", INT_MAX, true);
    EXPECT_EQ(p_view->getValue(), INT_MAX);

    p_view->setValue(INT_MIN + 1);
    broadcast("Score:", -5, true);
    EXPECT_EQ(p_view->getValue(), INT_MIN);
    // Stopping at the end is not sticky: a delta in the other direction counts from INT_MIN as
    // usual.
    broadcast("Score:", 10, true);
    EXPECT_EQ(p_view->getValue(), INT_MIN + 10);
}

} // namespace
