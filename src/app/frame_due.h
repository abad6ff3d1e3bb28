#pragma once
// When a part of the game next needs a frame. Before it sleeps, the engine asks the game; the game
// asks its top screen and its cursor, a screen its window, a group its children, and the soonest
// answer wins. On a window the loop then waits for input (or for that deadline) instead of waking
// every tick; the headless runner and replays keep their fixed frames whatever the answer.
//
// The answer is in milliseconds after the last frame:
//   kFrameDueNow     something moves with time (a running scenario, a timer, particles, a clock)
//   kFrameTickDue    the engine's frame tick: what an object whose class does not say gets
//   kFrameNeverDue   nothing changes with time: a still picture waits for input
// Saying is opt-in, class by class: a class says through a rule set for it with SetFrameDueRule,
// usually from its layer's registration. Only the rule of an object's own class is asked, never
// a base's: a derived class (with a clock of its own, perhaps) keeps the tick until it says too.

#include <cstdint>
#include <memory>
#include <typeinfo>

#include "data/object.h"

namespace kestrelle {

inline constexpr uint32_t kFrameDueNow = 0;
inline constexpr uint32_t kFrameTickDue = 10;
inline constexpr uint32_t kFrameNeverDue = UINT32_MAX;

using FrameDueRule = uint32_t (*)(IInterface& object);

// Sets (or replaces) the rule of the class `type`.
void SetFrameDueRule(const std::type_info& type, FrameDueRule rule);

// The rule of class T, written for a T.
template <class T, uint32_t (*Rule)(T&)>
void SetFrameDueRule() {
  SetFrameDueRule(typeid(T), [](IInterface& object) -> uint32_t {
    T* self = dynamic_cast<T*>(&object);
    return self ? Rule(*self) : kFrameTickDue;
  });
}

// What the rule of the object's own class answers; the tick without a rule.
uint32_t FrameDueOf(IInterface& object);
// Never for none.
template <class T>
uint32_t FrameDueOf(const std::shared_ptr<T>& object) {
  return object ? FrameDueOf(static_cast<IInterface&>(*object)) : kFrameNeverDue;
}

inline uint32_t SoonerFrameDue(uint32_t a, uint32_t b) { return a < b ? a : b; }

}  // namespace kestrelle
