// A view object's attribute text: its six keys after the object's, when
// they are written, and what reading them back does.
#include "engine/core/LogManager.h"
#include "engine/world/ViewObject.h"
#include "engine/world/WorldManager.h"

#include "tests/support/LogMessages.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ks::Vector;
using ks::ViewObject;

// Starts the world with an 80 by 24 view so that the positions derived from a location are known:
// the top centre is (40, 1) and the left column sits at 80 / 6.
class ViewObjectSerializationTest : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::startLog(10);
        ASSERT_EQ(world.startUp(), 0);
        world.setBoundary(ks::Box(Vector(), 80, 24));
        world.setView(ks::Box(Vector(), 80, 24));
    }

    void TearDown() override { world.shutDown(); }

    kstest::TestEnvironment env;
    ks::WorldManager& world = ks::WorldManager::getInstance();
};

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A new view object counts as wholly modified, so an empty list writes everything once and clears
// the marks; the next empty request gives nothing. ALL writes the keys regardless of the marks.
TEST_F(ViewObjectSerializationTest, TheSixKeysFollowTheObjectsWhenChangedOrAskedFor) {
    ViewObject* p_view = new ViewObject;
    const std::string six =
        "view_string:,view_value:0,view_border:true,view_color:7,view_location:1,view_draw_value:true,";
    const std::string first = p_view->serialize("");
    EXPECT_TRUE(endsWith(first, ",type:ViewObject,sprite_name:,sprite_index:0,sprite_slowdown_count:0,altitude:4,"
                                "solidness:2,no_soft:false,x_direction:0,y_direction:0,speed:0,x_acceleration:0,"
                                "y_acceleration:0,shape:-1,size:0,color:7,opacity:255,follow_path:false,path:,"
                                "path_index:0,avoid_collisions:false," +
                                    six))
        << first;
    EXPECT_FALSE(p_view->isModified());
    EXPECT_EQ(p_view->serialize(""), "");
    EXPECT_TRUE(endsWith(p_view->serialize("ALL"), ",avoid_collisions:false," + six));

    struct Case {
        std::string list;
        std::string text;
    };
    // Keys come out in the fixed order of the full text, not the order asked for: COLOR,BORDER,
    // still gives the border first. Names are matched as substrings, which is why DRAW_VALUE, also
    // brings the value.
    const Case cases[] = {
        {"VALUE,", "view_value:0,"},
        {"COLOR,BORDER,", "view_border:true,view_color:7,"},
        {"DRAW_VALUE,", "view_value:0,view_draw_value:true,"}, // VALUE, is in DRAW_VALUE,
        {"LOCATION,POSITION,", "pos-x:40,pos-y:1,view_location:1,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p_view->serialize(c.list), c.text) << c.list;
}

// Each of the six attributes is set to something other than its default, so a key skipped on
// reading would leave the copy visibly different.
TEST_F(ViewObjectSerializationTest, AViewObjectComesBackEqual) {
    ViewObject* p_original = new ViewObject;
    p_original->setViewString("Lives");
    p_original->setValue(-7);
    p_original->setColor(ks::RED);
    p_original->setBorder(false);
    p_original->setLocation(ks::BOTTOM_LEFT);
    p_original->setDrawValue(false);

    ViewObject* p_copy = new ViewObject;
    EXPECT_EQ(p_copy->deserialize(p_original->serialize("ALL")), 0);
    EXPECT_EQ(p_copy->getViewString(), "Lives");
    EXPECT_EQ(p_copy->getValue(), -7);
    EXPECT_EQ(p_copy->getColor(), ks::RED);
    EXPECT_FALSE(p_copy->getBorder());
    EXPECT_EQ(p_copy->getLocation(), ks::BOTTOM_LEFT);
    EXPECT_FALSE(p_copy->getDrawValue());
    EXPECT_EQ(p_copy->getPosition(), p_original->getPosition());
    // The messages must appear in the order in which the keys are read, not that of the setters
    // above: border comes before colour here.
    EXPECT_TRUE(kstest::logHasInOrder(env.readLog(), {
                                                         "ViewObject::deserialize(): view_string is Lives",
                                                         "ViewObject::deserialize(): value is -7",
                                                         "ViewObject::deserialize(): border is false",
                                                         "ViewObject::deserialize(): color is 1",
                                                         "ViewObject::deserialize(): location is 6",
                                                         "ViewObject::deserialize(): draw_value is false",
                                                     }));
}

// The framed object stands at y 1, which leaves row 0 for the border. Reading the border as false
// recomputes the place from the kept location, giving y 0 while x stays at 80 / 6, about 13.3.
TEST_F(ViewObjectSerializationTest, TurningTheBorderOffMovesAFramedTopRowObjectUp) {
    ViewObject* p_view = new ViewObject;
    p_view->setLocation(ks::TOP_LEFT);
    p_view->deserialize("view_border:false,");
    EXPECT_EQ(p_view->getPosition(), Vector(80.0f / 6.0f, 0));
    EXPECT_EQ(p_view->getLocation(), ks::TOP_LEFT);
}

TEST_F(ViewObjectSerializationTest, AbsentAndRefusedKeysLeaveTheViewObjectAlone) {
    ViewObject* p_view = new ViewObject;
    p_view->setViewString("Score");
    // Empty values leave the label and the draw flag alone, and location 9 is refused with a
    // warning, so the place does not change either.
    p_view->deserialize("view_string:,view_location:9,view_value:,view_draw_value:,");
    EXPECT_EQ(p_view->getViewString(), "Score");
    EXPECT_EQ(p_view->getLocation(), ks::TOP_CENTER);
    EXPECT_EQ(p_view->getPosition(), Vector(40, 1));
    EXPECT_TRUE(p_view->getDrawValue());
    EXPECT_EQ(kstest::countMessage(env.readLog(), "ViewObject::setLocation(): Warning! Location out of range (9). "
                                                  "Ignored."),
              1);
}

// The colon after Score ends the value when the text is read, so the copy gets Score without it.
// Writing still puts the label out unchanged and only warns.
TEST_F(ViewObjectSerializationTest, ALabelWithAColonIsWrittenWithAWarningAndReadsBackCut) {
    ViewObject* p_view = new ViewObject;
    p_view->setViewString("Score:");
    const std::string text = p_view->serialize("VIEW_STRING,");
    EXPECT_EQ(text, "view_string:Score:,");
    EXPECT_EQ(kstest::countMessage(env.readLog(), "ViewObject::serialize(): Warning! view_string 'Score:' holds "
                                                  "',', ':' or whitespace and will not read back as written"),
              1);
    ViewObject* p_copy = new ViewObject;
    p_copy->deserialize(text);
    EXPECT_EQ(p_copy->getViewString(), "Score");
}

} // namespace
