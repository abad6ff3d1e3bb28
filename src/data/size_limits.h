#pragma once
// The largest blocks that data may make the program allocate, whatever it asks for: a request
// beyond them is refused or cut with a log line instead of exhausting memory or time.

#include <cstdint>

namespace kestrelle {

// A file read whole (plain reads and the resource reader's loose files alike).
inline constexpr uint64_t kLargestReadableFile = uint64_t{1} << 30;

// The pixels of one picture: a drawing surface, or the picture a display device keeps.
inline constexpr uint64_t kLargestPictureBytes = INT32_MAX;

// Pictures one smooth-move widget keeps in its cache, one per sub-pixel phase it has shown (the
// default sampling step of 0.25 has 16 phases, 0.125 has 64); each is the widget's size, so a
// full-screen widget keeps at most about 120 MB. Phases past it are rendered each time.
inline constexpr int32_t kMostCachedSubPixelPictures = 64;

// Particles one emission of a particle system makes (a frame's or a step's emission, a first
// burst, the children one particle emits in one update), and particles one system keeps alive.
inline constexpr int32_t kMostParticlesPerEmission = 2000;
inline constexpr int32_t kMostLiveParticles = 20000;

}  // namespace kestrelle
