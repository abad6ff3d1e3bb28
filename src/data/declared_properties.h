#pragma once
// Properties a class answers by name in its own GetProperty or SetProperty (a side effect, a clamp,
// a value loaded and saved by hand) rather than through its property table. Each layer declares
// them when it registers its classes, so that the class reference lists them beside the tables'.

#include <string>
#include <typeindex>
#include <vector>

#include "data/property_table.h"

namespace kestrelle {

struct DeclaredProperty {
  std::string name;
  PropertyKind kind = PropertyKind::kInt;
  std::string defaultText;  // as data spells it
  std::string saveRule;     // when saving writes it, and anything else the reader must know
};

// Adds to what is declared for the class; a name declared again replaces its entry.
void DeclareProperties(std::type_index type, const std::vector<DeclaredProperty>& properties);
// What the class itself declared (not its bases); empty when nothing.
const std::vector<DeclaredProperty>& DeclaredPropertiesOf(std::type_index type);

}  // namespace kestrelle
