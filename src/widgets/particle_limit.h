#pragma once
// The bounds every particle system keeps, whatever its data ask for: at most
// kMostParticlesPerEmission particles made by one emission and kMostLiveParticles alive at once
// (data/size_limits.h). The first cut of a system is told in one log line naming it.

#include <cstdint>

namespace kestrelle {

class TNamedObject;

// `asked` (any real: a count from data or from a function) cut to both bounds while `live`
// particles are alive; 0 for NaN and below 1.
int32_t ParticlesAllowed(double asked, int64_t live);

class TParticleLimit {
 public:
  // ParticlesAllowed; the first cut writes a log line naming `system`.
  int32_t Allow(double asked, int64_t live, const TNamedObject& system);

 private:
  bool told_ = false;
};

}  // namespace kestrelle
