// classes: every registered class name, one a line, in registration order; with --properties the
// class reference (class_reference.h).
#include "class_reference.h"
#include "data/class_registry.h"
#include "game/class_registration.h"
#include "subcommands.h"

namespace kestrelle::data_tool {

int RunClasses(const Args& args) {
  const bool properties = args.size() == 1 && args[0] == "--properties";
  if (!args.empty() && !properties) return Fail("classes takes no arguments but --properties");
  ClassRegistry& registry = ClassRegistry::Instance();
  RegisterAllClasses();
  std::string out;
  if (properties) {
    out = ClassReference();
  } else {
    for (int i = 0; i < registry.Count(); ++i) out += registry.Classes().KeyAt(i) + "\n";
  }
  return WriteAllOutput(out) ? 0 : Fail("could not write standard output");
}

}  // namespace kestrelle::data_tool
