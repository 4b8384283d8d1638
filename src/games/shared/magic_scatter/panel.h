// The magic scatter's panel, which shows the running total and holds the show-win task's end, and the
// feature's transition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/callback.h"
#include "core/object.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "slots/animation/count_up_tween.h"
#include "slots/animation/ticker.h"

namespace Qor::Slots::MagicScatter {

class NTWinPresentaionView;

class NTWinPresnter final : public Core::Object {
 public:
  // The panel calls onCompleteCallback once the collection reports its last coin; the amount is not used.
  void Start(std::int64_t winAmount, Core::Action<> onCompleteCallback);
  void ActivatePanel();

  Core::Ref<NTWinPresentaionView> View;
};

// The feature's panel: it opens and closes, shows the running total and holds the show-win task's end.
class NTWinPresentaionView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NTWinPresentaionView>& type);
  void Init(NTWinPresnter& presenter, Animation::ITicker* ticker);
  // A count-up of the shown amount that the ticker advances, for a panel that counts rather than jumps.
  void CountUp(std::int64_t from, std::int64_t to, float seconds);
  void SubscribeCountUpTweenToTicker(bool subscribe);

  void SetTopBarMsg(const std::string& count);
  void SetTopBarCustomMsg(const std::string& message);
  void ClearTopBar();
  void UpdateCollectionCounter(std::int32_t value);
  void SetHUDText(const std::string& message);
  void AnimateTopBar() { SetTrigger("TriggerFX"); }
  void HighLightTopBar() { SetTrigger("TriggerHighlight"); }
  void AnimateTopBar(std::int64_t value, bool isDone);
  void ShowWinAmount(std::int64_t winAmount);
  void ShowWin(Core::Action<> onCompleteCallback) { _onCompleteCallback = std::move(onCompleteCallback); }
  void ActivateThePanel(bool value);
  void TriggerAccumulation() { SetTrigger("TriggerAccumalation"); }
  // The running total grows on its own label.
  void PlayEnlargeAnimation(std::int64_t value);
  // The respin's counter pulses after a respin that locked a coin.
  void TriggerSpinCountHighlight();
  // The target of the row crack's animation event: the row's cover goes.
  void OnRowCrackComplete(std::int32_t row);
  // An animation's end may close the panel and release the show-win task as the collection's end does.
  void OnTweenComplete();

  Core::Ref<Engine::Animator> animator;
  Core::Ref<Engine::Label> topBar;
  Core::Ref<Engine::Label> collectionCounter;
  Core::Ref<Engine::Label> amountText;
  // The total's caption, shown only while the total has a figure beside it.
  Core::Ref<Engine::Node> totalCaption;
  Core::Ref<Engine::Node> BackGroundPanel;
  Core::Ref<Engine::Label> AccumaltedCounterWinAmount;
  Core::Ref<Engine::Node> SpinCounterText;
  std::vector<Core::Ref<Engine::Node>> rows;
  std::string TOP_BAR_MSG;
  // The suffix after a count of one, where it reads otherwise; empty uses TOP_BAR_MSG.
  std::string TOP_BAR_MSG_ONE;
  // Nettle Coin's panel carries the respins' messages and the count of locked coins; Pinecrest-2's does not.
  bool hasMessages = true;

 private:
  void SetTrigger(const char* trigger);

  void OnTick(float seconds);

  Core::Action<> _onCompleteCallback;
  Core::Ref<Animation::ITicker> _ticker;
  Animation::CountUpTween _countUpTween;
  bool _subscribedToTicker = false;
};

class NTTransitionAnimationView;

// Shows and hides the feature's transition, where the title's scene has one.
class NTTransitionAnimationPresenter final : public Core::Object {
 public:
  void AnimateTranstion();
  void ResetAnimateTranstion();

  Core::Ref<NTTransitionAnimationView> View;
};

class NTTransitionAnimationView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NTTransitionAnimationView>& type);
  void Init(NTTransitionAnimationPresenter& presenter);

  void RunTransitionAnimation();
  void ResetTransitionAnimation();

  Core::Ref<Engine::Node> TransitionAnimationObject;
};

}  // namespace Qor::Slots::MagicScatter
