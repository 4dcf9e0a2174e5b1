#pragma once

#include "engine/core/Event.h"
#include "engine/world/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace kstest {

// An object that records the type of every event it handles and can run an
// extra action from inside its handler.
class RecordingObject : public ks::Object {
public:
    int eventHandler(const ks::Event* p_event) override {
        received.push_back(p_event->getType());
        if (on_event)
            on_event(p_event);
        return 1;
    }

    std::vector<std::string> received;
    std::function<void(const ks::Event*)> on_event;
};

} // namespace kstest
