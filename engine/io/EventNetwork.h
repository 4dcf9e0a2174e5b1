#pragma once

#include "engine/core/Event.h"

namespace ks {

/// What happened to a connection.
enum NetworkLabel : int {
    UNDEFINED_NETWORK_LABEL = -1, ///< no label, or one that was refused
    NETWORK_ACCEPT = 0,           ///< a new connection was accepted
    NETWORK_CLOSE = 2,            ///< a connection was closed
    NETWORK_DATA = 3,             ///< a complete message is waiting
};

/// Sent by the network manager about one connection. Labels outside -1 to 3
/// are refused and stored as UNDEFINED_NETWORK_LABEL.
class EventNetwork : public Event {
public:
    /// The type name (NETWORK_EVENT), by which as<EventNetwork>() knows the event.
    static inline const std::string& TYPE = NETWORK_EVENT;

    /// A network event with the label.
    explicit EventNetwork(int label = UNDEFINED_NETWORK_LABEL);

    /// What happened.
    NetworkLabel getLabel() const { return m_label; }
    /// Sets what happened; a label outside -1 to 3 is stored as UNDEFINED_NETWORK_LABEL.
    void setLabel(int label);
    /// The connection's index in the network manager.
    int getSocketIndex() const { return m_socket_index; }
    /// Sets the connection's index.
    void setSocketIndex(int socket_index) { m_socket_index = socket_index; }
    /// The size of the waiting message in bytes, its size field included; 0
    /// for other labels.
    int getBytes() const { return m_bytes; }
    /// Sets the message's size in bytes.
    void setBytes(int bytes) { m_bytes = bytes; }

private:
    NetworkLabel m_label = UNDEFINED_NETWORK_LABEL;
    int m_socket_index = -1;
    int m_bytes = 0;
};

} // namespace ks
