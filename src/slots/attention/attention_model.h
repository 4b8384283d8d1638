#pragma once

#include <vector>

namespace Qor::Slots {

// The reels on which a landing free-game symbol calls for attention.
class IAttentionAnimationModel {
 public:
  virtual ~IAttentionAnimationModel() = default;
  // Ascending.
  virtual const std::vector<int>& Reels() const = 0;
  virtual bool IsAttentionAnimationNeeded() const = 0;
  // The first row of the current result that holds the symbol, or -1.
  virtual int GetRowFreeGameSymbol(int reelIndex) const = 0;
};

}  // namespace Qor::Slots
