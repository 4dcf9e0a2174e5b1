#pragma once

#include "engine/core/Event.h"
#include "engine/world/Path.h"

namespace ks {

/// Sent by the path manager to the object whose path search ended: the
/// search's result code and, when one was found, the path.
class EventPath : public Event {
public:
    /// The type name (PATH_EVENT), by which as<EventPath>() knows the event.
    static inline const std::string& TYPE = PATH_EVENT;

    /// A path event with result 0 (PathFind::FAILED) and an empty path.
    EventPath();

    /// The search's result: PathFind::FOUND or PathFind::FAILED.
    int getStatus() const { return m_status; }
    /// Sets the search's result.
    void setStatus(int status) { m_status = status; }
    /// The path found; empty when none was.
    Path getPath() const { return m_path; }
    /// Sets the path found.
    void setPath(const Path& path) { m_path = path; }

private:
    int m_status = 0;
    Path m_path;
};

} // namespace ks
