/*
 * Sets the type by name, so every construction costs a lookup.
 */
#include "engine/core/EventPath.h"

namespace ks {

EventPath::EventPath() { setType(PATH_EVENT); }

} // namespace ks
