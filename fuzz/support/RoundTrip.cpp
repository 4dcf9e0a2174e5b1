/*
 * Gives the round-trip fuzzers their starting state by writing a small sprite to the scratch file
 * and loading it through the resource manager.
 */
#include "fuzz/support/RoundTrip.h"

#include "engine/presentation/ResourceManager.h"

#include <cstring>

namespace ksfuzz {

namespace {

// Two frames of one row, each three characters wide to match the header.
const char* const SHIP_SPRITE = "<HEADER>\nframes 2\nwidth 3\nheight 1\ncolor green\n</HEADER>\n"
                                "<BODY>\n/^\\\nend\n\\^/\nend\n</BODY>\n<FOOTER>\nversion 1\n</FOOTER>\n";

} // namespace

void startResources() {
    startQuietLog();
    ks::ResourceManager& resources = ks::ResourceManager::getInstance();
    const std::string& file =
        writeScratchFile(reinterpret_cast<const std::uint8_t*>(SHIP_SPRITE), std::strlen(SHIP_SPRITE));
    if (resources.startUp() != 0 || resources.loadSprite(file, "ship") != 0)
        fail("the resource manager cannot hold the ship sprite");
}

} // namespace ksfuzz
