/*
 * Opening a headless screen cannot fail, so the failure text stays untouched.
 */
#include "engine/presentation/HeadlessScreen.h"

#include "engine/core/LogManager.h"

namespace ks {

int HeadlessScreen::open(std::string&) {
    LogManager::getInstance().writeLog(1, "DisplayManager::startUp(): not doing graphics since in headless mode.");
    return 0;
}

} // namespace ks
