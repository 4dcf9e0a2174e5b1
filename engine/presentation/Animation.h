#pragma once

#include "engine/core/Box.h"
#include "engine/core/Vector.h"

#include <string>

namespace ks {

class Sprite;

/// One object's playback of a sprite: which sprite, which frame, and how many
/// steps the current frame has been shown. The sprite is shared, not owned.
/// A slowdown count of -1 freezes the animation on its current frame.
class Animation {
public:
    /// An animation without a sprite.
    Animation() = default;

    /// Starts the sprite from its first frame and takes its label as the name.
    void setSprite(Sprite* p_sprite);
    /// The sprite played, or null.
    Sprite* getSprite() const { return m_p_sprite; }

    /// Sets the name, the label of the sprite played.
    void setName(const std::string& name);
    /// The label of the sprite played; empty before a sprite is set.
    std::string getName() const { return m_name; }
    /// Sets the index of the frame shown.
    void setIndex(int index);
    /// The index of the frame shown.
    int getIndex() const { return m_index; }
    /// Sets the number of steps the frame has been shown; -1 freezes it.
    void setSlowdownCount(int slowdown_count);
    /// The number of steps the frame has been shown, or -1 when frozen.
    int getSlowdownCount() const { return m_slowdown_count; }

    /// Set whenever the sprite, name, index or slowdown count changes.
    bool isModified() const { return m_is_modified; }
    /// Sets or clears the modified flag.
    void setModified(bool modified) { m_is_modified = modified; }

    /// Draws the current frame centred on the object's world position, then
    /// moves on by one step unless frozen; 0, or -1 when drawing failed.
    int draw(Vector position);

    /// The sprite's extent centred on the position, or a box just under one
    /// cell when there is no sprite.
    Box getBox() const;

    /// The sprite name, frame index and slowdown count as attribute text
    /// ("sprite_name", "sprite_index", "sprite_slowdown_count") when the list
    /// is "ALL" or holds "ANIMATION,", or is empty and the animation changed;
    /// else an empty text. Writing clears the modified flag.
    virtual std::string serialize(std::string attributes);
    /// Takes those keys from the text, those present: the sprite first (by
    /// its label, kept when the resource manager has no such sprite), then
    /// the index and count, so the same frame and progress come back. 0.
    virtual int deserialize(std::string text);

private:
    // Counts one step on the current frame and turns to the next frame once
    // the sprite's slowdown is reached.
    void advance();

    Sprite* m_p_sprite = nullptr;
    int m_index = 0;
    int m_slowdown_count = 0;
    std::string m_name;
    bool m_is_modified = true;
};

} // namespace ks
