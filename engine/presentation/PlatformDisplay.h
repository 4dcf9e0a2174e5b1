#pragma once

// The X client library's connection type, kept out of this header.
struct _XDisplay;

namespace ks::platform {

/// A connection to the X display named by DISPLAY, held while it lives. SFML
/// aborts the whole process when it cannot open the display, so the display
/// manager opens one of these first and fails its start-up cleanly instead.
/// It keeps the connection until SFML has opened its own: an X server resets
/// itself when its last client leaves, and refuses connections meanwhile.
class DisplayConnection {
public:
    /// Connects to the X server that DISPLAY names, trying a few times; not open when there is none.
    DisplayConnection();
    /// Closes the connection.
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    /// Whether the connection to the X server is open.
    bool isOpen() const { return m_display != nullptr; }
    /// The connection, for requests of the holder's own; null when not open.
    ::_XDisplay* get() const { return m_display; }

private:
    ::_XDisplay* m_display = nullptr;
};

/// In builds with the address sanitizer, keeps the OpenGL driver (Mesa's
/// "*_dri.so") loaded until the process ends. The driver holds on to a little
/// memory that it never frees; unloaded at exit, its allocations could not be
/// named in the leak report nor matched by the suppressions file. Elsewhere
/// it does nothing.
void keepGraphicsDriverLoaded();

} // namespace ks::platform
