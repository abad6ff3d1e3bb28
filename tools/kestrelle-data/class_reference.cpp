/*
 * Builds a Markdown reference of every registered class, in registration order, by constructing
 * one instance of each. The C++ class name comes from demangled run-time type information. The
 * nearest registered base comes from walking the Itanium ABI base lists breadth first. Property
 * rows start from the object's property table; per-class declared entries then replace rows of the
 * same name, with the nearest class winning. The "Saved" column is found by actually saving
 * objects, so each class must construct through the registry; a class that cannot is listed
 * without a table.
 */
#include "class_reference.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/class_registry.h"
#include "data/declared_properties.h"
#include "data/hier_storage.h"
#include "data/numbers.h"
#include "data/object.h"
#include "data/property_table.h"
#include "data/text_encoding.h"

namespace kestrelle::data_tool {

namespace {

// The direct C++ bases of a class, from its run-time type information (the Itanium C++ ABI that
// GCC and Clang use on Linux and with MinGW).
std::vector<const std::type_info*> DirectBases(const std::type_info& type) {
  std::vector<const std::type_info*> bases;
  // Single non-virtual inheritance appears as __si_class_type_info, and multiple or virtual
  // inheritance as __vmi_class_type_info; a class with no bases matches neither and gets an empty
  // list.
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
    bases.push_back(single->__base_type);
  } else if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
    for (unsigned i = 0; i < multiple->__base_count; ++i) bases.push_back(multiple->__base_info[i].__base_type);
  }
  return bases;
}

// The class and its bases, nearest first (breadth first, each once).
std::vector<const std::type_info*> Ancestry(const std::type_info& type) {
  std::vector<const std::type_info*> order{&type};
  // An index is used because push_back may reallocate while the loop walks the growing list. Each
  // base is compared by value with every known entry, so a diamond's shared base is listed once.
  for (size_t i = 0; i < order.size(); ++i) {
    for (const std::type_info* base : DirectBases(*order[i])) {
      bool seen = false;
      for (const std::type_info* known : order) seen = seen || *known == *base;
      if (!seen) order.push_back(base);
    }
  }
  return order;
}

// The first registered name of the nearest registered base class; empty when none.
std::string RegisteredBase(const std::type_info& type) {
  const ClassRegistry& registry = ClassRegistry::Instance();
  std::vector<const std::type_info*> ancestry = Ancestry(type);
  // Index 0 is the class itself and is skipped. The search runs breadth first, so a registered
  // second direct base wins over anything behind an unregistered first base.
  for (size_t i = 1; i < ancestry.size(); ++i) {
    std::string name = registry.NameOf(std::type_index(*ancestry[i]));
    if (!name.empty()) return name;
  }
  return {};
}

// "kestrelle::TImageWidget" -> "TImageWidget".
std::string ClassNameOf(const std::type_info& type) {
  std::string name = type.name();
  int status = 0;
  // On failure status is nonzero and the mangled name is kept. The buffer is allocated with
  // malloc, hence std::free, which also accepts nullptr.
  char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (status == 0 && demangled) name = demangled;
  std::free(demangled);
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string KindText(PropertyKind kind, const std::string& words) {
  switch (kind) {
    case PropertyKind::kInt:
      return "integer";
    case PropertyKind::kReal:
      return "real";
    case PropertyKind::kBool:
      return "yes/no";
    case PropertyKind::kString:
      return "text";
    case PropertyKind::kText:
      return "language text";
    case PropertyKind::kColor:
      return "colour";
    case PropertyKind::kEnum:
      return "one of " + words;
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

// The default as a data file spells it.
std::string DefaultText(const TPropertyDef& def) {
  const Variant& value = def.GetDefault();
  // An empty or null default leaves the Default cell blank.
  if (value.IsEmptyOrNull()) return "";
  switch (def.GetKind()) {
    case PropertyKind::kReal:
      return FormatReal(value.ToDouble());
    case PropertyKind::kBool:
      return value.ToBool() ? "yes" : "no";
    case PropertyKind::kColor: {
      char text[16];
      std::snprintf(text, sizeof text, "$%08X", static_cast<uint32_t>(value.ToInt()));
      return text;
    }
    // The default is an index into the slash-separated words. With "left/centre/right" and value
    // 2, start goes 0 to 5 to 12, giving "right". An index past the last word runs start to npos
    // and yields "". Zero or a negative value skips the loop and gives the first word.
    case PropertyKind::kEnum: {
      const std::string& words = def.GetWords();
      size_t start = 0;
      for (int64_t i = 0; i < value.ToInt() && start != std::string::npos; ++i) {
        start = words.find('/', start);
        if (start != std::string::npos) ++start;
      }
      return start == std::string::npos ? "" : words.substr(start, words.find('/', start) - start);
    }
    default:
      return value.ToString();
  }
}

// A value unlike the default, as data spells it (inside the declared range).
std::string SampleText(const TPropertyDef& def) {
  const Variant& fallback = def.GetDefault();
  switch (def.GetKind()) {
    case PropertyKind::kInt: {
      // The sample is the default plus 3, clamped to the range. If clamping lands back on the
      // default, as with range 0..255 and default 255, it tries default minus 1, giving 254. A
      // one-value range still ends at the default.
      int64_t value = fallback.ToInt() + 3;
      if (const auto& range = def.GetRange()) {
        value = std::clamp(value, range->first, range->second);
        if (value == fallback.ToInt()) value = std::clamp(fallback.ToInt() - 1, range->first, range->second);
      }
      return std::to_string(value);
    }
    case PropertyKind::kReal:
      return FormatReal(fallback.ToDouble() + 2.5);
    case PropertyKind::kBool:
      return fallback.ToBool() ? "no" : "yes";
    case PropertyKind::kColor:
      return "$12345678";
    case PropertyKind::kEnum: {
      const std::string& words = def.GetWords();
      size_t slash = words.find('/');
      std::string first = words.substr(0, slash);
      // With a single word both picks are that word, so the sample then equals the default.
      std::string second =
          slash == std::string::npos ? first : words.substr(slash + 1, words.find('/', slash + 1) - slash - 1);
      return DefaultText(def) == first ? second : first;
    }
    default:
      return "sample " + def.GetName();
  }
}

std::shared_ptr<TPropertyObject> NewObject(const std::string& className) {
  return std::dynamic_pointer_cast<TPropertyObject>(CreateObjectFromString(className));
}

// Whether the object's own saving writes the attribute.
bool Writes(TPropertyObject& object, const std::string& name) {
  // Saving goes into a fresh storage each call, so earlier saves cannot leave the attribute
  // behind. The Null fallback tells a missing attribute apart from one saved as an empty value.
  StorageRootRef document = CreateStorage("object");
  object.SaveProperties(document->GetRoot());
  return !document->GetRoot()->ReadValue(name, Variant(Null{})).IsNull();
}

// When saving writes the property, found by saving a fresh object and one loaded with a value
// unlike the default, so that a class's own saving counts as well as its table's.
std::string SaveRuleText(const std::string& className, const TPropertyDef& def) {
  std::string rule;
  if (!def.IsStored()) {
    rule = "never (not in data)";
  } else {
    // The order of the checks matters. A fresh object that writes the property means "always";
    // only the loaded one writing means "when not the default"; neither means the property is only
    // read. Any exception from constructing, loading or saving becomes "?".
    try {
      auto fresh = NewObject(className);
      auto loaded = NewObject(className);
      StorageRootRef source = CreateStorage("object");
      source->GetRoot()->WriteValue(def.GetName(), Variant(SampleText(def)));
      if (loaded) loaded->LoadProperties(source->GetRoot());
      if (!fresh || !loaded)
        rule = "?";
      else if (Writes(*fresh, def.GetName()))
        rule = "always";
      else if (Writes(*loaded, def.GetName()))
        rule = "when not the default";
      else
        rule = "never (read on load only)";
    } catch (...) {
      rule = "?";
    }
  }
  // The read-only and range notes are appended even when the rule is "?".
  if (def.IsReadOnly()) rule += "; read only";
  if (const auto& range = def.GetRange())
    rule += "; " + std::to_string(range->first) + " to " + std::to_string(range->second);
  return rule;
}

struct Row {
  std::string name, kind, defaultText, rule;
};

// A table cell: "|" would end the cell.
std::string Cell(std::string text) {
  // The search resumes two past the match to step over the inserted backslash and the pipe itself,
  // so a pipe is never escaped twice.
  for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) text.replace(at, 1, "\\|");
  return text;
}

std::vector<Row> RowsOf(const std::string& className, const std::type_info& type, TAbstractObject* object) {
  std::vector<Row> rows;
  if (auto* properties = dynamic_cast<TPropertyObject*>(object)) {
    for (const TPropertyDef& def : properties->GetPropertyTable().GetProperties())
      rows.push_back(
          {def.GetName(), KindText(def.GetKind(), def.GetWords()), DefaultText(def), SaveRuleText(className, def)});
  }
  // What the class or a base declares it handles itself: its entry describes the property, in
  // place of a table entry of that name; the nearest declaration wins.
  std::vector<const std::type_info*> ancestry = Ancestry(type);
  // The walk runs from the farthest ancestor to the class itself, so a nearer declaration
  // overwrites a farther one. Names match without regard to ASCII case, and every matching row is
  // overwritten.
  for (auto it = ancestry.rbegin(); it != ancestry.rend(); ++it) {
    for (const DeclaredProperty& declared : DeclaredPropertiesOf(std::type_index(**it))) {
      Row row{declared.name, KindText(declared.kind, ""), declared.defaultText, declared.saveRule};
      bool replaced = false;
      for (Row& existing : rows) {
        if (EqualsIgnoreAsciiCase(existing.name, declared.name)) {
          existing = row;
          replaced = true;
        }
      }
      if (!replaced) rows.push_back(row);
    }
  }
  return rows;
}

}  // namespace

std::string ClassReference() {
  const ClassRegistry& registry = ClassRegistry::Instance();
  std::string out =
      "# Class reference\n\n"
      "Every registered class in registration order: the name data uses, the C++ class, the nearest\n"
      "registered base, and each property it answers to by name (`GetProperty`, `SetProperty`, and as\n"
      "an attribute where it is loaded or saved). Written by `kestrelle-data classes --properties`;\n"
      "`make reference` updates this file, and the test ClassReference fails while it is out of date.\n";
  for (const auto& entry : registry.Classes()) {
    const ClassRecord& record = entry.item;
    std::shared_ptr<TAbstractObject> object;
    try {
      // A missing constructor or one that throws both leave object null. The class then gets only
      // its heading and the "cannot be constructed" line, and the typeid(void) placeholder is
      // never read.
      object = record.construct ? record.construct() : nullptr;
    } catch (...) {
      object.reset();
    }
    // typeid on the dereferenced object gives the dynamic type, not TAbstractObject.
    const std::type_info& type = object ? typeid(*object) : typeid(void);
    out += "\n## " + entry.keyText + "\n\n";
    if (!object) {
      out += "Cannot be constructed here.\n";
      continue;
    }
    out += "`" + ClassNameOf(type) + "`";
    const std::string base = RegisteredBase(type);
    out += base.empty() ? ", no registered base.\n" : ", based on `" + base + "`.\n";
    const std::vector<Row> rows = RowsOf(entry.keyText, type, object.get());
    // A class with no properties gets its name line but no empty table.
    if (rows.empty()) continue;
    out += "\n| Property | Kind | Default | Saved |\n|---|---|---|---|\n";
    for (const Row& row : rows)
      out += "| " + Cell(row.name) + " | " + Cell(row.kind) + " | " + Cell(row.defaultText) + " | " + Cell(row.rule) +
             " |\n";
  }
  return out;
}

}  // namespace kestrelle::data_tool
