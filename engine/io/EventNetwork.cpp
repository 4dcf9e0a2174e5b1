/*
 * Builds network events, sending constructor labels through the same range check as setLabel.
 */
#include "engine/io/EventNetwork.h"

#include "engine/core/LogManager.h"

namespace ks {

EventNetwork::EventNetwork(int label) : Event(typeIdOf<EventNetwork>()) { setLabel(label); }

void EventNetwork::setLabel(int label) {
    // A label of 4, for example, is logged and stored as -1.
    if (label < UNDEFINED_NETWORK_LABEL || label > NETWORK_DATA) {
        LogManager::getInstance().writeLog("EventNetwork::setLabel(): Undefined type (%d).", label);
        label = UNDEFINED_NETWORK_LABEL;
    }
    m_label = static_cast<NetworkLabel>(label);
}

} // namespace ks
