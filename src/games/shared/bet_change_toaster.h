// A task that puts a parameter of an animated view right at the next change of the bet, which Oxbow and
// Pinecrest-2 register under names of their own.
#pragma once

#include <memory>
#include <string>

#include "slots/animation/executors.h"
#include "slots/bets/bet_model.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::BetChange {

// What the two tasks below share: the parameter to set and where, and the bet model to watch.
class AnimatedViewBoolOnBetChange : public Sequences::AbstractTask {
 public:
  AnimatedViewBoolOnBetChange(std::string viewID, std::string parameter, bool value, IBetModel& bets,
                              Animation::AnimatedViews::IAnimatedViewsExecutor& views)
      : bets(bets), viewID(std::move(viewID)), parameter(parameter), value(value), views(views) {}

 protected:
  void SetParameter() { views.SetBool(viewID, parameter, value); }

  IBetModel& bets;

 private:
  std::string viewID;
  Engine::NameId parameter;
  bool value;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
};

// Executing arms it and completes at once; the first bet change after that sets the parameter. Armed twice
// before a change, it sets the parameter twice.
class NTToasterOnBetChange final : public AnimatedViewBoolOnBetChange {
 public:
  using AnimatedViewBoolOnBetChange::AnimatedViewBoolOnBetChange;

  // A change into another bet zone raises the bet model's update twice, once inside the other, so each
  // subscription is cancelled before it acts, not merely removed.
  void Execute() override {
    auto subscription = std::make_shared<Core::Handle>();
    *subscription = bets.Updated.Add(this, [this, subscription] {
      subscription->Cancel();
      SetParameter();
    });
    Complete();
  }
};

// The same, attached once however often it is executed before the bet changes.
class SetAnimatedViewBoolOnNextBetChange final : public AnimatedViewBoolOnBetChange {
 public:
  using AnimatedViewBoolOnBetChange::AnimatedViewBoolOnBetChange;

  void Execute() override {
    subscription.Cancel();
    subscription = bets.Updated.Add(this, [this] {
      subscription.Cancel();
      SetParameter();
    });
    Complete();
  }

 private:
  Core::Handle subscription;
};

}  // namespace Qor::Slots::BetChange
