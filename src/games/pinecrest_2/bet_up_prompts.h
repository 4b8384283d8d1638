// Pinecrest-2's prompts to bet into the next zone, naming the bet that unlocks the next jackpot, and the
// small tasks around the bet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/pinecrest_2/jackpot_hud.h"
#include "host/game_events.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/keypad/play_speed.h"
#include "slots/paytable/presenters.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Pinecrest2 {

class BetUpNotificationsView;

class IBetUpNotificationsPresenter {
 public:
  virtual ~IBetUpNotificationsPresenter() = default;
  virtual void Show() = 0;
  virtual void Show(const std::string& message) = 0;
  virtual void Hide() = 0;
  virtual void RegisterView(BetUpNotificationsView& view) = 0;
  virtual void SaveCurrentBet() = 0;
  virtual void ShowMinorMessage(const std::string& message) = 0;
  virtual void ShowMajorMessage(const std::string& message) = 0;
  virtual void ShowMaxiAndSuperMessage(const std::string& message) = 0;
  virtual void ShowBetHigherMessage(const std::string& message) = 0;
};

// The highest bet: the last zone's base bet times the last coin value; 0 without zones or coin values.
std::int64_t MaximumBet(const Bets::IBetUpModel& betUp, const IBetModel& bets);

class BetUpNotificationsPresenter final : public Core::Object, public IBetUpNotificationsPresenter {
 public:
  BetUpNotificationsPresenter(Reels::IReelsContainerPM& reelsContainerPM, IBetModel& betModel,
                              Bets::IBetUpModel& betUpModel);

  void Show() override;
  void Show(const std::string& message) override;
  void Hide() override;
  void RegisterView(BetUpNotificationsView& view) override;
  void SaveCurrentBet() override { previousBet = betModel.CurrentTotalBet(); }
  void ShowMinorMessage(const std::string& message) override;
  void ShowMajorMessage(const std::string& message) override;
  void ShowMaxiAndSuperMessage(const std::string& message) override;
  void ShowBetHigherMessage(const std::string& message) override;

  // "Bet 1.5K to unlock the ", or empty before the zones are known.
  std::string MessageForZone(std::int32_t zone) const;

 private:
  void OnBetUpdated();

  Core::Ref<BetUpNotificationsView> view;
  IBetModel& betModel;
  Bets::IBetUpModel& betUpModel;
  std::int64_t previousBet = 0;
  bool canShow = false;
};

class BetUpNotificationsView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BetUpNotificationsView>& type);
  void Init(IBetUpNotificationsPresenter& presenter, GameFeatures::Paytable::IPaytableExecutor& paytable,
            Keypad::IAutoSpinButtonPM& autoSpinButton);
  void OnUpdate() override;

  void Show(const std::string& message);
  void Hide();
  void ShowMinorMessage(const std::string& message);
  void ShowMajorMessage(const std::string& message);
  void ShowMaxiAndSuperMessage(const std::string& message);
  void ShowBetHigherMessage(const std::string& message);
  bool IsShowing() const { return _isEnabled; }

  Core::Ref<Engine::Animator> _animator;
  std::vector<Core::Ref<Engine::Label>> _notificationText;
  std::string _showTrigger = "Show";
  float _delay = 4;

 private:
  void ShowWith(const std::string& message, const char* trigger);

  GameFeatures::Paytable::IPaytableExecutor* _paytableExecutor = nullptr;
  bool _isEnabled = false;
  float ticker = 0;
};

// Prompts below the highest bet, and dims the jackpots that the zone does not reach.
class PVShowNotificationTask final : public Sequences::AbstractTask {
 public:
  PVShowNotificationTask(IBetUpNotificationsPresenter& prompts, PNJackpotPresenter& jackpots, IBetModel& bets,
                         Bets::IBetUpModel& betUp)
      : prompts(prompts), jackpots(jackpots), bets(bets), betUp(betUp) {}
  void Execute() override;

 private:
  IBetUpNotificationsPresenter& prompts;
  PNJackpotPresenter& jackpots;
  IBetModel& bets;
  Bets::IBetUpModel& betUp;
};

class PNPublishBetUpAnalyticsEvent final : public Sequences::AbstractTask {
 public:
  PNPublishBetUpAnalyticsEvent(const Modules::Games::PublishBetZoneUpdatedEvent& publish,
                               Bets::IBetUpModel& betUp)
      : publish(publish), betUp(betUp) {}
  void Execute() override {
    publish(betUp.GetCurrentBetZoneIndex(), 0);
    Complete();
  }

 private:
  Modules::Games::PublishBetZoneUpdatedEvent publish;
  Bets::IBetUpModel& betUp;
};

// The paytable's range of the feature fee: what the second and the last zone add to the first zone's base
// bet.
class PinemorePaytableView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PinemorePaytableView>& type);
  void Init(Bets::IBetUpModel& betUpModel);

  Core::Ref<Engine::Label> _fromText;
  Core::Ref<Engine::Label> _toText;

 private:
  void OnZoneUpdated();

  Bets::IBetUpModel* _betUpModel = nullptr;
};

void RegisterBetUpPrompts(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Pinecrest2
