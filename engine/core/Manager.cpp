/*
 * Keeps the started flag behind start-up and shut-down, warning in the log about a call out of
 * turn but carrying it out all the same.
 */
#include "engine/core/Manager.h"

#include "engine/core/LogManager.h"

namespace ks {

Manager::Manager() = default;

Manager::~Manager() = default;

bool Manager::isValid(const std::string&) const { return false; }

int Manager::startUp() {
    if (m_is_started)
        LogManager::getInstance().writeLog(1, "Manager::startUp(): Warning! %s already started.", m_type.c_str());
    m_is_started = true;
    // A reason left by an earlier failed start must not outlive a successful one.
    m_start_up_failure.clear();
    return 0;
}

void Manager::shutDown() {
    if (!m_is_started)
        LogManager::getInstance().writeLog(1, "Manager::shutDown(): Warning! %s not started.", m_type.c_str());
    m_is_started = false;
}

} // namespace ks
