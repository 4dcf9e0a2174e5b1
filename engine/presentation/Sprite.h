#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/presentation/Frame.h"

#include <string>
#include <vector>

namespace ks {

/// The in-memory form of one sprite file: a labelled, coloured sequence of
/// frames. Sprites are loaded and owned by the resource manager and shared by
/// every object that shows them.
class Sprite {
public:
    /// A sprite that takes up to max_frame_count frames. Storage grows as
    /// frames are added, so a large count costs nothing until it is used.
    explicit Sprite(int max_frame_count);

    /// The width of every frame, in characters.
    int getWidth() const { return m_width; }
    /// Sets the width of every frame, in characters.
    void setWidth(int width) { m_width = width; }
    /// The height of every frame, in characters.
    int getHeight() const { return m_height; }
    /// Sets the height of every frame, in characters.
    void setHeight(int height) { m_height = height; }
    /// The colour the frames are drawn in.
    Color getColor() const { return m_color; }
    /// Sets the colour the frames are drawn in.
    void setColor(Color color) { m_color = color; }
    /// Game steps each frame stays on screen.
    int getSlowdown() const { return m_slowdown; }
    /// Sets the game steps each frame stays on screen.
    void setSlowdown(int slowdown) { m_slowdown = slowdown; }
    /// The character that is not drawn; 0 for none.
    char32_t getTransparency() const { return m_transparency; }
    /// Sets the character that is not drawn; 0 for none.
    void setTransparency(char32_t transparency) { m_transparency = transparency; }
    /// The name the resource manager knows the sprite by.
    std::string getLabel() const { return m_label; }
    /// Sets the name the resource manager knows the sprite by.
    void setLabel(const std::string& label) { m_label = label; }

    /// The number of frames the sprite holds.
    int getFrameCount() const { return static_cast<int>(m_frames.size()); }
    /// The most frames the sprite takes.
    int getMaxFrameCount() const { return m_max_frame_count; }

    /// Appends a frame; -1 when the sprite already holds its maximum.
    int pushFrame(Frame frame);
    /// A copy of frame index, or an empty frame when there is none.
    Frame getFrame(int index) const;

    /// Draws frame index centred on the world position in the sprite's colour;
    /// an index out of range draws nothing.
    int draw(int index, Vector position, char32_t transparency) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_max_frame_count;
    Color m_color = WHITE;
    int m_slowdown = 1;
    char32_t m_transparency = 0;
    std::vector<Frame> m_frames;
    std::string m_label = "[Undefined]";
};

} // namespace ks
