/*
 * Keeps one frame-due rule per exact dynamic class in a function-local map; FrameDueOf looks the
 * object up by typeid, so a base class's rule never applies, and falls back to the tick.
 */
#include "app/frame_due.h"

#include <typeindex>
#include <unordered_map>

namespace kestrelle {

namespace {

std::unordered_map<std::type_index, FrameDueRule>& Rules() {
  static std::unordered_map<std::type_index, FrameDueRule> rules;
  return rules;
}

}  // namespace

void SetFrameDueRule(const std::type_info& type, FrameDueRule rule) { Rules()[std::type_index(type)] = rule; }

uint32_t FrameDueOf(IInterface& object) {
  const auto& rules = Rules();
  auto it = rules.find(std::type_index(typeid(object)));
  return it == rules.end() ? kFrameTickDue : it->second(object);
}

}  // namespace kestrelle
