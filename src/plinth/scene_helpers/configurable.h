/*
 * Defines assets that each wrap a single typed value. The template holds the value and its
 * description, and the final classes at the end give each supported type a class of its own.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/content/asset.h"
#include "engine/math.h"

namespace Plinth::Configurable {

// An asset that holds one authored value.
template <class T>
class ConfigurableObject : public Engine::Asset {
 public:
  static void Describe(Core::TypeTable<ConfigurableObject>& type) {
    type.Field("value", &ConfigurableObject::value);
  }

  const T& Value() const { return value; }

  // Returns the object itself, so that creating and filling one can be a single expression.
  ConfigurableObject& Configure(T newValue) {
    value = std::move(newValue);
    return *this;
  }

 private:
  // The braces make numbers start at zero and the bool at false.
  T value{};
};

class ConfigurableBool final : public ConfigurableObject<bool> {};
class ConfigurableFloat final : public ConfigurableObject<float> {};
class ConfigurableInt final : public ConfigurableObject<std::int32_t> {};
class ConfigurableString final : public ConfigurableObject<std::string> {};
class ConfigurableVector2 final : public ConfigurableObject<Engine::Vec2> {};

}  // namespace Plinth::Configurable
