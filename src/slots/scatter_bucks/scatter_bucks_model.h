#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "slots/spin/data.h"

namespace Qor::Slots {

struct ScatterBuckVO {
  int Reel = 0;
  int Row = 0;
  std::int64_t CreditsValue = 0;
  std::int64_t SpinsValue = 0;
};

// The scatters of the current spin that carry a value. Bound only in games that have them.
class IScatterBucksModel {
 public:
  virtual ~IScatterBucksModel() = default;
  virtual std::vector<ScatterBuckVO> GetScatterBucks() const = 0;
  virtual bool HasScatterBucks() const = 0;
  virtual std::vector<GridCoord> GetScatterBucksCoordinates() const = 0;
  virtual std::string GetScatterBucksSymbolName() const = 0;
  virtual std::int64_t GetScatterBucksTotalWin() const = 0;
  virtual void Init() = 0;
  virtual bool IsScatterBucks(const std::string& symbolId) const = 0;
  // The tile that stands for the symbol on that reel.
  virtual std::string GetScatterBucksSymbolId(const std::string& symbolId, int reelIndex) const = 0;
};

}  // namespace Qor::Slots
