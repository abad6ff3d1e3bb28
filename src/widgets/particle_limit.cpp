/*
 * Cuts the particle count an emission asks for to two bounds: the most made per emission and the
 * room left under the most kept alive. TParticleLimit wraps that cut and writes one log line for
 * the first cut it makes.
 */
#include "widgets/particle_limit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/class_registry.h"
#include "data/file_system.h"
#include "data/numbers.h"
#include "data/object.h"
#include "data/size_limits.h"

namespace kestrelle {

int32_t ParticlesAllowed(double asked, int64_t live) {
  if (!(asked >= 1)) return 0;  // also NaN
  const int64_t room = std::max<int64_t>(0, kMostLiveParticles - live);
  // The count is truncated, then capped by both bounds. For example, asked 7.9 with room 3 gives
  // min(7, per-emission bound, 3), which is 3 whenever that bound is at least 3.
  const double allowed = std::min({std::trunc(asked), double{kMostParticlesPerEmission}, static_cast<double>(room)});
  return static_cast<int32_t>(allowed);
}

int32_t TParticleLimit::Allow(double asked, int64_t live, const TNamedObject& system) {
  const int32_t allowed = ParticlesAllowed(asked, live);
  // The count is compared with the truncated ask, so asking 2.6 and getting 2 is no cut. Negative
  // or NaN asks never log, because 0 is not below them.
  if (!told_ && allowed < std::trunc(asked)) {
    told_ = true;
    LogLine(GetRegisteredName(system) + " \"" + system.GetName() + "\": data ask for " + FormatReal(std::trunc(asked)) +
            " particles in one emission with " + std::to_string(live) + " alive; at most " +
            std::to_string(kMostParticlesPerEmission) + " are made per emission and " +
            std::to_string(kMostLiveParticles) + " kept alive");
  }
  return allowed;
}

}  // namespace kestrelle
