#pragma once

#include "engine/world/Object.h"

namespace shooter {

// The short animation left where a ship was hit or destroyed. It shows each
// frame of the "explosion" sprite once, one per step, and then removes
// itself; without the sprite it goes after its first step.
class Explosion : public ks::Object {
public:
    Explosion();
    // A new explosion at the position.
    static Explosion* at(ks::Vector position);

    int eventHandler(const ks::Event* p_event) override;

    int getTimeToLive() const { return m_time_to_live; }

private:
    int m_time_to_live = 0;
};

} // namespace shooter
