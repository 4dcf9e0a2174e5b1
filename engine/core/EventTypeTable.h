#pragma once

#include <string>

namespace ks {

/// The number an event type's name is known by: managers match events to
/// interest lists by it, comparing one int where they would compare names.
using EventTypeId = int;

/// The id of the undefined type, UNDEFINED_EVENT ("ks-undefined"), which every
/// event has until its type is set.
constexpr EventTypeId UNDEFINED_EVENT_ID = 0;

/// Every event type name in use, each with its id. A name gets its id the
/// first time it is asked for and keeps it for the rest of the program; ids
/// count up from 0 (UNDEFINED_EVENT) with no limit but memory. Names are
/// compared exactly, so "ks-step" and "KS-STEP" are two types. A lookup by
/// name costs a hash, a lookup by id an index, so code on a hot path keeps
/// the id (Event::as and the event classes' constructors do).
class EventTypeTable {
public:
    /// The id of the type name, given now if it had none.
    static EventTypeId idOf(const std::string& name);
    /// The id of the type name, or -1 when it has none yet.
    static EventTypeId find(const std::string& name);
    /// The name of an id that idOf gave; UNDEFINED_EVENT for any other.
    static const std::string& nameOf(EventTypeId id);
    /// The number of names with an id.
    static int size();
};

} // namespace ks
