/*
 * Plays an explosion once by counting its frames down, one per step event, until it marks itself
 * for deletion.
 */
#include "game/Explosion.h"

#include "engine/core/EventStep.h"
#include "engine/presentation/Sprite.h"
#include "engine/world/WorldManager.h"

namespace shooter {

Explosion* Explosion::at(ks::Vector position) {
    auto* p_explosion = new Explosion;
    p_explosion->setPosition(position);
    return p_explosion;
}

Explosion::Explosion() {
    if (setSprite("explosion") == 0)
        m_time_to_live = getAnimation().getSprite()->getFrameCount();
    setSolidness(ks::SPECTRAL);
    registerInterest(ks::STEP_EVENT);
}

int Explosion::eventHandler(const ks::Event* p_event) {
    if (!p_event->as<ks::EventStep>())
        return 0;
    // With 8 frames the count reaches 0 on the eighth step; without a sprite it goes to -1 on the
    // first, hence the test for 0 or less.
    if (--m_time_to_live <= 0)
        ks::WorldManager::getInstance().markForDelete(this);
    return 1;
}

} // namespace shooter
