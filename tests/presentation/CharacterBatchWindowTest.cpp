// Batched character drawing in a real window: every scene is drawn once
// character by character (a rectangle and a text object each, the reference)
// and once through the batch, and the two pictures must match.
#include "engine/core/Config.h"
#include "engine/core/Random.h"
#include "engine/presentation/CharacterBatch.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/presentation/PlatformDisplay.h"
#include "engine/world/WorldManager.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ks::DisplayManager;
using ks::Vector;

const char* const COLOR_NAMES[] = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};

ks::Color colorNumber(unsigned int i) { return static_cast<ks::Color>(i % 8); }

// A small generator of its own, so that scenes do not draw from the engine's.
class SceneNumbers {
public:
    unsigned int next() { return m_state = m_state * 1103515245u + 12345u, (m_state >> 8) & 0xffffff; }
    float upTo(float limit) { return limit * static_cast<float>(next()) / static_cast<float>(0x1000000); }

private:
    unsigned int m_state = 12345u;
};

void fullGrid(DisplayManager& display) {
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 80; x++)
            display.drawCharacter(Vector(static_cast<float>(x), static_cast<float>(y)),
                                  static_cast<char>('!' + (x + 80 * y) % 94), colorNumber(x + y));
}

void overlappingAtFractions(DisplayManager& display) {
    SceneNumbers numbers;
    for (int i = 0; i < 500; i++) {
        const Vector position(numbers.upTo(80.0f), numbers.upTo(24.0f));
        display.drawCharacter(position, static_cast<char>('!' + numbers.next() % 94), colorNumber(1 + i % 7));
    }
}

void justifiedStrings(DisplayManager& display) {
    const ks::Justification ways[] = {ks::JUSTIFY_LEFT, ks::JUSTIFY_CENTER, ks::JUSTIFY_RIGHT};
    for (int row = 0; row < 24; row++)
        display.drawText(Vector(40.5f, static_cast<float>(row)), "Score: " + std::to_string(row * 1237) + " of it",
                         ways[row % 3], colorNumber(1 + row % 7));
}

void acrossTheEdges(DisplayManager& display) {
    // Whole rows and columns hanging over every edge of the window, and a
    // view moved so that world positions reach past it too.
    for (int i = 0; i < 80; i++) {
        display.drawCharacter(Vector(i - 0.5f, -0.6f), 'M', colorNumber(1 + i % 7));
        display.drawCharacter(Vector(i + 0.3f, 23.7f), 'W', colorNumber(2 + i % 6));
    }
    for (int i = 0; i < 24; i++) {
        display.drawCharacter(Vector(-0.7f, i + 0.5f), '#', ks::CYAN);
        display.drawCharacter(Vector(79.6f, i + 0.2f), '@', ks::YELLOW);
    }
    ks::WorldManager::getInstance().setView(ks::Box(Vector(-3.25f, -1.5f), 80, 24));
    display.drawText(Vector(-5, 10), "left of the view", ks::JUSTIFY_LEFT, ks::WHITE);
    display.drawText(Vector(80, 12), "right of the view", ks::JUSTIFY_LEFT, ks::GREEN);
    ks::WorldManager::getInstance().setView(ks::Box(Vector(), 80, 24));
    display.drawCharacter(Vector(1e9f, -1e9f), 'X', ks::RED);
    display.drawCharacter(Vector(-1e9f, 1e9f), ' ', ks::RED);
}

void blanksAndOddCharacters(DisplayManager& display) {
    // Blanks paint their cell only; other bytes, printable or not, go the
    // way the text object takes them.
    const char odd[] = {' ', '\t', '\n', '\r', '\0', '\x7f', static_cast<char>(0xe9), static_cast<char>(0xff), 'g'};
    for (int y = 0; y < 24; y += 2)
        for (int x = 0; x < 80; x++)
            display.drawCharacter(Vector(static_cast<float>(x), static_cast<float>(y)), odd[(x + y) % 9],
                                  colorNumber(1 + x % 7));
    for (int y = 1; y < 24; y += 2)
        display.drawCharacter(Vector(static_cast<float>(y), static_cast<float>(y)), 'Q', ks::CUSTOM);
}

struct Scene {
    const char* name;
    ks::Color background;
    void (*draw)(DisplayManager&);
    bool shaken;
};

// Names the scene in the test's output.
void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

const Scene SCENES[] = {
    {"FullGrid", ks::BLACK, fullGrid, false},
    {"Overlapping", ks::BLACK, overlappingAtFractions, false},
    {"Justified", ks::BLACK, justifiedStrings, false},
    {"BlueBackground", ks::BLUE, overlappingAtFractions, false},
    {"MagentaBackgroundGrid", ks::MAGENTA, fullGrid, false},
    {"Edges", ks::GREEN, acrossTheEdges, false},
    {"BlanksAndOddBytes", ks::RED, blanksAndOddCharacters, false},
    {"Shaken", ks::BLUE, overlappingAtFractions, true},
};

// How far two pictures of the same size are apart.
struct Difference {
    long differingPixels = 0;
    int largestStep = 0; // in colour levels, over all channels
};

Difference differenceOf(const sf::Image& a, const sf::Image& b) {
    Difference d;
    for (unsigned int y = 0; y < a.getSize().y; y++)
        for (unsigned int x = 0; x < a.getSize().x; x++) {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            const int step = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.differingPixels += step > 0;
            d.largestStep = std::max(d.largestStep, step);
        }
    return d;
}

long pixelsOtherThan(const sf::Image& image, sf::Color background) {
    long count = 0;
    for (unsigned int y = 0; y < image.getSize().y; y++)
        for (unsigned int x = 0; x < image.getSize().x; x++)
            count += image.getPixel(x, y) != background;
    return count;
}

class CharacterBatchWindowTest : public ::testing::TestWithParam<Scene> {
protected:
    void TearDown() override { display.shutDown(); }

    void start(ks::Color background) {
        kstest::startLog();
        ks::Config::getInstance().loadConfig("font_file:" + kstest::fontFile() +
                                             ",window_background_color:" + COLOR_NAMES[background] + ",");
        ASSERT_EQ(display.startUp(), 0) << env.readLog();
        ASSERT_EQ(ks::WorldManager::getInstance().startUp(), 0);
        ks::WorldManager::getInstance().setView(ks::Box(Vector(), 80, 24));
    }

    // One frame of the scene, batched or character by character.
    sf::Image picture(const Scene& scene, bool batched) {
        display.setCharacterBatching(batched);
        if (scene.shaken) {
            ks::seedRandom(99);
            display.shake(6, 4, 1, false);
        }
        display.presentFrame();
        scene.draw(display);
        return kstest::captureWindow(*display.getWindow());
    }

    kstest::TestEnvironment env;
    DisplayManager& display = DisplayManager::getInstance();
};

TEST_P(CharacterBatchWindowTest, BatchPaintsTheReferencePicture) {
    const Scene& scene = GetParam();
    start(scene.background);
    const sf::Image reference = picture(scene, false);
    const sf::Image batched = picture(scene, true);
    kstest::keepScreenshot(reference, std::string("batch-") + scene.name + "-reference");
    kstest::keepScreenshot(batched, std::string("batch-") + scene.name + "-batched");

    EXPECT_GT(pixelsOtherThan(reference, ks::colorToSFML(scene.background)), 1000) << "the scene draws something";
    const Difference d = differenceOf(reference, batched);
    const long allPixels = 1024L * 768L;
    RecordProperty("differing_pixels", std::to_string(d.differingPixels));
    EXPECT_LE(d.largestStep, 1) << d.differingPixels << " pixels differ";
    EXPECT_LT(d.differingPixels * 10000, allPixels) << "largest step " << d.largestStep;
}

INSTANTIATE_TEST_SUITE_P(Scenes, CharacterBatchWindowTest, ::testing::ValuesIn(SCENES),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

// What draws straight into the window after characters covers them, once
// the characters waiting in the batch have been drawn.
TEST(CharacterBatchWindow, DirectDrawingAfterFlushingLandsOnTop) {
    kstest::TestEnvironment env;
    kstest::startLog();
    ks::Config::getInstance().loadConfig("font_file:" + kstest::fontFile() + ",");
    DisplayManager& display = DisplayManager::getInstance();
    ASSERT_EQ(display.startUp(), 0);
    sf::RenderWindow& window = *display.getWindow();

    display.presentFrame();
    for (int x = 0; x < 10; x++)
        display.drawCharacter(Vector(static_cast<float>(x), 5), '#', ks::RED);
    display.flushCharacters();
    sf::RectangleShape cover(sf::Vector2f(64, 64));
    cover.setPosition(0, 5 * 32);
    cover.setFillColor(sf::Color::Blue);
    window.draw(cover);
    display.drawCharacter(Vector(20, 5), '#', ks::RED);
    // A blank over what was drawn straight into the window still paints its
    // cell, though no character painted there before it.
    display.drawCharacter(Vector(2, 5), ' ', ks::RED);
    const sf::Image shot = kstest::captureWindow(window);
    display.shutDown();

    EXPECT_EQ(shot.getPixel(30, 180), sf::Color::Black) << "the blank's cell";
    EXPECT_EQ(shot.getPixel(50, 180), sf::Color::Blue) << "beside the blank's cell";

    long redUnderCover = 0, redElsewhere = 0;
    for (unsigned int y = 5 * 32; y < 7 * 32; y++)
        for (unsigned int x = 0; x < 400; x++) {
            const bool red = shot.getPixel(x, y).r > 0 && shot.getPixel(x, y).b == 0;
            (x < 64 && y < 5 * 32 + 64 ? redUnderCover : redElsewhere) += red;
        }
    EXPECT_EQ(redUnderCover, 0);
    EXPECT_GT(redElsewhere, 100) << "the characters beside the cover and the one after it show";
}

// Two characters, as a still screen draws them every step.
void twoCharacters(ks::CharacterBatch& batch) {
    batch.add({10, 10}, {11.28f, 3.6f}, 'A', sf::Color::Red);
    batch.add({40, 10}, {41.28f, 3.6f}, 'B', sf::Color::Green);
}

// Frames drawn straight through a batch into a texture of its own, to see
// which frames the batch draws and which it leaves on show.
class CharacterBatchFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(font.loadFromFile(kstest::fontFile()));
        ASSERT_TRUE(target.create(200, 100));
        // As the display manager does once its window exists.
        ks::platform::keepGraphicsDriverLoaded();
    }

    // Ends a frame that draw adds, with the texture painted blue beforehand,
    // and says whether the batch drew it; the picture must agree: a drawn
    // frame starts from the black clear, one left on show keeps the blue.
    bool frameDrawn(ks::CharacterBatch& batch, const std::function<void(ks::CharacterBatch&)>& draw) {
        target.clear(sf::Color::Blue);
        draw(batch);
        const bool drawn = batch.finishFrame();
        target.display();
        const sf::Image picture = target.getTexture().copyToImage();
        EXPECT_EQ(picture.getPixel(150, 80), drawn ? sf::Color::Black : sf::Color::Blue);
        return drawn;
    }

    sf::Font font;
    sf::RenderTexture target;
};

struct NextFrame {
    const char* name;
    void (*draw)(ks::CharacterBatch&);
    bool drawn;
};

void PrintTo(const NextFrame& next, std::ostream* out) { *out << next.name; }

const NextFrame NEXT_FRAMES[] = {
    {"TheSame", twoCharacters, false},
    {"OtherColour",
     [](ks::CharacterBatch& b) {
         b.add({10, 10}, {11.28f, 3.6f}, 'A', sf::Color::Red);
         b.add({40, 10}, {41.28f, 3.6f}, 'B', sf::Color::Yellow);
     },
     true},
    {"GlyphShaken",
     [](ks::CharacterBatch& b) {
         b.add({10, 10}, {11.28f, 3.6f}, 'A', sf::Color::Red);
         b.add({40, 10}, {42.28f, 3.6f}, 'B', sf::Color::Green);
     },
     true},
    {"MovedAFraction",
     [](ks::CharacterBatch& b) {
         b.add({10, 10}, {11.28f, 3.6f}, 'A', sf::Color::Red);
         b.add({40.25f, 10}, {41.53f, 3.6f}, 'B', sf::Color::Green);
     },
     true},
    {"OtherCharacter",
     [](ks::CharacterBatch& b) {
         b.add({10, 10}, {11.28f, 3.6f}, 'A', sf::Color::Red);
         b.add({40, 10}, {41.28f, 3.6f}, 'C', sf::Color::Green);
     },
     true},
    {"InOtherOrder",
     [](ks::CharacterBatch& b) {
         b.add({40, 10}, {41.28f, 3.6f}, 'B', sf::Color::Green);
         b.add({10, 10}, {11.28f, 3.6f}, 'A', sf::Color::Red);
     },
     true},
    {"OneMore",
     [](ks::CharacterBatch& b) {
         b.add({10, 10}, {11.28f, 3.6f}, 'A', sf::Color::Red);
         b.add({40, 10}, {41.28f, 3.6f}, 'B', sf::Color::Green);
         b.add({70, 10}, {71.28f, 3.6f}, 'C', sf::Color::Green);
     },
     true},
    // A blank where nothing was painted changes no pixel.
    {"ABlankMoreOverNothing",
     [](ks::CharacterBatch& b) {
         twoCharacters(b);
         b.add({70, 10}, {71.28f, 3.6f}, ' ', sf::Color::Green);
     },
     false},
    {"OneFewer",
     [](ks::CharacterBatch& b) {
         b.add({10, 10}, {11.28f, 3.6f}, 'A', sf::Color::Red);
     },
     true},
    {"Nothing", [](ks::CharacterBatch&) {}, true},
    {"TheSameWithOtherDrawing",
     [](ks::CharacterBatch& b) {
         twoCharacters(b);
         b.allowOtherDrawing();
     },
     true},
};

class CharacterBatchNextFrame : public CharacterBatchFrames, public ::testing::WithParamInterface<NextFrame> {};

TEST_P(CharacterBatchNextFrame, IsDrawnUnlessItRepeatsTheFrameOnShow) {
    ks::CharacterBatch batch(target, font, 25, {12.8f, 32.0f}, sf::Color::Black);
    ASSERT_TRUE(frameDrawn(batch, twoCharacters)) << "the first frame";
    EXPECT_EQ(frameDrawn(batch, GetParam().draw), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Frames, CharacterBatchNextFrame, ::testing::ValuesIn(NEXT_FRAMES),
                         [](const ::testing::TestParamInfo<NextFrame>& info) { return std::string(info.param.name); });

TEST_F(CharacterBatchFrames, AStillFrameIsDrawnAgainEveryRefreshPeriod) {
    ks::CharacterBatch batch(target, font, 25, {12.8f, 32.0f}, sf::Color::Black);
    std::vector<int> drawn;
    for (int frame = 0; frame < 3 * ks::CharacterBatch::REFRESH_FRAMES; frame++)
        if (frameDrawn(batch, twoCharacters))
            drawn.push_back(frame);
    const int period = ks::CharacterBatch::REFRESH_FRAMES;
    EXPECT_EQ(drawn, (std::vector<int>{0, period, 2 * period}));
}

TEST_F(CharacterBatchFrames, AfterOtherDrawingTheNextFrameIsDrawnToo) {
    // What else was drawn is not known to the batch, so the frame on show
    // cannot be repeated by characters alone.
    ks::CharacterBatch batch(target, font, 25, {12.8f, 32.0f}, sf::Color::Black);
    EXPECT_TRUE(frameDrawn(batch, [](ks::CharacterBatch& b) {
        twoCharacters(b);
        b.allowOtherDrawing();
    }));
    EXPECT_TRUE(frameDrawn(batch, twoCharacters));
    EXPECT_FALSE(frameDrawn(batch, twoCharacters));
}

TEST(CharacterBatchWindow, AWindowOfANewSizeIsPaintedAgain) {
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(kstest::fontFile()));
    sf::RenderWindow window(sf::VideoMode(200, 100), "batch");
    ks::platform::keepGraphicsDriverLoaded();
    ks::CharacterBatch batch(window, font, 25, {12.8f, 32.0f}, sf::Color::Black);
    auto frame = [&] {
        batch.add({10, 10}, {11.28f, 3.6f}, 'A', sf::Color::Red);
        return batch.finishFrame();
    };
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    window.setSize({300, 150});
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
}

} // namespace
