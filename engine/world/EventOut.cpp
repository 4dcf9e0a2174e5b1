#include "engine/world/EventOut.h"

namespace ks {

EventOut::EventOut() { setType(OUT_EVENT); }

} // namespace ks
