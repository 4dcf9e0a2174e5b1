// A program that uses the engine's world but never the game loop: the
// linker leaves the game manager out, and an object still registers for
// steps (and input) as the engine's documentation says. Exits 0 when every
// registration succeeds.
#include "engine/core/EventTypes.h"
#include "engine/core/LogManager.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"

#include <cstdio>

int main() {
    ks::LogManager::getInstance().startUp();
    ks::WorldManager::getInstance().startUp();
    ks::Object* p_object = new ks::Object;
    int failures = 0;
    for (const std::string& type : {ks::STEP_EVENT, ks::KEYBOARD_EVENT, ks::NETWORK_EVENT}) {
        const int result = p_object->registerInterest(type);
        std::printf("registerInterest(%s): %d\n", type.c_str(), result);
        failures += result != 0;
    }
    failures += p_object->unregisterInterest(ks::STEP_EVENT) != 0;
    ks::WorldManager::getInstance().shutDown();
    ks::LogManager::getInstance().shutDown();
    return failures == 0 ? 0 : 1;
}
