#pragma once

// Amber Vale's push up the bet zones: a notice beside the keypad that answers every change of bet with the
// jackpot that the bet reaches or the next one, and an offer with a button for each zone.
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/ui/layout.h"
#include "games/amber_vale/contracts.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"

namespace Qor::Slots::AmberVale {

class AmberValeBetUpNotificationView;

class IBetUpNotificationsPresentationModel {
 public:
  virtual ~IBetUpNotificationsPresentationModel() = default;

  // Raised whenever the notice hides.
  Core::Event<> OnDismiss;
  virtual void RegisterView(AmberValeBetUpNotificationView& view) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool SetBet(int betZoneIndex) = 0;
  virtual std::int64_t GetBetForTier(int betZoneIndex) const = 0;
  virtual void SubscribeToEvent() = 0;
};

class BetUpNotificationsPresenter final : public Core::Object, public IBetUpNotificationsPresentationModel {
 public:
  static void Describe(Core::TypeTable<BetUpNotificationsPresenter>& type);
  void Init(Bets::IBetUpModel& betUp, IBetModel& bets);

  void RegisterView(AmberValeBetUpNotificationView& registered) override { view = registered; }
  void Show() override;
  void Hide() override;
  bool SetBet(int betZoneIndex) override;
  std::int64_t GetBetForTier(int betZoneIndex) const override;
  void SubscribeToEvent() override;
  // 0 the first zone; 1, 3, 5 the others at their entry coin value; 2, 4, 6 above it.
  int GetIndexForNotification() const;

 private:
  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<IBetModel> bets;
  Core::Ref<AmberValeBetUpNotificationView> view;
  std::int64_t maxCoinValue = 0;
  std::int64_t previousBet = 0;
  bool subscribed = false;
};

class AmberValeBetUpNotificationView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeBetUpNotificationView>& type);
  void Init(IBetUpNotificationsPresentationModel& notifications, Bets::IBetUpModel& betUp, IBetModel& bets);

  void ShowNotification(int index);
  void Show();
  void Hide();

 private:
  void SetEligibleAmountText();
  void SetCharacter(int sprite);

  Core::Ref<Engine::Node> jackpotNotificationsMotivation;
  std::vector<Core::Ref<Engine::Node>> jackpotNotificationsEligible;
  std::vector<Core::Ref<Engine::Node>> headlines;
  Core::Ref<Engine::Image> characterImage;
  std::vector<Core::Own<Engine::Sprite>> characterSprites;
  Core::Ref<Engine::Label> prizetext;
  Core::Ref<Engine::HorizontalLayout> respinsBetHeaderLayout;
  Core::Ref<Engine::Node> betUpNotificationsAnimator;
  Core::Ref<IBetUpNotificationsPresentationModel> notifications;
  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<IBetModel> bets;
  std::int64_t previousCoinValue = 0;
  // The header's spacing for a prize text of two, three and four characters.
  std::vector<float> spaceConfig = {-100, -90, -80};
  std::vector<std::string> jackpotNotificationEligibleAmount = {"", "", ""};
  int previousIndex = 0;
  bool hasNotificationSpawned = false;
};

// The offer of the zones; it closes only through one of its buttons.
class AmberValeBetUpScreenView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeBetUpScreenView>& type);
  void Init(Bets::IBetUpModel& betUp, IBetUpNotificationsPresentationModel& notifications);

  void BetZonesInitialized(Core::Action<> onComplete);
  void Show();
  void Hide();
  void SetBet(int betZoneIndex);
  void SetBetUpScreenText();

 private:
  Core::Ref<Engine::Node> option;
  Core::Ref<Engine::Node> animator;
  std::vector<Core::Ref<Engine::Label>> tierOneTexts;
  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<IBetUpNotificationsPresentationModel> notifications;
  Core::Action<> onComplete;
  bool closing = false;
};

}  // namespace Qor::Slots::AmberVale
