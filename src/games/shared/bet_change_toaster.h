// A task that puts a parameter of an animated view right at the next change of the bet, which Oxbow and
// Pinecrest-2 register under names of their own.
#pragma once

#include <memory>
#include <string>

#include "slots/animation/executors.h"
#include "slots/bets/bet_model.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::BetChange {

// Executing arms it and completes at once; the first bet change after that sets the parameter. Armed twice
// before a change, it sets the parameter twice.
class NTToasterOnBetChange final : public Sequences::AbstractTask {
 public:
  NTToasterOnBetChange(std::string viewID, std::string parameter, bool value, IBetModel& bets,
                       Animation::AnimatedViews::IAnimatedViewsExecutor& views)
      : viewID(std::move(viewID)), parameter(parameter), value(value), bets(bets), views(views) {}

  // A change into another bet zone raises the bet model's update twice, once inside the other, so each
  // subscription is cancelled before it acts, not merely removed.
  void Execute() override {
    auto subscription = std::make_shared<Core::Handle>();
    *subscription = bets.Updated.Add(this, [this, subscription] {
      subscription->Cancel();
      views.SetBool(viewID, parameter, value);
    });
    Complete();
  }

 private:
  std::string viewID;
  Engine::NameId parameter;
  bool value;
  IBetModel& bets;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
};

// The same, attached once however often it is executed before the bet changes.
class SetAnimatedViewBoolOnNextBetChange final : public Sequences::AbstractTask {
 public:
  SetAnimatedViewBoolOnNextBetChange(std::string viewID, std::string parameter, bool value, IBetModel& bets,
                                     Animation::AnimatedViews::IAnimatedViewsExecutor& views)
      : viewID(std::move(viewID)), parameter(parameter), value(value), bets(bets), views(views) {}

  void Execute() override {
    subscription.Cancel();
    subscription = bets.Updated.Add(this, [this] {
      subscription.Cancel();
      views.SetBool(viewID, parameter, value);
    });
    Complete();
  }

 private:
  std::string viewID;
  Engine::NameId parameter;
  bool value;
  IBetModel& bets;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
  Core::Handle subscription;
};

}  // namespace Qor::Slots::BetChange
