/*
 * Gives each new event its type by name, through EventTypeTable.
 */
#include "engine/core/EventOut.h"

namespace ks {

EventOut::EventOut() { setType(OUT_EVENT); }

} // namespace ks
