#pragma once

#include "engine/core/Event.h"

namespace ks {

enum NetworkLabel : int {
    UNDEFINED_NETWORK_LABEL = -1,
    NETWORK_ACCEPT = 0, ///< a new connection was accepted
    NETWORK_CLOSE = 2,  ///< a connection was closed
    NETWORK_DATA = 3,   ///< a complete message is waiting
};

/// Sent by the network manager about one connection. Labels outside -1 to 3
/// are refused and stored as UNDEFINED_NETWORK_LABEL.
class EventNetwork : public Event {
public:
    explicit EventNetwork(int label = UNDEFINED_NETWORK_LABEL);

    NetworkLabel getLabel() const { return m_label; }
    void setLabel(int label);
    int getSocketIndex() const { return m_socket_index; }
    void setSocketIndex(int socket_index) { m_socket_index = socket_index; }
    int getBytes() const { return m_bytes; }
    void setBytes(int bytes) { m_bytes = bytes; }

private:
    NetworkLabel m_label = UNDEFINED_NETWORK_LABEL;
    int m_socket_index = -1;
    int m_bytes = 0;
};

} // namespace ks
