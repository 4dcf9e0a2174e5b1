#include "engine/world/EventPath.h"

namespace ks {

EventPath::EventPath() { setType(PATH_EVENT); }

} // namespace ks
