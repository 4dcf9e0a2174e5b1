#pragma once

#include "engine/core/Color.h"
#include "engine/world/Object.h"

#include <string>

namespace ks {

/// The named places on the screen where a view object can sit.
enum ViewObjectLocation : int {
    TOP_LEFT = 0,
    TOP_CENTER,
    TOP_RIGHT,
    CENTER_LEFT,
    CENTER_CENTER,
    CENTER_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_CENTER,
    BOTTOM_RIGHT,
};
/// The location of a view object whose position was set directly.
constexpr int NO_LOCATION = -1;

/// The view object's own attributes, as indices of its modified flags.
enum ViewObjectAttribute : int {
    VIEW_STRING = 0,
    VALUE,
    BORDER,
    COLOR,
    LOCATION,
    DRAW_VALUE,
};
/// The number of view object attributes, one more than the last ViewObjectAttribute.
constexpr int VIEW_OBJECT_ATTRIBUTE_COUNT = 6;

/// A heads-up display element: a label with an optional number, optionally
/// framed, at a fixed place on the screen however the view moves. Its
/// position is in view coordinates. The game changes its number from anywhere
/// by broadcasting a "ks-view" event whose tag is the label, so the code that
/// changes a score needs no pointer to the display.
class ViewObject : public Object {
public:
    /// A SPECTRAL view object at the top altitude and the top centre of the view, taking "ks-view" events.
    ViewObject();

    /// Moves the object to its own place; it is no longer at a named location.
    int setPosition(Vector position) override;
    /// Takes "ks-view" events tagged with the view string (1); other tags are
    /// ignored (0); everything else goes to the object's handler.
    int eventHandler(const Event* p_event) override;
    /// Draws the text, and the frame around it, in the object's colour; the
    /// sum of the display's results.
    int draw() override;

    /// The object's attribute text, then the view object's own attributes
    /// that the list selects ("VIEW_STRING,", "VALUE,", "BORDER,", "COLOR,",
    /// "LOCATION,", "DRAW_VALUE,"; "ALL"; or empty for those changed).
    std::string serialize(std::string attributes) override;
    /// The object's keys, then the view object's own. 0.
    int deserialize(std::string text) override;

    /// Whether any attribute of the view object or of the object changed.
    bool isModified() const override;
    using Object::isModified;
    /// Whether the view object's attribute changed; false for an index
    /// outside its attributes.
    virtual bool isModified(ViewObjectAttribute attribute) const;

    /// Sets the label, which is also the tag of the "ks-view" events it takes.
    void setViewString(const std::string& view_string);
    /// The label.
    std::string getViewString() const { return m_view_string; }
    /// Sets the number shown after the label.
    void setValue(int value);
    /// The number shown after the label.
    int getValue() const { return m_value; }
    /// Shows or hides the number.
    void setDrawValue(bool draw_value) { m_draw_value = draw_value; }
    /// Whether the number is shown.
    bool getDrawValue() const { return m_draw_value; }
    /// The frame takes a row above and below, so a named location is
    /// placed again when the border changes.
    void setBorder(bool border);
    /// Whether the text is framed.
    bool getBorder() const { return m_border; }
    /// Sets the colour of the text and its frame.
    void setColor(Color color);
    /// The colour of the text and its frame.
    Color getColor() const { return m_color; }

    /// Places the object at the named location of the current view; 0, or -1
    /// for a value that names no location.
    int setLocation(ViewObjectLocation location);
    /// The named location, or NO_LOCATION.
    int getLocation() const { return m_location; }

    /// The text as drawn: the view string, the value when shown, and a blank
    /// at either end when framed.
    std::string getDisplayString() const;

private:
    std::string m_view_string;
    int m_value = 0;
    bool m_draw_value = true;
    bool m_border = true;
    Color m_color = WHITE;
    int m_location = TOP_CENTER;
    bool m_modified[VIEW_OBJECT_ATTRIBUTE_COUNT] = {true, true, true, true, true, true};
};

} // namespace ks
