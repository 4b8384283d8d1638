// A map that content can author: it is stored as two parallel lists, `keys` and `values`, and becomes a map
// again once loaded. A derived class fixes the two types, as a sound table does with sound names and clips.
#pragma once

#include <optional>
#include <vector>

#include "core/object.h"
#include "core/ordered_map.h"
#include "core/type_table.h"
#include "engine/content/asset.h"

namespace Games::Shared {

template <class TKey, class TValue>
class SerializableDictionary : public Engine::Asset {
 public:
  static void Describe(Core::TypeTable<SerializableDictionary>& type) {
    type.template Base<Engine::Asset>()
        .Field("keys", &SerializableDictionary::keys)
        .Field("values", &SerializableDictionary::values);
  }

  // A T made with a new, empty map.
  template <class T>
  static Core::Own<T> New() {
    Core::Own<T> made = Core::Make<T>();
    made->dictionary.emplace();
    return made;
  }

  // Writes the map into the two lists, in the map's order.
  void OnBeforeSerialize() {
    keys.emplace();
    values.emplace();
    if (!dictionary) return;
    keys->reserve(dictionary->size());
    values->reserve(dictionary->size());
    for (const auto& [key, value] : *dictionary) {
      keys->push_back(key);
      values->push_back(value);
    }
  }

  // Makes the map from the two lists, the last of a repeated key winning, and drops the lists. Keys beyond
  // the values are left out.
  void OnAfterDeserialize() {
    dictionary.emplace();
    if (keys && values) {
      for (std::size_t i = 0; i < keys->size() && i < values->size(); ++i) {
        dictionary->insert_or_assign((*keys)[i], (*values)[i]);
      }
    }
    keys.reset();
    values.reset();
  }

  void OnLoaded() override { OnAfterDeserialize(); }

  std::optional<std::vector<TKey>> keys;
  std::optional<std::vector<TValue>> values;
  // Absent until the object is loaded or made by New.
  std::optional<Core::OrderedMap<TKey, TValue>> dictionary;
};

}  // namespace Games::Shared
