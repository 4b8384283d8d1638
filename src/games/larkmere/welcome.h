#pragma once

// The welcome notification over the game, and the paytable's numbers that come from the server.
#include <cstdint>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/larkmere/models.h"
#include "slots/animation/wait_tasks.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/paytable/models.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/signals.h"

namespace Qor::Slots::Larkmere {

class LMWelcomeNotification final : public Engine::Component, public ILMWelcomeNotification {
 public:
  static constexpr char WelcomeNotificationTrigger[] = "ShowWelcomeNotification";

  static void Describe(Core::TypeTable<LMWelcomeNotification>& type);
  void Init(Reels::IReelsContainerPM& reels, Animation::IGenericAnimationEventModel& events, IBetModel& bets,
            SpinRequestedSignal& spinRequested);

  void ShowWelcomeNotification() override;
  void HideNotification() override;
  // Set the first time the notification is hidden, whether or not it was ever shown.
  bool IsNotificationShown() const override { return isNotificationShown; }

  Core::Ref<Engine::Animator> welcomeNotificationAnimator;

 private:
  void ResetTriggers();

  Core::Ref<IBetModel> bets;
  bool isNotificationShown = false;
  Core::Scope spinRequest{this};
  Core::Scope reelStarts{this};
  Core::Scope betChanges{this};
};

struct DynamicTextsVO {
  static void Describe(Core::TypeTable<DynamicTextsVO>& type);
  std::vector<Core::Ref<Engine::Label>> dynamicTexts;
};

// Filled the first time the page is shown, once the init reply has been read.
class LMPayTableView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LMPayTableView>& type);
  void Init(ILMDynamicDataModel& data, Bets::IBetUpModel& betUp,
            GameFeatures::Paytable::IPaylinesModel& paylines);

  std::vector<DynamicTextsVO> dynamicTextsDataStepBased;
  Core::Ref<Engine::Label> payLinesText;
  Core::Ref<Engine::Label> minFeatureFeeText;
  Core::Ref<Engine::Label> maxFeatureFeeText;
  std::vector<Core::Ref<Engine::Label>> freeSpinCounts;

 private:
  void OnEnable() override;

  Core::Ref<ILMDynamicDataModel> data;
  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<GameFeatures::Paytable::IPaylinesModel> paylines;
  bool filled = false;
};

void RegisterWelcome(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Larkmere
