// Object attributes as attribute text and back: serialize and deserialize.
#include "engine/world/Object.h"

#include "engine/core/AttributeText.h"
#include "engine/core/AttributeWriter.h"
#include "engine/core/LogManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

namespace {

LogManager& log() { return LogManager::getInstance(); }

// The value of the key in the parse that deserialize made; empty when absent.
std::string lookUp(std::string_view key) { return std::string(matchParsed(key)); }

// The key's value as a finite real number. One that is not finite counts as
// absent, with a warning: positions, motion and sizes must stay finite.
bool toFiniteOrWarn(const char* key, const std::string& value, float& number) {
    if (toFiniteFloat(value, number))
        return true;
    log().writeLog("Object::deserialize(): Warning! %s '%s' is not a finite number, so ignoring.", key, value.c_str());
    return false;
}

// Reads a key with a real number: true, with the number, when it is present
// and finite.
bool readReal(const char* key, float& number) {
    const std::string value = lookUp(key);
    if (value.empty() || !toFiniteOrWarn(key, value, number))
        return false;
    log().writeLog(20, "Object::deserialize(): %s is %.2f", key, number);
    return true;
}

// Reads a key with a flag: true, with the flag, when it is present. Only the
// exact text "true" is true.
bool readFlag(const char* key, bool& flag) {
    const std::string value = lookUp(key);
    if (value.empty())
        return false;
    log().writeLog(20, "Object::deserialize(): %s is %s", key, value.c_str());
    flag = value == "true";
    return true;
}

// The i of a key "event_name[i]", i written as toString writes it; -1 for
// any other key.
long long eventNameIndex(std::string_view key) {
    constexpr std::string_view prefix = "event_name[";
    if (key.size() <= prefix.size() + 1 || key.substr(0, prefix.size()) != prefix || key.back() != ']')
        return -1;
    const std::string digits(key.substr(prefix.size(), key.size() - prefix.size() - 1));
    const bool decimal = std::all_of(digits.begin(), digits.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    if (!decimal || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    return std::stoll(digits);
}

bool isWhitespace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// One node of a path text, "x y" with the "|" taken off: true, with the
// point, when it is two finite numbers separated by whitespace.
bool readNode(const std::string& node, Vector& point) {
    const auto first = std::find_if_not(node.begin(), node.end(), isWhitespace);
    const auto blank = std::find_if(first, node.end(), isWhitespace);
    if (blank == node.end())
        return false;
    float x = 0.0f;
    float y = 0.0f;
    if (!toFiniteFloat(std::string(first, blank), x) || !toFiniteFloat(std::string(blank, node.end()), y))
        return false;
    point = Vector(x, y);
    return true;
}

// The points of a path text, "x y|" each. Reading ends at the first node
// that is not a point; the points before it are kept, and text after the
// last "|" is ignored.
std::vector<Vector> readPoints(const std::string& text) {
    std::vector<Vector> points;
    std::size_t start = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; start = bar + 1, bar = text.find('|', start)) {
        Vector point;
        if (!readNode(text.substr(start, bar - start), point)) {
            log().writeLog("Object::deserialize(): malformed node %s.", text.c_str() + start);
            log().writeLog("\tNot added.");
            break;
        }
        points.push_back(point);
    }
    return points;
}

} // namespace

std::string Object::serialize(std::string attributes) {
    log().writeLog(20, "Object::serialize(): attr is '%s'", attributes.c_str());
    if (!attributes.empty() && attributes != "ALL" && attributes.back() != ',')
        log().writeLog("Object::serialize(): Warning! Attribute '%s' missing trailing ','", attributes.c_str());

    AttributeWriter writer(attributes, "Object::serialize()");
    auto written = [&](const char* word, ObjectAttribute attribute) {
        return writer.writes(word, m_modified[attribute]);
    };

    if (written("ID,", ID))
        writer.add("id", toString(m_id));
    if (written("ACTIVE,", ACTIVE))
        writer.add("is_active", toString(m_is_active));
    if (written("VISIBLE,", VISIBLE))
        writer.add("is_visible", toString(m_is_visible));
    if (written("EVENTS,", EVENTS)) {
        writer.add("event_count", toString(getEventCount()));
        for (int i = 0; i < getEventCount(); ++i)
            writer.addText("event_name[" + toString(i) + "]", m_event_names[i]);
    }
    if (written("BOX,", BOX)) {
        writer.add("box-corner-x", toString(m_box.getCorner().getX()));
        writer.add("box-corner-y", toString(m_box.getCorner().getY()));
        writer.add("box-horizontal", toString(m_box.getHorizontal()));
        writer.add("box-vertical", toString(m_box.getVertical()));
    }
    if (written("POSITION,", POSITION)) {
        writer.add("pos-x", toString(m_position.getX()));
        writer.add("pos-y", toString(m_position.getY()));
    }
    if (written("TYPE,", TYPE))
        writer.addText("type", m_type);
    // The animation writes its keys only when it changed itself, whatever
    // the list says of it.
    if (written("ANIMATION,", ANIMATION))
        writer.addElements(m_animation.serialize(""));
    if (written("ALTITUDE,", ALTITUDE))
        writer.add("altitude", toString(m_altitude));
    if (written("SOLIDNESS,", SOLIDNESS))
        writer.add("solidness", toString(static_cast<int>(m_solidness)));
    if (written("NO_SOFT,", NO_SOFT))
        writer.add("no_soft", toString(m_no_soft));
    if (written("DIRECTION,", DIRECTION)) {
        writer.add("x_direction", toString(m_direction.getX()));
        writer.add("y_direction", toString(m_direction.getY()));
    }
    if (written("SPEED,", SPEED))
        writer.add("speed", toString(m_speed));
    if (written("ACCELERATION,", ACCELERATION)) {
        writer.add("x_acceleration", toString(m_acceleration.getX()));
        writer.add("y_acceleration", toString(m_acceleration.getY()));
    }
    if (written("SHAPE,", SHAPE)) {
        writer.add("shape", toString(static_cast<int>(m_shape.getType())));
        writer.add("size", toString(m_shape.getSize()));
        writer.add("color", toString(static_cast<int>(m_shape.getColor())));
        writer.add("opacity", toString(static_cast<int>(m_shape.getOpacity())));
    }
    if (written("FOLLOW_PATH,", FOLLOW_PATH))
        writer.add("follow_path", toString(m_follow_path));
    if (written("PATH,", PATH)) {
        // Written with its blanks, "x y|" per point; see readPath.
        writer.add("path", toString(m_path));
        writer.add("path_index", toString(m_path.getIndex()));
    }
    if (written("AVOID_COLLISIONS,", AVOID_COLLISIONS))
        writer.add("avoid_collisions", toString(m_avoid_collisions));
    // Absent kind keys read as the defaults, so an object that never left
    // them writes none and its text is what it always was.
    if (written("COLLISION_KINDS,", COLLISION_KINDS) && m_collision_kinds_given) {
        writer.add("collision_kind", toString(static_cast<int>(m_collision_kind)));
        writer.add("collision_mask", std::to_string(m_collision_mask));
    }
    return writer.takeText();
}

int Object::deserialize(std::string text) {
    // One parse serves every lookup below; the animation parses the same
    // text again, so the parse stays that of this text.
    parseAttributes(text);

    readId();
    bool flag = false;
    if (readFlag("is_active", flag))
        setActive(flag);
    if (readFlag("is_visible", flag))
        setVisible(flag);
    readEvents();
    readBox();
    readPosition();
    const std::string type = lookUp("type");
    if (!type.empty()) {
        log().writeLog(20, "Object::deserialize(): type is %s", type.c_str());
        setType(type);
    }
    m_animation.deserialize(text);
    const std::string altitude = lookUp("altitude");
    if (!altitude.empty()) {
        log().writeLog(20, "Object::deserialize(): altitude is %d", toInt(altitude));
        setAltitude(toInt(altitude));
    }
    const std::string solidness = lookUp("solidness");
    if (!solidness.empty()) {
        log().writeLog(20, "Object::deserialize(): solidness is %d", toInt(solidness));
        setSolidness(static_cast<Solidness>(toInt(solidness)));
    }
    if (readFlag("no_soft", flag))
        setNoSoft(flag);
    readMotion();
    readShape();
    readPath(text);
    if (readFlag("follow_path", flag))
        setFollowPath(flag);
    if (readFlag("avoid_collisions", flag))
        setAvoidCollisions(flag);
    readCollisionKinds();
    return 0;
}

void Object::readCollisionKinds() {
    if (const std::string kind = lookUp("collision_kind"); !kind.empty()) {
        log().writeLog(20, "Object::deserialize(): collision_kind is %s", kind.c_str());
        setCollisionKind(toInt(kind));
    }
    const std::string mask = lookUp("collision_mask");
    if (mask.empty())
        return;
    log().writeLog(20, "Object::deserialize(): collision_mask is %s", mask.c_str());
    CollisionMask number = 0;
    const auto [end, error] = std::from_chars(mask.data(), mask.data() + mask.size(), number);
    if (error != std::errc() || end != mask.data() + mask.size()) {
        log().writeLog("Object::deserialize(): Warning! collision_mask '%s' is not a number from 0 to %u, so ignoring.",
                       mask.c_str(), MEETS_EVERY_KIND);
        return;
    }
    setCollisionMask(number);
}

void Object::readId() {
    const std::string value = lookUp("id");
    if (value.empty())
        return;
    const int id = toInt(value);
    log().writeLog(20, "Object::deserialize(): id is %d", id);
    if (id == m_id)
        return;
    // Later objects must never be given this id, so the counter moves past it.
    if (id >= s_next_id) {
        if (id == INT_MAX) {
            log().writeLog("Object::deserialize(): Warning! id %d would overflow the id counter, so ignoring.", id);
            return;
        }
        s_next_id = id + 1;
    }
    m_id = id;
    m_modified[ID] = true;
}

void Object::readEvents() {
    const std::string value = lookUp("event_count");
    if (value.empty())
        return;
    unregisterAll();
    const int count = toInt(value);
    log().writeLog(20, "Object::deserialize(): event_count is %d", count);

    // The names are sought among the elements the text holds, not by trying
    // every i below the count, so a count far beyond the text costs nothing.
    // As with every key, the first element of a key is the one that counts.
    std::map<long long, std::string> names;
    for (const AttributeItem& item : parsedAttributes()) {
        const long long i = eventNameIndex(item.key);
        if (i >= 0 && i < count)
            names.emplace(i, std::string(item.value));
    }
    for (const auto& [i, name] : names) {
        if (name.empty())
            continue;
        log().writeLog(20, "Object::deserialize(): event_name[%lld] is '%s'", i, name.c_str());
        // Once every slot is taken, the rest would only be refused as well.
        if (registerInterest(name) != 0 && getEventCount() == MAX_OBJ_EVENTS)
            break;
    }
}

void Object::readBox() {
    static const char* const keys[] = {"box-corner-x", "box-corner-y", "box-horizontal", "box-vertical"};
    float numbers[4] = {};
    int present = 0;
    for (int k = 0; k < 4; ++k) {
        const std::string value = lookUp(keys[k]);
        if (value.empty())
            continue;
        // Whole numbers: a written -0.5 reads as 0.
        const int number = toInt(value);
        log().writeLog(20, "Object::deserialize(): %s is %d", keys[k], number);
        numbers[k] = static_cast<float>(number);
        ++present;
    }
    if (present < 4) {
        log().writeLog(20, "Object::deserialize(): box not complete, so ignoring.");
        return;
    }
    setBox(Box(Vector(numbers[0], numbers[1]), numbers[2], numbers[3]));
}

void Object::readPosition() {
    float x = 0.0f;
    float y = 0.0f;
    const bool has_x = readReal("pos-x", x);
    const bool has_y = readReal("pos-y", y);
    if (!has_x || !has_y) {
        log().writeLog(20, "Object::deserialize(): position not complete, so ignoring.");
        return;
    }
    setPosition(Vector(x, y));
}

void Object::readMotion() {
    float number = 0.0f;
    // The direction is stored as given, as setDirection does.
    if (readReal("x_direction", number))
        setDirection(Vector(number, m_direction.getY()));
    if (readReal("y_direction", number))
        setDirection(Vector(m_direction.getX(), number));
    if (readReal("speed", number))
        setSpeed(number);
    if (readReal("x_acceleration", number))
        setAcceleration(Vector(number, m_acceleration.getY()));
    if (readReal("y_acceleration", number))
        setAcceleration(Vector(m_acceleration.getX(), number));
}

void Object::readShape() {
    // Changed key by key on a copy, which replaces the shape only when all
    // four keys are there.
    Shape shape = m_shape;
    int present = 0;
    auto announce = [&present](const char* key) {
        const std::string value = lookUp(key);
        if (!value.empty()) {
            log().writeLog(20, "Object::deserialize(): %s is '%s'", key, value.c_str());
            ++present;
        }
        return value;
    };
    if (const std::string type = announce("shape"); !type.empty())
        shape.setType(toInt(type));
    if (const std::string size = announce("size"); !size.empty()) {
        float number = 0.0f;
        if (toFiniteOrWarn("size", size, number))
            shape.setSize(number);
        else
            --present;
    }
    if (const std::string color = announce("color"); !color.empty())
        shape.setColor(static_cast<Color>(toInt(color)));
    if (const std::string opacity = announce("opacity"); !opacity.empty())
        shape.setOpacity(static_cast<unsigned char>(std::clamp(toInt(opacity), 0, 255)));
    if (present == 4)
        setShape(shape);
}

void Object::readPath(const std::string& text) {
    if (lookUp("path").empty())
        return;
    // match() removes every blank, the one between a point's x and y too, so
    // the written path would never read back. The value is therefore taken
    // again from the text as it came, with its blanks.
    const std::string value = matchKeepingBlanks(text, "path");
    log().writeLog(20, "Object::deserialize(): path is '%s'", value.c_str());
    setPath(Path(readPoints(value)));
}

} // namespace ks
