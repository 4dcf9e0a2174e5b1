// Arbitrary bytes as a sprite file. The reader must refuse what is malformed
// and return only sprites that keep its promises: as many frames as the
// header names, each of exactly the header's width and height.
#include "engine/presentation/SpriteReader.h"
#include "fuzz/support/FuzzSupport.h"

#include <sstream>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ksfuzz::startQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ksfuzz::beginInput();
    // The bytes as an open file, read from memory.
    std::istringstream file(ksfuzz::asText(data, size));
    ks::SpriteReader reader;
    const std::unique_ptr<ks::Sprite> sprite = reader.read(file);
    if (!sprite)
        return 0;
    ksfuzz::check(sprite->getWidth() > 0 && sprite->getHeight() > 0, "a sprite without area was accepted");
    ksfuzz::check(sprite->getFrameCount() == sprite->getMaxFrameCount(),
                  "the sprite's frames differ from the header's count");
    const std::size_t area = static_cast<std::size_t>(sprite->getWidth()) * sprite->getHeight();
    for (int i = 0; i < sprite->getFrameCount(); ++i) {
        const ks::Frame frame = sprite->getFrame(i);
        ksfuzz::check(frame.getWidth() == sprite->getWidth() && frame.getHeight() == sprite->getHeight(),
                      "a frame's size differs from the sprite's");
        ksfuzz::check(frame.getCells().size() == area, "a frame's characters do not fill its area");
        ksfuzz::check(frame.getColors().empty() || frame.getColors().size() == area,
                      "a frame's colour layer does not fill its area");
    }
    return 0;
}
