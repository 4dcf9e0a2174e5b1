/*
 * Looks at and signals windows through the X server, naming them by plain id, so they may belong
 * to another process. Each function that needs the server opens a connection of its own and closes
 * it on return; when none can be had it does nothing or gives an empty result. Requests wait in
 * that connection's buffer, which is why the functions that send events end with XSync. FocusThief
 * instead keeps its connection for life, because its window would vanish with it. waitUntil is the
 * polling that both connecting and taking the focus rest on.
 */
#include "tests/support/WindowDriver.h"

#include "engine/presentation/DisplayManager.h"

#include <SFML/Graphics/Texture.hpp>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace kstest {

namespace {

// Opens a connection, trying again for a while: an X server that is resetting
// after its last client left refuses connections for a fraction of a second.
Display* openDisplay() {
    // Stays null after two seconds without a connection, so callers have to check for it.
    Display* display = nullptr;
    waitUntil([&] { return (display = XOpenDisplay(nullptr)) != nullptr; }, std::chrono::milliseconds(2000));
    return display;
}

// A connection of the test's own to the X server, closed on leaving scope.
class XConnection {
public:
    XConnection() : m_display(openDisplay()) {}
    ~XConnection() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    Display* get() const { return m_display; }

private:
    Display* m_display;
};

std::string windowTitle(Display* display, Window window) {
    char* name = nullptr;
    // A window without a name gives an empty title; the string XFetchName allocates must go back
    // through XFree.
    if (!XFetchName(display, window, &name) || !name)
        return {};
    std::string title = name;
    XFree(name);
    return title;
}

} // namespace

// The arguments pass through the shell, so a caller has to quote blanks and special characters
// itself.
bool xdotool(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()) == 0; }

void sendCloseRequest(unsigned long window) {
    XConnection x;
    if (!x.get())
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers to the client that created the window, whatever
    // events it selected.
    XSendEvent(x.get(), window, False, NoEventMask, &event);
    XSync(x.get(), False);
}

WindowFacts windowFacts(unsigned long window) {
    XConnection x;
    WindowFacts facts;
    XWindowAttributes attributes;
    if (!x.get() || !XGetWindowAttributes(x.get(), window, &attributes))
        return facts;
    facts.width = static_cast<unsigned int>(attributes.width);
    facts.height = static_cast<unsigned int>(attributes.height);
    facts.title = windowTitle(x.get(), window);
    return facts;
}

std::vector<unsigned long> findWindows(const std::string& title) {
    XConnection x;
    std::vector<unsigned long> found;
    if (!x.get())
        return found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x.get(), DefaultRootWindow(x.get()), &root, &parent, &children, &count))
        return found;
    // Without a window manager that reparents them into frames, top-level windows are the root's
    // direct children, so one level is enough.
    for (unsigned int i = 0; i < count; i++)
        if (windowTitle(x.get(), children[i]) == title)
            found.push_back(children[i]);
    if (children)
        XFree(children);
    return found;
}

sf::Image captureWindow(sf::RenderWindow& window) {
    // Characters the display manager still holds in its batch belong to
    // the picture too.
    ks::DisplayManager::getInstance().flushCharacters();
    sf::Texture texture;
    // The texture must be at least as large as the window, since update copies the window's whole
    // area into it.
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

sf::Image captureWindow(unsigned long window) {
    sf::Image image;
    XConnection x;
    XWindowAttributes attributes;
    if (!x.get() || !XGetWindowAttributes(x.get(), window, &attributes))
        return image;
    // The server grants this only for a viewable window whose area lies wholly on the screen.
    XImage* shot = XGetImage(x.get(), window, 0, 0, static_cast<unsigned int>(attributes.width),
                             static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
    if (!shot)
        return image;
    image.create(static_cast<unsigned int>(shot->width), static_cast<unsigned int>(shot->height));
    // Each colour's bits, wherever the server's format puts them, scaled
    // to a byte.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        // A zero mask never gets its lowest bit set, so the loop below would not end.
        if (mask == 0)
            return sf::Uint8(0);
        unsigned long value = pixel & mask;
        // Shifts both until the mask's lowest bit is set. Mask 0xF800 becomes 31 after 11 shifts;
        // a field of 15 then gives 15 * 255 / 31 = 123, and a full one gives 255.
        while ((mask & 1) == 0) {
            mask >>= 1;
            value >>= 1;
        }
        return static_cast<sf::Uint8>(value * 255 / mask);
    };
    for (int y = 0; y < shot->height; ++y)
        for (int x_at = 0; x_at < shot->width; ++x_at) {
            const unsigned long pixel = XGetPixel(shot, x_at, y);
            image.setPixel(static_cast<unsigned int>(x_at), static_cast<unsigned int>(y),
                           sf::Color(channel(pixel, shot->red_mask), channel(pixel, shot->green_mask),
                                     channel(pixel, shot->blue_mask)));
        }
    XDestroyImage(shot);
    return image;
}

void sendFocusChange(unsigned long window, bool focus_in) {
    XConnection x;
    if (!x.get())
        return;
    XEvent event{};
    event.xfocus.type = focus_in ? FocusIn : FocusOut;
    event.xfocus.window = window;
    event.xfocus.mode = NotifyNormal;
    event.xfocus.detail = NotifyNonlinear;
    // This reaches clients that selected focus changes on the window itself; False keeps it from
    // passing to ancestors.
    XSendEvent(x.get(), window, False, FocusChangeMask, &event);
    XSync(x.get(), False);
}

void keepScreenshot(const sf::Image& image, const std::string& name) {
    const char* folder = std::getenv("KESTRUNE_SCREENSHOT_DIR");
    if (folder && *folder)
        image.saveToFile((std::filesystem::path(folder) / (name + ".png")).string());
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        // The condition is asked once more after the deadline, so one that came true during the
        // last sleep still counts.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

FocusThief::FocusThief() : m_display(openDisplay()) {
    if (!m_display)
        return;
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(m_display, m_window);
    XSync(m_display, False);
    // A window can take the focus only once it is viewable.
    waitUntil([this] {
        XWindowAttributes attributes;
        XGetWindowAttributes(m_display, m_window, &attributes);
        return attributes.map_state == IsViewable;
    });
    // RevertToParent lets the focus fall to the root when this window is destroyed, not back to
    // the window that had it before.
    XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

FocusThief::~FocusThief() {
    if (!m_display)
        return;
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

bool FocusThief::hasFocus() const {
    if (!m_display)
        return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus == m_window;
}

} // namespace kstest
