// Objects as attribute text and back: what serialize writes for each
// attribute list, what deserialize takes from a text, a full round trip, and
// texts from elsewhere that must neither crash nor hang.
#include "engine/core/EventStep.h"
#include "engine/io/EventKeyboard.h"
#include "engine/presentation/ResourceManager.h"
#include "tests/support/LogMessages.h"
#include "tests/world/WorldTest.h"

#include <climits>
#include <string>
#include <vector>

namespace {

using ks::Box;
using ks::Object;
using ks::Vector;

// Adds two readers to the world fixture: one counts whole messages in the log so far, the other
// lists an object's event types so they can be compared as one vector.
class ObjectSerializationTest : public kstest::WorldTest {
protected:
    // The qualified call is needed, since the plain name would find this member instead of the
    // support function.
    int countMessage(const std::string& message) const { return kstest::countMessage(env.readLog(), message); }

    // The object's registered event types, in order.
    static std::vector<std::string> events(const Object& o) {
        std::vector<std::string> names;
        for (int i = 0; i < o.getEventCount(); ++i)
            names.push_back(o.getEventName(i));
        return names;
    }
};

// Every attribute of b equals that of a.
void expectSameAttributes(const Object& a, Object& b) {
    EXPECT_EQ(b.getId(), a.getId());
    EXPECT_EQ(b.isActive(), a.isActive());
    EXPECT_EQ(b.isVisible(), a.isVisible());
    // Guards the loop, which would otherwise ask b for names it may not have. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(b.getEventCount(), a.getEventCount());
    for (int i = 0; i < a.getEventCount(); ++i)
        EXPECT_EQ(b.getEventName(i), a.getEventName(i)) << i;
    EXPECT_EQ(b.getBox(), a.getBox());
    EXPECT_EQ(b.getPosition(), a.getPosition());
    EXPECT_EQ(b.getType(), a.getType());
    // The text carries the sprite by name, so equality here means that the copy found the loaded
    // sprite again.
    EXPECT_EQ(b.getAnimation().getSprite(), a.getAnimation().getSprite());
    EXPECT_EQ(b.getAnimation().getName(), a.getAnimation().getName());
    EXPECT_EQ(b.getAnimation().getIndex(), a.getAnimation().getIndex());
    EXPECT_EQ(b.getAnimation().getSlowdownCount(), a.getAnimation().getSlowdownCount());
    EXPECT_EQ(b.getAltitude(), a.getAltitude());
    EXPECT_EQ(b.getSolidness(), a.getSolidness());
    EXPECT_EQ(b.getNoSoft(), a.getNoSoft());
    EXPECT_EQ(b.getDirection(), a.getDirection());
    EXPECT_EQ(b.getSpeed(), a.getSpeed());
    EXPECT_EQ(b.getAcceleration(), a.getAcceleration());
    EXPECT_EQ(b.getShape().getType(), a.getShape().getType());
    EXPECT_EQ(b.getShape().getSize(), a.getShape().getSize());
    EXPECT_EQ(b.getShape().getColor(), a.getShape().getColor());
    EXPECT_EQ(b.getShape().getOpacity(), a.getShape().getOpacity());
    EXPECT_EQ(b.getPath().getPoints(), a.getPath().getPoints());
    EXPECT_EQ(b.getPath().getIndex(), a.getPath().getIndex());
    EXPECT_EQ(b.getFollowPath(), a.getFollowPath());
    EXPECT_EQ(b.getAvoidCollisions(), a.getAvoidCollisions());
}

// Gives an object values that differ from the defaults, writes it, reads the text into a new
// object and compares the two. A value left at its default would match even if it were never read
// back.
TEST_F(ObjectSerializationTest, AnObjectWithEveryAttributeChangedComesBackEqual) {
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    // The sprite must be loaded before setSprite can find it by name, hence the ASSERTs: without
    // it the rest of the test means nothing.
    ASSERT_EQ(resources.startUp(), 0);
    const std::string file = (kstest::sourceDir() / "tests/presentation/fixtures/sprites/blinker.txt").string();
    ASSERT_EQ(resources.loadSprite(file, "blinker"), 0);

    Object* p_original = new Object;
    ASSERT_EQ(p_original->setSprite("blinker"), 0);
    p_original->draw(); // on to the sprite's second frame
    ASSERT_EQ(p_original->getAnimation().getIndex(), 1);
    ASSERT_EQ(p_original->registerInterest(ks::STEP_EVENT), 0);
    ASSERT_EQ(p_original->registerInterest(ks::KEYBOARD_EVENT), 0);
    ASSERT_EQ(p_original->registerInterest("game-event"), 0);
    p_original->setBox(Box(Vector(-2, -1), 4, 3)); // whole numbers, as the box is read back
    // The fractions used here are sums of powers of two, such as 12.25 and -0.125, so they pass
    // through decimal text and back to float exactly and can be compared with ==.
    p_original->setPosition(Vector(12.25f, 7.5f));
    p_original->setType("Sentry");
    p_original->setAltitude(4);
    p_original->setSolidness(ks::SOFT);
    p_original->setNoSoft(true);
    p_original->setSpeed(0.5f);
    p_original->setAcceleration(Vector(0.25f, -0.125f));
    ks::Shape shape;
    shape.setType(ks::SHAPE_SQUARE);
    shape.setSize(17.5f);
    shape.setColor(ks::MAGENTA);
    shape.setOpacity(128);
    p_original->setShape(shape);
    // Has to come before setFollowPath, which needs the first point to aim at.
    p_original->setPath(ks::Path({Vector(1, 2), Vector(3.5f, 4), Vector(-6.25f, 8)}));
    p_original->setFollowPath(true); // also aims the direction at the first point
    p_original->setAvoidCollisions(true);
    p_original->setVisible(false);
    p_original->setActive(false);

    const std::string text = p_original->serialize("ALL");
    Object* p_copy = new Object;
    EXPECT_EQ(p_copy->deserialize(text), 0);
    expectSameAttributes(*p_original, *p_copy);
    // Written again, the copy gives the same text.
    EXPECT_EQ(p_copy->serialize("ALL"), text);
}

TEST_F(ObjectSerializationTest, ANewObjectWritesEveryAttributeOnceInTableOrder) {
    Object* p_o = new Object;
    // An empty list asks for whatever changed since the last writing. A new object counts as
    // changed throughout, so it writes the full table; the exact text pins the key names, their
    // order and the defaults.
    EXPECT_EQ(p_o->serialize(""),
              "id:1,is_active:true,is_visible:true,event_count:0,"
              "box-corner-x:-0.5,box-corner-y:-0.5,box-horizontal:0.99,box-vertical:0.99,pos-x:1,pos-y:1,"
              "type:(Undefined),sprite_name:,sprite_index:0,sprite_slowdown_count:0,altitude:2,solidness:0,"
              "no_soft:false,x_direction:0,y_direction:0,speed:0,x_acceleration:0,y_acceleration:0,"
              "shape:-1,size:0,color:7,opacity:255,follow_path:false,path:,path_index:0,avoid_collisions:false,");
    // Writing clears the change flags, so asking again at once gives an empty text.
    EXPECT_FALSE(p_o->isModified());
    EXPECT_EQ(p_o->serialize(""), "");
    // Only what changes afterwards is written.
    p_o->setSpeed(2.5f);
    // Set after the speed but written before it: the order comes from the table, not from the
    // order of the changes.
    p_o->setPosition(Vector(3, 4));
    EXPECT_EQ(p_o->serialize(""), "pos-x:3,pos-y:4,speed:2.5,");
}

// The words only select attributes. The output keeps the table's order, so "SPEED,POSITION," still
// writes the position first, and one word may select several keys.
TEST_F(ObjectSerializationTest, TheListSelectsByWordAnywhereInIt) {
    struct Case {
        std::string list;
        std::string text;
    };
    // The comma belongs to the word that is searched for, and the search also matches inside
    // longer words.
    const Case cases[] = {
        {"POSITION,", "pos-x:3,pos-y:4.5,"},
        {"SPEED,POSITION,", "pos-x:3,pos-y:4.5,speed:0,"},
        {"DIRECTION,SPEED,", "x_direction:0,y_direction:0,speed:0,"},
        {"FOLLOW_PATH,", "follow_path:false,path:1 2|3.5 4|,path_index:0,"}, // PATH, is in FOLLOW_PATH,
        {"EVENTS,", "event_count:2,event_name[0]:ks-step,event_name[1]:ks-keyboard,"},
        {"POSITION", ""}, // without its comma the word selects nothing
        {"NOTHING,", ""},
    };
    for (const Case& c : cases) {
        Object* p_o = new Object;
        p_o->setPosition(Vector(3, 4.5f));
        p_o->setPath(ks::Path({Vector(1, 2), Vector(3.5f, 4)}));
        p_o->registerInterest(ks::STEP_EVENT);
        p_o->registerInterest(ks::KEYBOARD_EVENT);
        EXPECT_EQ(p_o->serialize(c.list), c.text) << c.list;
    }
    // Just one of the cases lacks its comma, so the warning is expected once, although all of them
    // share the same log.
    EXPECT_EQ(countMessage("Object::serialize(): Warning! Attribute 'POSITION' missing trailing ','"), 1);
}

// A partial writing must not lose pending changes: the speed and the id stay marked, so a later
// writing with an empty list still includes them.
TEST_F(ObjectSerializationTest, WritingClearsOnlyTheFlagsOfWhatWasWritten) {
    Object* p_o = new Object;
    EXPECT_EQ(p_o->serialize("POSITION,"), "pos-x:1,pos-y:1,");
    EXPECT_FALSE(p_o->isModified(ks::POSITION));
    EXPECT_TRUE(p_o->isModified(ks::SPEED));
    EXPECT_TRUE(p_o->isModified(ks::ID));
    // "ALL" writes everything whatever the flags.
    p_o->serialize("");
    // No flag is set any more at this point, so the text can only come from "ALL" overriding them.
    const std::string all = p_o->serialize("ALL");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(all.rfind("id:1,is_active:true,", 0), 0u) << all;
    EXPECT_NE(all.find(",avoid_collisions:false,"), std::string::npos) << all;
}

// The characters ',' and ':' separate entries and keys, so a value holding one of them, or
// whitespace, is ambiguous for the reader. The writer does not escape or drop it: the text goes
// out unchanged and a warning names the attribute and its value.
TEST_F(ObjectSerializationTest, FreeTextThatCannotReadBackIsWrittenWithAWarning) {
    Object* p_o = new Object;
    p_o->setType("two words");
    p_o->registerInterest("a:b");
    EXPECT_EQ(p_o->serialize("TYPE,EVENTS,"), "event_count:1,event_name[0]:a:b,type:two words,");
    EXPECT_EQ(countMessage("Object::serialize(): Warning! type 'two words' holds ',', ':' or whitespace and "
                           "will not read back as written"),
              1);
    EXPECT_EQ(countMessage("Object::serialize(): Warning! event_name[0] 'a:b' holds ',', ':' or whitespace and "
                           "will not read back as written"),
              1);
    p_o->setType("Plain");
    p_o->serialize("TYPE,");
    // The log still holds the earlier warning, so a count of 1 shows that "Plain" added none.
    EXPECT_EQ(countInLog("Warning! type"), 1);
}

TEST_F(ObjectSerializationTest, IncompleteGroupsAreLeftAlone) {
    // Raises the level so that the detailed lines of deserialize, checked below, reach the log.
    log.setLogLevel(20);
    Object* p_o = new Object;
    ks::Shape square;
    square.setType(ks::SHAPE_SQUARE);
    p_o->setShape(square);
    // Each group lacks one member: the position its y, the box its vertical size and the shape its
    // opacity. These groups are applied whole or not at all, so the object keeps its old values.
    // The log names the box before the position although the text has them the other way round,
    // because keys are looked up in the reader's order.
    p_o->deserialize("pos-x:5,box-corner-x:1,box-corner-y:1,box-horizontal:3,shape:0,size:4,color:1,");
    EXPECT_EQ(p_o->getPosition(), Vector(1, 1));
    EXPECT_EQ(p_o->getBox(), Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    EXPECT_EQ(p_o->getShape().getType(), ks::SHAPE_SQUARE);
    EXPECT_TRUE(kstest::logHasInOrder(env.readLog(), {
                                                         "Object::deserialize(): box-corner-x is 1",
                                                         "Object::deserialize(): box-horizontal is 3",
                                                         "Object::deserialize(): box not complete, so ignoring.",
                                                         "Object::deserialize(): pos-x is 5.00",
                                                         "Object::deserialize(): position not complete, so ignoring.",
                                                         "Object::deserialize(): shape is '0'",
                                                     }));
}

// The text mixes valid values with ones of the wrong spelling or range. A refused value does not
// stop the reading: the altitude is ignored while the entries around it are applied.
TEST_F(ObjectSerializationTest, ValuesAreReadAsTheirKindsAndApplied) {
    Object* p_o = new Object;
    p_o->registerInterest(ks::KEYBOARD_EVENT);
    p_o->registerInterest("game-event");
    p_o->deserialize("box-corner-x:-0.5,box-corner-y:-0.5,box-horizontal:2,box-vertical:1,"
                     "is_active:yes,event_count:1,event_name[0]:ks-step,no_soft:TRUE,avoid_collisions:true,"
                     "x_direction:0,y_direction:3,speed:0.25,y_acceleration:0.5,solidness:2,altitude:7,");
    EXPECT_EQ(p_o->getBox(), Box(Vector(0, 0), 2, 1)); // whole numbers: -0.5 reads as 0
    EXPECT_FALSE(p_o->isActive());                     // only "true" is true
    // The events in the text replace those registered before; they are not added to them.
    EXPECT_EQ(events(*p_o), std::vector<std::string>{ks::STEP_EVENT});
    // The comparison is case-sensitive, so "TRUE" counts as false.
    EXPECT_FALSE(p_o->getNoSoft());
    EXPECT_TRUE(p_o->getAvoidCollisions());
    EXPECT_EQ(p_o->getDirection(), Vector(0, 3)); // kept as given
    EXPECT_EQ(p_o->getSpeed(), 0.25f);
    // Unlike a position, an acceleration may come with one component; the missing x keeps its old
    // value.
    EXPECT_EQ(p_o->getAcceleration(), Vector(0, 0.5f));
    EXPECT_EQ(p_o->getSolidness(), ks::SPECTRAL);
    EXPECT_EQ(p_o->getAltitude(), 2);
    EXPECT_EQ(countMessage("Object::setAltitude(): Altitude 7 not in range [0,4].  Ignored."), 1);
}

// New objects must not receive an id that a text has already given out. The two objects here take
// 1 and 2, reading 50 moves the counter to 51, and the third object gets that number.
TEST_F(ObjectSerializationTest, ADeserializedIdMovesTheCounterPastIt) {
    Object* p_o = new Object;
    Object* p_low = new Object;
    p_o->deserialize("id:50,");
    EXPECT_EQ(p_o->getId(), 50);
    EXPECT_TRUE(p_o->isModified(ks::ID));
    p_low->deserialize("id:-3,"); // below the counter: taken, counter unchanged
    EXPECT_EQ(p_low->getId(), -3);
    EXPECT_EQ((new Object)->getId(), 51);
}

TEST_F(ObjectSerializationTest, APathReadsUpToItsFirstMalformedNode) {
    struct Case {
        std::string path;
        std::vector<Vector> points;
        std::string malformed; // the text the malformed-node line names, if any
    };
    // A node is two finite numbers closed by '|', with extra spaces allowed. In the first row "34"
    // has no y, so reading stops after (1, 2). In the third, "nan" stops it, and the valid "5 6"
    // behind it is not read either. A tail without its closing bar is dropped and no
    // malformed-node line is expected for it.
    const Case cases[] = {
        {"1 2|34|", {Vector(1, 2)}, "34|"},
        {"1 2|3.5 4|tail", {Vector(1, 2), Vector(3.5f, 4)}, ""},
        {" -1  2 |nan 1|5 6|", {Vector(-1, 2)}, "nan 1|5 6|"},
        {"7|", {}, "7|"},
    };
    for (const Case& c : cases) {
        Object* p_o = new Object;
        // The space before the key must not keep it from being found. The lone pos-x is an
        // incomplete position and has no effect on the path.
        p_o->deserialize("pos-x:2, path:" + c.path + ",");
        EXPECT_EQ(p_o->getPath().getPoints(), c.points) << c.path;
        EXPECT_EQ(p_o->getPath().getIndex(), 0);
        if (!c.malformed.empty()) {
            // The log names all the text from the bad node onwards, not just the node itself, so
            // the messages of the rows differ.
            EXPECT_TRUE(kstest::logHasInOrder(
                env.readLog(), {"Object::deserialize(): malformed node " + c.malformed + ".", "\tNot added."}))
                << c.path;
        }
    }
}

// The first object's text must not remain in the parser: if any of it were left over, the second
// object would take on its position or type.
TEST_F(ObjectSerializationTest, AnEmptyTextChangesNothingWhateverWasReadBefore) {
    Object* p_first = new Object;
    Object* p_second = new Object;
    p_first->deserialize("pos-x:3,pos-y:3,type:First,");
    p_second->deserialize("");
    EXPECT_EQ(p_second->getPosition(), Vector(1, 1));
    EXPECT_EQ(p_second->getType(), "(Undefined)");
}

// Texts that no writer made: each is read without a crash or a hang, and
// whatever does not fit is left as it was.
TEST_F(ObjectSerializationTest, AHugeEventCountCostsOnlyWhatTheTextHolds) {
    Object* p_o = new Object;
    // An index must be below the count, so 1999999999 is accepted and 2000000000 is not. Negative
    // and zero-padded indices do not match, and of two names for index 1 the first wins. The cost
    // must follow the seven entries present: a loop over two thousand million slots would seem to
    // hang.
    p_o->deserialize("event_count:2000000000,event_name[1999999999]:late,event_name[2000000000]:beyond,"
                     "event_name[-1]:negative,event_name[01]:padded,event_name[1]:second,event_name[1]:again,"
                     "event_name[0]:first,");
    // Names are registered by rising index and the gaps are skipped, so "late" comes third
    // although it was written first.
    EXPECT_EQ(events(*p_o), (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(ObjectSerializationTest, NamesBeyondTheLastSlotAreNotTried) {
    std::string text = "event_count:150,";
    // Names e0 to e149, fifty more than an object can register.
    for (int i = 0; i < 150; ++i)
        text += "event_name[" + std::to_string(i) + "]:e" + std::to_string(i) + ",";
    Object* p_o = new Object;
    p_o->deserialize(text);
    EXPECT_EQ(p_o->getEventCount(), ks::MAX_OBJ_EVENTS);
    EXPECT_EQ(p_o->getEventName(99), "e99");
    // A single message shows that reading stops at the first refusal, the 101st name, instead of
    // trying the other 49.
    EXPECT_EQ(countInLog("Object::registerInterest(): maximum (100) reached"), 1);
}

// The counter has to stand one past the largest id read, and no int lies past 2147483647. The
// object keeps the id it was built with.
TEST_F(ObjectSerializationTest, AnIdThatWouldOverflowTheCounterIsRefused) {
    for (const std::string& id : {std::string("2147483647"), std::string("99999999999")}) {
        Object* p_o = new Object;
        const int old_id = p_o->getId();
        p_o->deserialize("id:" + id + ",");
        EXPECT_EQ(p_o->getId(), old_id) << id;
    }
    // Counted twice because the second id does not fit an int and is reported as the largest one.
    EXPECT_EQ(countMessage("Object::deserialize(): Warning! id 2147483647 would overflow the id counter, so "
                           "ignoring."),
              2);
    // The refused ids left the counter alone: the two objects above took 1 and 2.
    EXPECT_EQ((new Object)->getId(), 3);
}

TEST_F(ObjectSerializationTest, NumbersThatAreNotFiniteCountAsAbsent) {
    Object* p_o = new Object;
    // The text 1e39 looks like an ordinary number but exceeds the largest float, about 3.4e38, so
    // it is treated like an infinity. An absent member also undoes its group: pos-y is valid, yet
    // the position stays at (1, 1).
    p_o->deserialize("pos-x:nan,pos-y:2,x_direction:inf,y_direction:-inf,speed:NAN,x_acceleration:1e39,"
                     "y_acceleration:infinity,shape:1,size:nan,color:2,opacity:9,");
    EXPECT_EQ(p_o->getPosition(), Vector(1, 1));
    EXPECT_EQ(p_o->getDirection(), Vector(0, 0));
    EXPECT_EQ(p_o->getSpeed(), 0.0f);
    EXPECT_EQ(p_o->getAcceleration(), Vector(0, 0));
    EXPECT_EQ(p_o->getShape().getType(), ks::SHAPE_NONE); // size missing, so no shape
    // Each message repeats the value as it was spelled in the text, so "NAN" and "nan" are looked
    // for separately.
    for (const char* key : {"pos-x 'nan'", "x_direction 'inf'", "y_direction '-inf'", "speed 'NAN'",
                            "x_acceleration '1e39'", "y_acceleration 'infinity'", "size 'nan'"})
        EXPECT_EQ(countMessage(std::string("Object::deserialize(): Warning! ") + key +
                               " is not a finite number, so ignoring."),
                  1)
            << key;
}

// Out-of-range opacity is brought to the nearest end of 0 to 255 instead of being refused, unlike
// an altitude or a collision kind. The shape is still applied.
TEST_F(ObjectSerializationTest, OpacityIsClampedToAByte) {
    struct Case {
        std::string opacity;
        int expected;
    };
    for (const Case& c : {Case{"999", 255}, Case{"-4", 0}, Case{"128", 128}}) {
        Object* p_o = new Object;
        p_o->deserialize("shape:0,size:5,color:2,opacity:" + c.opacity + ",");
        EXPECT_EQ(p_o->getShape().getType(), ks::SHAPE_CIRCLE);
        EXPECT_EQ(p_o->getShape().getOpacity(), c.expected) << c.opacity;
    }
}

// Kinds are written only by an object whose kind or mask ever changed, so
// that the text of objects that set none is what it was before kinds
// existed; absent keys leave an object's kinds as they are, so a text from
// before kinds gives a new object the defaults.
TEST_F(ObjectSerializationTest, CollisionKindsAreWrittenOnceChangedAndReadBack) {
    Object* p_plain = new Object;
    // Even asking for the kinds by name gives nothing while they have not been changed.
    EXPECT_EQ(p_plain->serialize("COLLISION_KINDS,"), "");
    const std::string older_text = p_plain->serialize("ALL");
    EXPECT_EQ(older_text.find("collision_"), std::string::npos) << older_text;

    Object* p_shot = new Object;
    ASSERT_EQ(p_shot->setCollisionKind(3), 0);
    p_shot->setCollisionMask(41);
    EXPECT_EQ(p_shot->serialize("COLLISION_KINDS,"), "collision_kind:3,collision_mask:41,");
    const std::string all = p_shot->serialize("ALL");
    // The new keys come last, after everything that an older text holds.
    EXPECT_TRUE(all.ends_with(",avoid_collisions:false,collision_kind:3,collision_mask:41,")) << all;

    Object* p_copy = new Object;
    p_copy->deserialize(all);
    EXPECT_EQ(p_copy->getCollisionKind(), 3);
    EXPECT_EQ(p_copy->getCollisionMask(), 41u);
    Object* p_from_older = new Object;
    p_from_older->deserialize(older_text);
    EXPECT_EQ(p_from_older->getCollisionFilter(), ks::CollisionFilter());

    // Back to the defaults: the changes since the last writing say so.
    p_shot->serialize("");
    // Setting a kind back to its default still has to be written. Absent keys leave a reader's
    // kinds alone, so without these entries the copy would keep 3 and 41.
    p_shot->setCollisionKind(0);
    p_shot->setCollisionMask(ks::MEETS_EVERY_KIND);
    const std::string changes = p_shot->serialize("");
    // MEETS_EVERY_KIND has all 32 bits set, which is 4294967295; a signed int could not hold it.
    EXPECT_EQ(changes, "collision_kind:0,collision_mask:4294967295,");
    p_copy->deserialize(changes);
    EXPECT_EQ(p_copy->getCollisionFilter(), ks::CollisionFilter());
}

TEST_F(ObjectSerializationTest, KindsAndMasksOutOfRangeAreLeftAlone) {
    Object* p_o = new Object;
    ASSERT_EQ(p_o->setCollisionKind(2), 0);
    p_o->setCollisionMask(6);
    // A negative number, one more than the largest mask, digits followed by letters, and
    // hexadecimal. The whole text must be a decimal number in range: "12abc" is not read as 12,
    // and neither -1 nor 4294967296 wraps round.
    for (const char* mask : {"-1", "4294967296", "12abc", "0x10"}) {
        p_o->deserialize(std::string("collision_mask:") + mask + ",");
        EXPECT_EQ(countMessage(std::string("Object::deserialize(): Warning! collision_mask '") + mask +
                               "' is not a number from 0 to 4294967295, so ignoring."),
                  1)
            << mask;
    }
    p_o->deserialize("collision_kind:32,");
    // For the kind the message comes from the setter, which checks the range itself; a bad mask is
    // refused earlier, in deserialize.
    EXPECT_EQ(countMessage("Object::setCollisionKind(): Kind 32 not in range [0,31].  Ignored."), 1);
    // The values set at the start survive all five refused texts.
    EXPECT_EQ(p_o->getCollisionKind(), 2);
    EXPECT_EQ(p_o->getCollisionMask(), 6u);
}

// Two of the texts are 100000 characters long, so a reader that failed to advance past an empty
// entry, or that recursed once for each, would show up here.
TEST_F(ObjectSerializationTest, TextsOfOnlySeparatorsChangeNothing) {
    for (const std::string& text : {std::string(100000, ','), std::string(100000, ':'), std::string(":,:,::,")}) {
        Object* p_o = new Object;
        // Clears the flags that a new object starts with; otherwise the check below could not tell
        // whether the text changed anything.
        p_o->serialize("");
        EXPECT_EQ(p_o->deserialize(text), 0);
        EXPECT_FALSE(p_o->isModified());
    }
}

} // namespace
