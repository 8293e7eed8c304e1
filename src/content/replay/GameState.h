// What a replay needs from the game: a hash of the state gameplay decides (the set-up a run
// starts from is the template's, flow/RunSetup.h).
#pragma once

#include <cstdint>

namespace content {

// The figure's and the camera's placement, carried bricks, standing steps, gems, level,
// phase and where the random sequence stands. Equal for two runs that played the same.
std::uint64_t GameStateHash();

}  // namespace content
