/*
 * Turns a fraction into a weighted position, and builds the error CreateDictionary throws on a
 * repeated key.
 */
#include "games/shared/list_extensions.h"

namespace Games::Shared {

std::int32_t ListExtensions::GetWeightedIndex(float index, const std::vector<float>& weights) {
  float total = 0;
  for (const float weight : weights) total += weight;
  float remainder = total * index;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // Weights 1 and 3 with index 0.5 leave 2, then 1, then -2: position 1.
    remainder -= weights[i];
    if (remainder <= 0) return static_cast<std::int32_t>(i);
  }
  return Core::Count(weights) - 1;
}

void ListExtensions::ThrowDuplicateKey(const std::string& key) {
  throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
}

}  // namespace Games::Shared
