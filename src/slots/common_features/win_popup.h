/*
 * Shows a win popup for a set time and then tells the caller that it is over. ShowFeaturePopup
 * picks the group, writes the amount, starts the intro and sets a timer that calls HidePopup.
 * HidePopup can also be called earlier, and either way it starts the outro and hands the
 * completion to a second delay.
 */
#pragma once

#include "core/numbers.h"
#include "core/timer.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"
#include "slots/common_features/game_state.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::CommonModules {

// Announces the win of a feature or a jackpot, one at a time.
class IWinPopupModel {
 public:
  virtual ~IWinPopupModel() = default;
  // Throws for an index without a group.
  virtual void ShowFeaturePopup(int popUpIndex, std::int64_t winAmount, Core::Action<> onComplete) = 0;
  virtual void HidePopup() = 0;
};

class WinPopupViewPresenter : public Engine::Component, public IWinPopupModel {
 public:
  static void Describe(Core::TypeTable<WinPopupViewPresenter>& type) {
    using Self = WinPopupViewPresenter;
    type.Base<Component>()
        .Field("popUpGroups", &Self::popUpGroups)
        .Field("popUpLifeTime", &Self::popUpLifeTime)
        .Field("winPopupAnimator", &Self::winPopupAnimator)
        .Field("winAmountText", &Self::winAmountText)
        .Field("hideAnimationDelay", &Self::hideAnimationDelay)
        .Method("HidePopup", &Self::HidePopup);
  }

  void ShowFeaturePopup(int popUpIndex, std::int64_t winAmount, Core::Action<> onComplete) override {
    // Replaces a completion that is still waiting, so hide one popup before showing the next if
    // its caller must hear of the end.
    completion = std::move(onComplete);
    // All groups go off first, so that the one chosen below does not appear beside the last one.
    for (const Core::Ref<Engine::Node>& group : popUpGroups) group->SetActive(false);
    Core::At(popUpGroups, popUpIndex)->SetActive(true);
    winAmountText->text = Slots::Utils::FormattingTools::FormatCoins(winAmount);
    winPopupAnimator->SetTrigger(CommonConstants::TriggerIntroHash);
    lifeTime = Core::After(popUpLifeTime, {this, &WinPopupViewPresenter::HidePopup});
  }

  void HidePopup() override {
    // After an early hide the timer must not fire, or it would start the outro a second time.
    lifeTime.Cancel();
    winPopupAnimator->SetTrigger(CommonConstants::TriggerOutroHash);
    // The exchange empties the member at once, so a second hide during the delay finds nothing and
    // the completion is not scheduled twice.
    if (completion) Core::After(hideAnimationDelay, std::exchange(completion, {}));
  }

 private:
  std::vector<Core::Ref<Engine::Node>> popUpGroups;
  float popUpLifeTime = 0;
  Core::Ref<Engine::Animator> winPopupAnimator;
  Core::Ref<Engine::Label> winAmountText;
  // The time left for the outro before the completion runs.
  float hideAnimationDelay = 0;
  Core::Action<> completion;
  Core::Handle lifeTime;
};

}  // namespace Qor::Slots::CommonModules
