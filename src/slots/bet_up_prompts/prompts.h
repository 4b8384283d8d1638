/*
 * Declares the screen and the banner that prompt for a higher bet, each split into a model
 * interface, a presenter and a scene view. On injection a view registers itself with the model,
 * and the presenter then drives it through Show, Hide and UpdateTexts. The sequence tasks work
 * through the same interfaces, so they need no knowledge of the views.
 */
#pragma once

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/reels/reel_tasks.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::CommonModules {

// Element i is the lowest bet of zone i + 1; the last element is 0.
struct ZoneMinimums {
  static ZoneMinimums Of(const Bets::IBetUpModel& betUp);
  void WriteInto(const std::vector<Core::Ref<Engine::Label>>& labels) const;

  // The two lists run in parallel: an index means the same zone in both, and Of adds to them
  // together, one entry for each zone.
  std::vector<std::int64_t> baseBets;
  std::vector<std::int64_t> coinValues;
};

namespace BetUpScreen {

class BetUpScreenView;

// Offers the lowest bet of each higher zone.
class IBetUpScreenModel {
 public:
  virtual ~IBetUpScreenModel() = default;
  virtual void RegisterView(BetUpScreenView& view) = 0;
  // Completes at once when the bet is in the last zone.
  virtual void ShowBetUpScreen(Core::Action<> onComplete) = 0;
  virtual void HideBetUpScreen() = 0;
};

class BetUpScreenView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BetUpScreenView>& type);
  void Init(IBetUpScreenModel* model);

  void UpdateTexts(const ZoneMinimums& minimums) { minimums.WriteInto(betUpButtonTexts); }
  void Show(Core::Action<> onComplete);
  void Hide();
  // Entered by name in the type table. It ends the screen just as the timer does, so the
  // completion callback runs here too.
  void CloseBetUpScreen() { Hide(); }

  // Public because the presenter adds the click handlers. A button's position is the index into
  // the zone minimums, so the buttons must stand in zone order.
  std::vector<Core::Ref<Engine::Button>> betButtons;

 private:
  Core::Ref<Engine::Animator> betUpScreenAnimator;
  float betUpScreenLifeTime = 0;
  std::vector<Core::Ref<Engine::Label>> betUpButtonTexts;
  // Held from Show until Hide, which empties it; it may be empty from the start.
  Core::Action<> onBetTierSelectionComplete;
  Core::Handle lifeTime;
};

class BetUpScreenPresenter final : public Core::Object, public IBetUpScreenModel {
 public:
  BetUpScreenPresenter(Bets::IBetUpModel& betUp, IBetModel& bets);

  // Has to come before the zones are loaded, since LoadZones does not run a second time for a late
  // view.
  void RegisterView(BetUpScreenView& newView) override { view = newView; }
  void ShowBetUpScreen(Core::Action<> onComplete) override;
  void HideBetUpScreen() override {
    if (view) view->Hide();
  }

 private:
  void LoadZones();
  void Choose(int button);

  Bets::IBetUpModel& betUp;
  IBetModel& bets;
  Core::Ref<BetUpScreenView> view;
  ZoneMinimums minimums;
  // Stays 0 until the zones are loaded. No coin value of 0 or more lies below that, so until then
  // ShowBetUpScreen completes at once.
  std::int64_t finalTierThresholdCoinValue = 0;
};

class ShowBetUpScreenTask final : public Sequences::AbstractTask {
 public:
  explicit ShowBetUpScreenTask(IBetUpScreenModel& model) : model(model) {}
  void Execute() override {
    // The callback is empty because the sequence goes on without waiting for the player's choice;
    // the presenter and the view both test it before calling.
    model.ShowBetUpScreen({});
    Complete();
  }

 private:
  IBetUpScreenModel& model;
};

}  // namespace BetUpScreen

namespace BetUpNotification {

class BetUpNotificationView;

// A banner that says which zone the bet is in, after the player has changed it.
class IBetUpNotificationsModel {
 public:
  virtual ~IBetUpNotificationsModel() = default;
  virtual void RegisterView(BetUpNotificationView& view) = 0;
  virtual bool CanShowNotification() const = 0;
  // The first banner comes with the next change from the present bet.
  virtual void SetCanShowNotification(bool value) = 0;
  virtual void ShowBetUpNotification() = 0;
  virtual void HideNotification() = 0;
};

class BetUpNotificationView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BetUpNotificationView>& type);
  void Init(IBetUpNotificationsModel& model) { model.RegisterView(*this); }

  void UpdateTexts(const ZoneMinimums& minimums) { minimums.WriteInto(betAmountTexts); }
  void Show(int notificationIndex);
  void Hide();

 private:
  void ToggleNotificationForTier(int notificationIndex);

  Core::Ref<Engine::Animator> betUpNotificationAnimator;
  // Ordered by the index from TierToBetNotificationIndex. Zone 0 uses the first two groups and
  // each higher zone the one after its own number, so 3 zones need 4 groups.
  std::vector<Core::Ref<Engine::Node>> betUpNotificationGroups;
  std::vector<Core::Ref<Engine::Label>> betAmountTexts;
  float notificationLifeTime = 5;
  Core::Handle lifeTime;
};

class BetUpNotificationsPresenter final : public Core::Object, public IBetUpNotificationsModel {
 public:
  BetUpNotificationsPresenter(IBetModel& bets, Bets::IBetUpModel& betUp, IReelsContainerPM& reels);

  void RegisterView(BetUpNotificationView& newView) override { view = newView; }
  bool CanShowNotification() const override { return canShowNotification; }
  void SetCanShowNotification(bool value) override;
  void ShowBetUpNotification() override;
  // Runs at each start of the reels, perhaps before a view is registered, hence the test.
  void HideNotification() override {
    if (view) view->Hide();
  }

 private:
  void LoadZones();
  void OnBetUpdated();
  int TierToBetNotificationIndex(int zone);

  IBetModel& bets;
  Bets::IBetUpModel& betUp;
  Core::Ref<BetUpNotificationView> view;
  // 0 until the zones are known.
  std::int64_t maxBet = 0;
  // Starts at 0, so the first positive coin value compared with it counts as a rise.
  std::int64_t previousCoinValue = 0;
  // The total bet that the next update is compared with. SetCanShowNotification takes it afresh,
  // so changes made while banners were off do not bring one up later.
  std::int64_t savedBet = 0;
  bool canShowNotification = false;
};

struct ShowBetUpNotificationTask final
    : Reels::Tasks::ServiceCallTask<IBetUpNotificationsModel,
                                    &IBetUpNotificationsModel::ShowBetUpNotification> {
  using ServiceCallTask::ServiceCallTask;
};

// Switches the banners on or off from a sequence, and completes at once because the switch shows
// nothing itself.
class ToggleCanShowBetUpNotificationTask final : public Sequences::AbstractTask {
 public:
  ToggleCanShowBetUpNotificationTask(bool value, IBetUpNotificationsModel& model)
      : value(value), model(model) {}
  void Execute() override {
    model.SetCanShowNotification(value);
    Complete();
  }

 private:
  bool value;
  IBetUpNotificationsModel& model;
};

}  // namespace BetUpNotification

}  // namespace Qor::Slots::CommonModules
