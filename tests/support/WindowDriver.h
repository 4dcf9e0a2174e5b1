#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The X client library's connection type, kept out of this header.
struct _XDisplay;

namespace kstest {

// Drives a real window on the X server named by DISPLAY the way a user
// would: keys and the mouse through xdotool, a close request like a window
// manager's, and screenshots of what the window holds.

// Runs "xdotool <arguments>"; true when it succeeded.
bool xdotool(const std::string& arguments);

// Asks the window to close, as a window manager does when its close button is
// pressed (a WM_DELETE_WINDOW client message). Returns once the X server has
// passed the message on.
void sendCloseRequest(unsigned long window);

// The window's size in pixels and its title, as the X server knows them.
struct WindowFacts {
    unsigned int width = 0;
    unsigned int height = 0;
    std::string title;
};
WindowFacts windowFacts(unsigned long window);

// Every top-level window whose title is exactly title.
std::vector<unsigned long> findWindows(const std::string& title);

// What has been drawn into the window since it was last displayed,
// including the characters still waiting in the display manager's batch.
sf::Image captureWindow(sf::RenderWindow& window);

// What another program's window shows on the screen now, read from the X
// server as a screenshot tool does. Empty when the window cannot be read.
sf::Image captureWindow(unsigned long window);

// Tells the window it lost (or got) the keyboard focus, as an X client can
// by sending it a FocusOut (FocusIn) event; the focus itself stays where it is.
void sendFocusChange(unsigned long window, bool focus_in);

// Saves the image as a PNG into the folder named by KESTRUNE_SCREENSHOT_DIR,
// when that is set, so that a person can look at it.
void keepScreenshot(const sf::Image& image, const std::string& name);

// Polls the condition until it holds or the time is up; its last answer.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// While it lives, a small window of its own holds the keyboard focus, as if
// the user had switched to another program.
class FocusThief {
public:
    FocusThief();
    ~FocusThief();
    FocusThief(const FocusThief&) = delete;
    FocusThief& operator=(const FocusThief&) = delete;

    bool hasFocus() const;

private:
    ::_XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
};

} // namespace kstest
