#pragma once

#include <string>

namespace ks {

// The type of an event that nobody set; managers refuse to deliver it.
inline const std::string UNDEFINED_EVENT = "ks-undefined";

// A message that a manager delivers to the objects interested in its type.
// Handlers tell events apart by the type and then read the subclass's fields.
// Events are short-lived values built by the sender for one delivery.
class Event {
public:
    Event() = default;
    virtual ~Event();

    std::string getType() const { return m_type; }
    void setType(const std::string& type) { m_type = type; }

private:
    std::string m_type = UNDEFINED_EVENT;
};

} // namespace ks
