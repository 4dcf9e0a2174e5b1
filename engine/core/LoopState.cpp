/*
 * Builds the shared instance on the first getInstance call and returns that same object
 * afterwards.
 */
#include "engine/core/LoopState.h"

namespace ks {

LoopState& LoopState::getInstance() {
    static LoopState loop_state;
    return loop_state;
}

} // namespace ks
