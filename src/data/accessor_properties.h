#pragma once
// Table declarations (data/property_table.h) for values an object reaches through accessors that
// are not const, as interfaces declare them (IWidget's GetVisible, GetZ ...):
//
//   Property("dead", &TAbstractWidget::GetDead, &TAbstractWidget::SetDead, false).NotStored()
//   ComputedProperty("left", &TAbstractWidget::GetLeft)
//
// A ComputedProperty is answered by its getter alone: read only and not stored. A class that
// keeps such a value declares the name again with its member, storage and setter.

#include <string>
#include <type_traits>
#include <utility>

#include "data/property_table.h"

namespace kestrelle {

// A declaration reached through `read` (object -> value) and `write` (object, converted value).
template <class G, class Read, class Write>
TPropertyDef AccessorsFrom(std::string name, Read read, Write write, G defaultValue) {
  return TPropertyDef(
             std::move(name), DefaultKindOf<std::remove_cvref_t<G>>(), Variant(defaultValue),
             [read](TPropertyObject& object) { return Variant(read(object)); }, write)
      .ByAccessors();
}

template <class T, class G, class S>
TPropertyDef Property(std::string name, G (T::*getter)(), void (T::*setter)(S), G defaultValue = G{}) {
  return AccessorsFrom<G>(
      std::move(name), [getter](TPropertyObject& object) { return (static_cast<T&>(object).*getter)(); },
      [setter](TPropertyObject& object, const Variant& value) {
        (static_cast<T&>(object).*setter)(TPropertyDef::FromVariant<std::remove_cvref_t<S>>(value));
      },
      defaultValue);
}

// The read-only, unstored declaration both forms of ComputedProperty make.
template <class G, class Read>
TPropertyDef ComputedFrom(std::string name, Read read, G defaultValue) {
  return AccessorsFrom<G>(
             std::move(name), read, [](TPropertyObject&, const Variant&) {}, defaultValue)
      .NotStored()
      .ReadOnly();
}

template <class T, class G>
TPropertyDef ComputedProperty(std::string name, G (T::*getter)(), G defaultValue = G{}) {
  return ComputedFrom<G>(
      std::move(name), [getter](TPropertyObject& object) { return (static_cast<T&>(object).*getter)(); }, defaultValue);
}

template <class T, class G>
TPropertyDef ComputedProperty(std::string name, G (T::*getter)() const, G defaultValue = G{}) {
  return ComputedFrom<G>(
      std::move(name), [getter](TPropertyObject& object) { return (static_cast<T&>(object).*getter)(); }, defaultValue);
}

}  // namespace kestrelle
