#pragma once

#include <cstdint>
#include <vector>

namespace Qor::Slots::Features::CoinPixie {

// The free-token award of the current spin result.
class ICoinPixieAwardModel {
 public:
  virtual ~ICoinPixieAwardModel() = default;

  virtual bool HasCPXinSpinResult() const = 0;
  // Each of the two questions, when it answers true, stores what the getter after it returns.
  virtual bool IsCPXTokenAwardAvailable() = 0;
  virtual const std::vector<std::int64_t>& TokenAwardList() const = 0;
  virtual bool IsCPXMultiplierAwardAvailable() = 0;
  virtual std::int32_t MultiplierValue() const = 0;
};

}  // namespace Qor::Slots::Features::CoinPixie
