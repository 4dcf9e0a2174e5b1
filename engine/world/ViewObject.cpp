/*
 * Shows a labelled value at a fixed spot in the view, with an optional frame. View events whose
 * tag equals the view string set or change the value, and draw turns the view position into a
 * world position on each call. The setters mark what they changed in m_modified, which serialize
 * consults to choose what to write and isModified reports. Position and named location are tied
 * together: moving the object freely drops its named location, and setLocation computes a position
 * from the name.
 */
#include "engine/world/ViewObject.h"

#include "engine/core/AttributeText.h"
#include "engine/core/AttributeWriter.h"
#include "engine/core/LogManager.h"
#include "engine/core/Unicode.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/world/EventView.h"
#include "engine/world/WorldManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace ks {

namespace {

// A named location as fractions of the view: x, then y with a border and y
// without one. The frame needs a row above and below the text, so framed
// objects sit one row further in from the top and bottom edges.
struct Placement {
    float x;
    float y_framed;
    float y_unframed;
};

Placement placementOf(ViewObjectLocation location, float w, float h) {
    const float left = w / 6.0f;
    const float centre = w * 3.0f / 6.0f;
    const float right = w * 5.0f / 6.0f;
    const float columns[] = {left, centre, right};
    // The remainder picks the column and the quotient the row: location 4 gives column 1, the
    // centre, and row 1, the middle. In a view 80 wide and 24 high that is x 40, with y 12 framed
    // or 11 unframed.
    const float column = columns[location % 3];
    switch (location / 3) {
    case 0: return {column, 1.0f, 0.0f};
    case 1: return {column, h * 0.5f, h * 0.5f - 1.0f};
    // In a view 24 high, the bottom row is y 23 without a frame and 22 with one, which leaves row
    // 23 for the lower rule.
    default: return {column, h - 2.0f, h - 1.0f};
    }
}

// The sum, held at the ends of the int range instead of wrapping round.
int saturatingAdd(int a, int b) {
    // Added in 64 bits, where two ints cannot overflow: 2147483647 + 1 gives 2147483648, which is
    // then held at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

ViewObject::ViewObject() {
    setSolidness(SPECTRAL);
    setAltitude(MAX_ALTITUDE);
    setType("ViewObject");
    setLocation(TOP_CENTER);
    registerInterest(VIEW_EVENT);
}

int ViewObject::setPosition(Vector position) {
    // Setting the same position again changes nothing, so a named location survives it.
    if (position == getPosition())
        return 0;
    // A position chosen freely no longer follows a named location, so a later border change will
    // not move the object.
    m_location = NO_LOCATION;
    Object::setPosition(position);
    m_modified[LOCATION] = true;
    return 0;
}

int ViewObject::setLocation(ViewObjectLocation location) {
    if (location < TOP_LEFT || location > BOTTOM_RIGHT) {
        LogManager::getInstance().writeLog("ViewObject::setLocation(): Warning! Location out of range (%d). Ignored.",
                                           static_cast<int>(location));
        return -1;
    }
    const Box view = WorldManager::getInstance().getView();
    const Placement placement = placementOf(location, view.getHorizontal(), view.getVertical());
    setPosition(Vector(placement.x, m_border ? placement.y_framed : placement.y_unframed));
    // Must follow setPosition, which resets the location to NO_LOCATION whenever the position
    // really changes.
    m_location = location;
    // Set here as well because setPosition returns early, without marking anything, when the new
    // location falls on the present position.
    m_modified[LOCATION] = true;
    return 0;
}

void ViewObject::setViewString(const std::string& view_string) {
    // The comparison has to come before the assignment, or no change would ever be seen. The
    // string is also the tag that view events are matched against.
    if (view_string != m_view_string)
        m_modified[VIEW_STRING] = true;
    m_view_string = view_string;
}

void ViewObject::setValue(int value) {
    if (value != m_value)
        m_modified[VALUE] = true;
    m_value = value;
}

void ViewObject::setColor(Color color) {
    if (color != m_color)
        m_modified[COLOR] = true;
    m_color = color;
}

void ViewObject::setBorder(bool border) {
    if (border == m_border)
        return;
    // Stored before setLocation runs, since that reads m_border to choose the row. An object at
    // the top thus moves from y 0 to y 1 when it gains a border.
    m_border = border;
    m_modified[BORDER] = true;
    if (m_location != NO_LOCATION)
        setLocation(static_cast<ViewObjectLocation>(m_location));
}

int ViewObject::eventHandler(const Event* p_event) {
    const EventView* p_view_event = p_event->as<EventView>();
    if (!p_view_event)
        return Object::eventHandler(p_event);
    // A view event for another tag is answered with 0 and is not passed on to Object.
    if (p_view_event->getTag() != m_view_string)
        return 0;
    // A delta event adds to the value and any other replaces it: with a value of 10, an event
    // value of -3 gives 7 as a delta and -3 otherwise.
    if (p_view_event->getDelta())
        setValue(saturatingAdd(m_value, p_view_event->getValue()));
    else
        setValue(p_view_event->getValue());
    return 1;
}

std::string ViewObject::getDisplayString() const {
    std::string text = m_view_string;
    if (m_draw_value)
        text += " " + std::to_string(m_value);
    // The border adds a space on each side, so "Score 10" becomes 10 characters long. draw
    // measures this padded text for the frame.
    return m_border ? " " + text + " " : text;
}

int ViewObject::draw() {
    DisplayManager& display = DisplayManager::getInstance();
    const std::string text = getDisplayString();
    const Vector at = viewToWorld(getPosition());
    // The results of all the draw calls are added together, so the caller gets a sum and not the
    // result of the last call.
    int result = display.drawText(at, text, JUSTIFY_CENTER, m_color);
    if (!m_border)
        return result;

    // The frame's width is the text's in cells: one per code point.
    const int length = static_cast<int>(codePointCount(text));
    // One dash per cell of the padded text, so that the rules above and below are centred just as
    // the text is.
    const std::string rule(static_cast<std::size_t>(length), '-');
    result += display.drawText(Vector(at.getX(), at.getY() - 1.0f), rule, JUSTIFY_CENTER, m_color);
    result += display.drawText(Vector(at.getX(), at.getY() + 1.0f), rule, JUSTIFY_CENTER, m_color);
    // The bars stand in the cells just left and right of the centred text.
    const float left_bar = at.getX() - static_cast<float>(length / 2) - 1.0f;
    // With x 40 and a length of 10, the left bar stands at 40 - 5 - 1 = 34 and the right one at 34
    // + 10 + 1 = 45, leaving ten cells between them. An odd length of 9 halves to 4, which gives
    // 35 and 45 with nine cells between.
    result += display.drawCharacter(Vector(left_bar, at.getY()), '|', m_color);
    result += display.drawCharacter(Vector(left_bar + static_cast<float>(length) + 1.0f, at.getY()), '|', m_color);
    return result;
}

std::string ViewObject::serialize(std::string attributes) {
    LogManager::getInstance().writeLog(25, "ViewObject::serialize(): attr is '%s'", attributes.c_str());
    AttributeWriter writer(attributes, "ViewObject::serialize()");
    writer.addElements(Object::serialize(std::move(attributes)));
    auto written = [&](const char* word, ViewObjectAttribute attribute) {
        // The modified flag goes along with the word, and the writer decides from the two whether
        // the attribute is written.
        return writer.writes(word, m_modified[attribute]);
    };
    if (written("VIEW_STRING,", VIEW_STRING))
        writer.addText("view_string", m_view_string);
    if (written("VALUE,", VALUE))
        writer.add("view_value", toString(m_value));
    if (written("BORDER,", BORDER))
        writer.add("view_border", toString(m_border));
    if (written("COLOR,", COLOR))
        writer.add("view_color", toString(static_cast<int>(m_color)));
    if (written("LOCATION,", LOCATION))
        writer.add("view_location", toString(m_location));
    if (written("DRAW_VALUE,", DRAW_VALUE))
        writer.add("view_draw_value", toString(m_draw_value));
    return writer.takeText();
}

int ViewObject::deserialize(std::string text) {
    const int result = Object::deserialize(text);
    // Parsed again rather than trusting that the object's reader left this
    // text's parse behind.
    parseAttributes(text);
    LogManager& log = LogManager::getInstance();
    // An empty match leaves the field as it is, here and for each attribute below. Values go
    // through the setters, so a flag is marked only when the setter sees a change or a location is
    // set.
    if (const std::string value(matchParsed("view_string")); !value.empty()) {
        log.writeLog(10, "ViewObject::deserialize(): view_string is %s", value.c_str());
        setViewString(value);
    }
    if (const std::string value(matchParsed("view_value")); !value.empty()) {
        log.writeLog(10, "ViewObject::deserialize(): value is %d", toInt(value));
        setValue(toInt(value));
    }
    if (const std::string value(matchParsed("view_border")); !value.empty()) {
        log.writeLog(10, "ViewObject::deserialize(): border is %s", value.c_str());
        // Only the exact text "true" turns the border on; any other non-empty value turns it off.
        setBorder(value == "true");
    }
    if (const std::string value(matchParsed("view_color")); !value.empty()) {
        log.writeLog(10, "ViewObject::deserialize(): color is %d", toInt(value));
        setColor(static_cast<Color>(toInt(value)));
    }
    if (const std::string value(matchParsed("view_location")); !value.empty()) {
        log.writeLog(10, "ViewObject::deserialize(): location is %d", toInt(value));
        // Read after the border, so that the row is chosen for the border just loaded. An
        // out-of-range number is logged and ignored by setLocation and does not affect the result,
        // which is the one Object::deserialize gave.
        setLocation(static_cast<ViewObjectLocation>(toInt(value)));
    }
    if (const std::string value(matchParsed("view_draw_value")); !value.empty()) {
        log.writeLog(10, "ViewObject::deserialize(): draw_value is %s", value.c_str());
        setDrawValue(value == "true");
    }
    return result;
}

bool ViewObject::isModified() const {
    LogManager& log = LogManager::getInstance();
    for (int attribute = 0; attribute < VIEW_OBJECT_ATTRIBUTE_COUNT; ++attribute) {
        log.writeLog(10, "ViewObject::isModified(): %d is %s", attribute, m_modified[attribute] ? "true" : "false");
        // The first flag found set settles the answer; Object is asked only when none of the view
        // object's own attributes has changed.
        if (m_modified[attribute])
            return true;
    }
    return Object::isModified();
}

bool ViewObject::isModified(ViewObjectAttribute attribute) const {
    // The attribute indexes the flags directly, so a value outside the enumeration's range is
    // answered as not modified.
    if (attribute < VIEW_STRING || attribute >= VIEW_OBJECT_ATTRIBUTE_COUNT)
        return false;
    return m_modified[attribute];
}

} // namespace ks
