#include "engine/core/EventTypeTable.h"

#include "engine/core/EventTypes.h"

#include <unordered_map>
#include <vector>

namespace ks {

namespace {

// The names by id, and the ids by name. The names live in the map's nodes,
// which never move, so nameOf hands out references that stay valid.
struct Names {
    std::unordered_map<std::string, EventTypeId> ids;
    std::vector<const std::string*> by_id;

    Names() { add(UNDEFINED_EVENT); }

    EventTypeId add(const std::string& name) {
        // try_emplace looks the name up first: emplace would make (and for
        // a known name throw away) a node with a copy of the name each call.
        const auto [place, added] = ids.try_emplace(name, static_cast<EventTypeId>(by_id.size()));
        if (added)
            by_id.push_back(&place->first);
        return place->second;
    }
};

Names& names() {
    static Names table;
    return table;
}

} // namespace

EventTypeId EventTypeTable::idOf(const std::string& name) { return names().add(name); }

EventTypeId EventTypeTable::find(const std::string& name) {
    const Names& table = names();
    const auto place = table.ids.find(name);
    return place == table.ids.end() ? -1 : place->second;
}

const std::string& EventTypeTable::nameOf(EventTypeId id) {
    const Names& table = names();
    if (id < 0 || id >= static_cast<EventTypeId>(table.by_id.size()))
        return *table.by_id[UNDEFINED_EVENT_ID];
    return *table.by_id[static_cast<std::size_t>(id)];
}

int EventTypeTable::size() { return static_cast<int>(names().by_id.size()); }

} // namespace ks
