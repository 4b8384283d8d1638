#pragma once

#include <string>
#include <vector>

#include "core/object.h"
#include "engine/math.h"

namespace Qor::Slots::GameFeatures::Multiplier {

// One multiplier symbol on the grid.
struct MultiplierVO {
  // The reel and the row.
  Engine::Vec2 Coordinates;
  std::string Name;
  int Value = 0;
};

class IMultiplierModel {
 public:
  virtual ~IMultiplierModel() = default;

  virtual int GetMultiplierAmount() const = 0;
  virtual std::vector<MultiplierVO> GetMultipliers() const = 0;
};

// For games without multiplier symbols.
class DefaultMultiplierModel final : public Core::Object, public IMultiplierModel {
 public:
  int GetMultiplierAmount() const override { return 0; }
  std::vector<MultiplierVO> GetMultipliers() const override { return {}; }
};

}  // namespace Qor::Slots::GameFeatures::Multiplier
