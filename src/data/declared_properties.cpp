/*
 * Keeps a process-wide map from class type to its hand-declared properties; DeclareProperties
 * merges by name ignoring ASCII case, and DeclaredPropertiesOf reads it back, answering one shared
 * empty list for an undeclared class.
 */
#include "data/declared_properties.h"

#include <map>

#include "data/text_encoding.h"

namespace kestrelle {

namespace {
std::map<std::type_index, std::vector<DeclaredProperty>>& Declared() {
  static std::map<std::type_index, std::vector<DeclaredProperty>> declared;
  return declared;
}
}  // namespace

void DeclareProperties(std::type_index type, const std::vector<DeclaredProperty>& properties) {
  std::vector<DeclaredProperty>& list = Declared()[type];
  for (const DeclaredProperty& property : properties) {
    bool replaced = false;
    // Keeps scanning after a match, so every entry spelled alike is overwritten.
    for (DeclaredProperty& existing : list) {
      if (EqualsIgnoreAsciiCase(existing.name, property.name)) {
        existing = property;
        replaced = true;
      }
    }
    if (!replaced) list.push_back(property);
  }
}

const std::vector<DeclaredProperty>& DeclaredPropertiesOf(std::type_index type) {
  static const std::vector<DeclaredProperty> none;
  auto it = Declared().find(type);
  return it == Declared().end() ? none : it->second;
}

}  // namespace kestrelle
