/*
 * Keeps a sprite's frames in order up to a fixed maximum, and draws one of them by index in the
 * sprite's colour.
 */
#include "engine/presentation/Sprite.h"

#include <utility>

namespace ks {

// A negative maximum becomes 0, so such a sprite refuses each frame.
Sprite::Sprite(int max_frame_count) : m_max_frame_count(max_frame_count > 0 ? max_frame_count : 0) {}

int Sprite::pushFrame(Frame frame) {
    if (getFrameCount() >= m_max_frame_count)
        return -1;
    m_frames.push_back(std::move(frame));
    return 0;
}

Frame Sprite::getFrame(int index) const {
    if (index < 0 || index >= getFrameCount())
        return Frame();
    return m_frames[static_cast<std::size_t>(index)];
}

int Sprite::draw(int index, Vector position, char32_t transparency) const {
    if (index < 0 || index >= getFrameCount())
        return 0;
    return m_frames[static_cast<std::size_t>(index)].draw(position, m_color, transparency);
}

} // namespace ks
