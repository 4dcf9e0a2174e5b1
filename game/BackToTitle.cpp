#include "game/BackToTitle.h"

#include "engine/world/ObjectListIterator.h"
#include "engine/world/WorldManager.h"
#include "game/GameObjectTypes.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace shooter {

namespace {

// What a finished game leaves behind and the clean-up removes. The list is
// made at its first use: the type names are inline variables of a header,
// and a compiler may start the program by initializing a copy of them
// before them, empty.
bool isCleared(const std::string& type) {
    static const std::string CLEARED_TYPES[] = {ENEMY_TYPE, VIEW_OBJECT_TYPE, PLAYER_TYPE,      ENEMY_MANAGER_TYPE,
                                                BOSS_TYPE,  BULLET_TYPE,      PAUSE_SCREEN_TYPE};
    return std::find(std::begin(CLEARED_TYPES), std::end(CLEARED_TYPES), type) != std::end(CLEARED_TYPES);
}

std::function<void()>& titleReturn() {
    static std::function<void()> title_return;
    return title_return;
}

} // namespace

void setTitleReturn(std::function<void()> title_return) { titleReturn() = std::move(title_return); }

void backToTitle() {
    ks::WorldManager& world = ks::WorldManager::getInstance();
    const ks::ObjectList everything = world.getAllObjects(true);
    for (ks::ObjectListIterator it(&everything); !it.isDone(); it.next())
        if (isCleared(it.currentObject()->getType()))
            world.markForDelete(it.currentObject());
    if (titleReturn())
        titleReturn()();
}

} // namespace shooter
