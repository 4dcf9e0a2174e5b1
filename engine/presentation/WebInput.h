#pragma once

#include "engine/core/Vector.h"
#include "engine/presentation/InputSource.h"

#include <array>

namespace ks {

/// The player's input on the web page: keys, the mouse over the canvas and
/// the page's focus. The page queues what happens (web/kestrune-library.js)
/// and each step reads the queue. A key is held from its press to its
/// release, the browser's repeats of a held key are left out, and a page that
/// loses the focus lets go of every key and button, since it hears none of
/// their releases while it is away.
class WebInput : public InputSource {
public:
    /// Starts listening to the page; the pointer is placed in cells of the
    /// given size, in the picture's pixels.
    WebInput(float cellWidth, float cellHeight);

    void read(InputSink& sink) override;
    void drain(InputSink& sink) override;

private:
    static constexpr int KEY_COUNT = static_cast<int>(Key::BACKSPACE) + 1;
    static constexpr int BUTTON_COUNT = 3;

    // Hands on one queued event, or only keeps track of it with deliver false.
    void take(const float* event, InputSink& sink, bool deliver);
    void releaseEverything();

    float m_cell_width;
    float m_cell_height;
    std::array<bool, KEY_COUNT> m_held_keys{};
    std::array<bool, BUTTON_COUNT> m_held_buttons{};
    Vector m_pointer;
    bool m_has_focus = true;
};

} // namespace ks
