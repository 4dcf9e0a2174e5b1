// ks-sprite-check: checks sprite files the way the game reads them.
//
//   ks-sprite-check [-v] FILE...
//
// For every file it prints the sprite reader's messages, each naming the file
// line concerned, and then a one-line verdict. -v also prints the frames.
// The exit status is 0 when every file is a valid sprite, 1 when any is not,
// and 2 when no file was named.

#include "engine/core/LogManager.h"
#include "engine/presentation/SpriteReader.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int DETAIL_LEVEL = 5;
const int FRAME_LEVEL = 15;

void printFrames(const ks::Sprite& sprite) {
    for (int i = 0; i < sprite.getFrameCount(); ++i) {
        std::printf("Frame %d:\n", i + 1);
        const ks::Frame frame = sprite.getFrame(i);
        for (int row = 0; row < frame.getHeight(); ++row)
            std::printf("\t%s\n", frame.getRow(row).c_str());
    }
}

// Reads one file; true when it is a valid sprite.
bool checkFile(const std::string& filename, bool show_frames) {
    std::unique_ptr<ks::Sprite> sprite = ks::SpriteReader().read(filename);
    std::fflush(stderr);
    if (!sprite) {
        std::printf("FAIL %s\n", filename.c_str());
        std::fflush(stdout);
        return false;
    }
    if (show_frames)
        printFrames(*sprite);
    std::printf("OK   %s: %d frame(s) of %d x %d\n", filename.c_str(), sprite->getFrameCount(), sprite->getWidth(),
                sprite->getHeight());
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    bool show_frames = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0)
            show_frames = true;
        else
            files.emplace_back(argv[i]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s [-v] FILE...\n", argv[0]);
        return 2;
    }
    // The log is not started, so its lines go to standard error; sending
    // that to standard output keeps messages and verdicts in one ordered
    // stream that can be piped or saved.
    dup2(STDOUT_FILENO, STDERR_FILENO);
    ks::LogManager::getInstance().setLogLevel(show_frames ? FRAME_LEVEL : DETAIL_LEVEL);

    bool all_valid = true;
    for (const std::string& file : files)
        all_valid = checkFile(file, show_frames) && all_valid;
    return all_valid ? 0 : 1;
}
