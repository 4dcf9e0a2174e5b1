#pragma once

#include "engine/presentation/Screen.h"

namespace ks {

/// No screen at all, for a game that runs headless: it opens, shows nothing
/// and reads no input, and the display manager refuses every drawing
/// operation.
class HeadlessScreen : public Screen {
public:
    /// Says in the log that nothing will be drawn; always 0.
    int open(std::string& failure) override;
    void close() override {}
    bool draws() const override { return false; }
    void putCharacter(Vector, char32_t, ScreenColor) override {}
    void drawShape(const ShapeGeometry&, ScreenColor, unsigned char) override {}
    void setShake(int, int) override {}
    /// -1: nothing is shown.
    int present(int, const std::string&) override { return -1; }
    std::unique_ptr<InputSource> makeInput() override { return nullptr; }
};

} // namespace ks
