#pragma once

#include <string>
#include <vector>

#include "slots/anticipation/anticipation.h"
#include "slots/autoplay/fastplay.h"
#include "slots/providers/providers.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::GameFeatures::Anticipation {

// The first row of that reel of the current result that holds the symbol, or -1. A reel that the result
// does not have is logged.
int FirstRowWithSymbol(const ISpinDataProvider& spinData, int reelIndex, const std::string& symbol);

class IHasFreespinsOnReelsCondition {
 public:
  virtual ~IHasFreespinsOnReelsCondition() = default;
  virtual bool isMet() = 0;
};

// Every reel that a configuration names shows the symbol of one of those that name it.
class HasAnyFreespinsOnReelsCondition final : public Sequences::AbstractCondition {
 public:
  HasAnyFreespinsOnReelsCondition(IAnticipationModel& model, ISpinDataProvider& spinData)
      : model(model), spinData(spinData) {}

  bool isMet() override;

 private:
  IAnticipationModel& model;
  ISpinDataProvider& spinData;
};

// Some configuration has its symbol on all of its reels.
class HasFreespinsOnReelsCondition final : public Sequences::AbstractCondition,
                                           public IHasFreespinsOnReelsCondition {
 public:
  HasFreespinsOnReelsCondition(IAnticipationModel& model, ISpinDataProvider& spinData)
      : model(model), spinData(spinData) {}

  bool isMet() override;

 private:
  IAnticipationModel& model;
  ISpinDataProvider& spinData;
};

// A rule that is fixed in code.
class FixedAnticipationRuleCondition : public Sequences::AbstractCondition {
 public:
  bool isMet() override;

 protected:
  FixedAnticipationRuleCondition(ISpinDataProvider& spinData, AnticipationConfiguration rule)
      : spinData(spinData), rule(std::move(rule)) {}

 private:
  ISpinDataProvider& spinData;
  AnticipationConfiguration rule;
};

// Obsolete: use has symbol on reel variants.
class HasFreespinsOnFirstFourReelsCondition final : public FixedAnticipationRuleCondition {
 public:
  static constexpr const char* SCATTER_SYMBOL_ID = "FG";

  explicit HasFreespinsOnFirstFourReelsCondition(ISpinDataProvider& spinData)
      : FixedAnticipationRuleCondition(spinData, {SCATTER_SYMBOL_ID, {0, 1, 2, 3}}) {}
};

// The reels are counted from 0.
class HasScattersOnReelsOneAndTwoCondition final : public FixedAnticipationRuleCondition {
 public:
  static constexpr const char* SCATTER_SYMBOL_ID = "S";

  explicit HasScattersOnReelsOneAndTwoCondition(ISpinDataProvider& spinData)
      : FixedAnticipationRuleCondition(spinData, {SCATTER_SYMBOL_ID, {1, 2}}) {}
};

// The rule holds, and fast play is off.
template <class Rule>
class UnlessFastplayCondition final : public Sequences::AbstractCondition {
 public:
  UnlessFastplayCondition(Rule& rule, IsFastplayCondition& isFastplay) : rule(rule), isFastplay(isFastplay) {}

  bool isMet() override { return rule.isMet() && !isFastplay.isMet(); }

 private:
  Rule& rule;
  IsFastplayCondition& isFastplay;
};

using ShouldPlayAnticipationCondition = UnlessFastplayCondition<HasScattersOnReelsOneAndTwoCondition>;
using ShouldPlayFreespinSymbolAnticipationCondition =
    UnlessFastplayCondition<HasFreespinsOnFirstFourReelsCondition>;

class CanHideAnticipation final : public Sequences::AbstractCondition {
 public:
  explicit CanHideAnticipation(IAnticipationModel& model) : model(model) {}

  bool isMet() override { return model.IsPlaying(); }

 private:
  IAnticipationModel& model;
};

}  // namespace Qor::Slots::GameFeatures::Anticipation
