#pragma once

#include <string>

namespace ks {

/// The base of the engine's singleton managers: a name and a started flag,
/// with the start-up and shut-down every manager goes through. Managers that
/// produce events for objects build on EventManager, which adds the
/// publish-subscribe table.
class Manager {
public:
    /// A manager named "Manager", not started.
    Manager();
    /// Managers are used through this base.
    virtual ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    /// Whether this manager produces the given event type; the base produces none.
    virtual bool isValid(const std::string& event_type) const;

    /// Marks the manager started (warning if it already was); 0.
    virtual int startUp();
    /// Marks the manager stopped (warning if it was not started).
    virtual void shutDown();

    /// The manager's name, as its log lines give it: "Manager" until set.
    const std::string& getType() const { return m_type; }
    /// Names the manager.
    void setType(const std::string& type) { m_type = type; }
    /// Whether startUp has run and shutDown has not since.
    bool isStarted() const { return m_is_started; }
    /// Why the last startUp failed, in a few words for the player, such as
    /// "cannot open a window: no display (DISPLAY is not set)"; empty when it
    /// did not fail or gave no reason. The log keeps its own lines.
    const std::string& getStartUpFailure() const { return m_start_up_failure; }

protected:
    /// Notes why startUp is failing; a later successful startUp forgets it.
    void setStartUpFailure(const std::string& reason) { m_start_up_failure = reason; }

private:
    std::string m_type = "Manager";
    std::string m_start_up_failure;
    bool m_is_started = false;
};

} // namespace ks
