/*
 * Connects the last game's playback to the screen and the keys through two callbacks that
 * install() hands to the world and input managers. Both return early unless LastGameReplay is
 * playing, so they can stay installed for the whole run. A stop keeps a fixed order: playback
 * ends, the pause is lifted, and then either the end screen is removed or the title is brought
 * back.
 */
#include "game/ReplayControls.h"

#include "engine/app/GameManager.h"
#include "engine/io/InputManager.h"
#include "engine/presentation/DisplayManager.h"
#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "game/ActionKeys.h"
#include "game/BackToTitle.h"
#include "game/GameActions.h"
#include "game/GameObjectTypes.h"
#include "game/LastGameReplay.h"

#include <algorithm>
#include <vector>

namespace shooter {

void ReplayControls::install() {
    ks::WorldManager::getInstance().setOverlay(draw);
    ks::InputManager::getInstance().setPlaybackControls(controlPressed);
}

void ReplayControls::draw() {
    if (!LastGameReplay::isPlaying())
        return;
    // The bottom left corner of the screen.
    const float bottom = ks::WorldManager::getInstance().getView().getVertical() - 1.0f;
    // Converted from view to world coordinates on each draw, so the notice stays in its corner
    // when the view moves.
    const ks::Vector corner = ks::viewToWorld(ks::Vector(1.0f, bottom));
    ks::DisplayManager& display = ks::DisplayManager::getInstance();
    display.drawText(corner, "REPLAY", ks::JUSTIFY_LEFT, ks::MAGENTA);
    // "REPLAY" fills six columns, so an offset of 7 leaves one blank before the keys.
    display.drawText(corner + ks::Vector(7.0f, 0.0f), keysOf(STOP_REPLAY_ACTION) + "   stop", ks::JUSTIFY_LEFT,
                     ks::WHITE);
}

void ReplayControls::controlPressed(ks::Control control) {
    const std::vector<ks::Control>* p_stops =
        ks::InputManager::getInstance().getActions().controlsOf(STOP_REPLAY_ACTION);
    if (!p_stops || std::find(p_stops->begin(), p_stops->end(), control) == p_stops->end() ||
        !LastGameReplay::isPlaying())
        return;
    LastGameReplay::stop();
    // A paused game holds the world, whose deletions would then wait.
    ks::GameManager::getInstance().setPaused(false);
    ks::WorldManager& world = ks::WorldManager::getInstance();
    // An end screen already under way brings the title back as it goes.
    const ks::ObjectList end_screens = world.objectsOfType(GAME_OVER_TYPE);
    if (!end_screens.isEmpty())
        world.markForDelete(ks::ObjectListIterator(&end_screens).currentObject());
    else
        backToTitle();
}

} // namespace shooter
