#include "engine/core/Event.h"

namespace ks {

Event::~Event() = default;

} // namespace ks
