#pragma once
// The class reference that `classes --properties` prints and docs/reference/classes.md holds.

#include <string>

namespace kestrelle::data_tool {

// The registry as it stands, as Markdown: every registered class in registration order with its
// C++ class and its nearest registered base, and every property it answers to by name (its
// table's, with its bases' entries, and those it declares it handles itself) with kind, default
// and when saving writes it.
std::string ClassReference();

}  // namespace kestrelle::data_tool
