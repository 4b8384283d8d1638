// A spin reply in the partner studio's dialect, as it is on the wire. Symbols are numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Qor::Slots::Services::Data {

struct SpinOutcome {
  std::int32_t ofAKindCount = 0;
  // The winning symbol.
  std::int32_t winningType = 0;
  // The cells of a scatter, each as [reel, row].
  std::vector<std::vector<std::int32_t>> pairs;
  bool rightToLeft = false;
  std::int32_t numberOfWays = 0;
  // The symbol that carries a random multiplier.
  std::int32_t symbol = 0;
  std::int64_t creditsValue = 0;
  std::string type;
  std::int32_t multiplier = 0;
  std::int32_t paylineIndex = 0;
  // Not on the wire.
  std::int64_t spinsValue = 0;
  std::int64_t displayValue = 0;
  std::vector<std::int32_t> affectedReels;
  std::int32_t reel = 0;
  std::int32_t row = 0;
};

struct SpinRecord {
  // This is a free spin.
  bool bonus = false;
  bool bonusTriggered = false;
  std::int64_t creditsWon = 0;
  std::vector<SpinOutcome> outcomes;
  std::vector<std::int32_t> replacement;
  bool respin = false;
  bool respinTriggered = false;
  std::int32_t spinsWon = 0;
  std::vector<std::int32_t> stops;
  bool tumblingOccurs = false;
};

struct SpinDataResponse {
  std::int32_t responseId = 0;
  bool success = false;
  std::int32_t errorCode = 0;
  std::vector<SpinRecord> spinRecords;
  std::int64_t totalCreditsWon = 0;
  std::int32_t totalSpinsWon = 0;
};

}  // namespace Qor::Slots::Services::Data

namespace Qor::Slots {
using Services::Data::SpinOutcome;
using Services::Data::SpinRecord;
}  // namespace Qor::Slots
