// Four jackpots worth fixed multiples of the total bet: MINI and MINOR always, MAJOR and GRAND from a
// minimum total bet, below which their meters ask for it. The magic scatter values its jackpot coins here.
#pragma once

#include <cstdint>
#include <string>

#include "core/object.h"
#include "core/timer.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/shared/magic_scatter/magic_scatter.h"
#include "host/network_services.h"
#include "slots/bets/bet_model.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::MagicScatter {

class NTJackpotView;

class NTJackPotController final : public Engine::Component, public IJackpotAmounts {
 public:
  static void Describe(Core::TypeTable<NTJackPotController>& type);
  void Init(IBetModel& betModel);
  void OnStart() override { OnBetChanged(); }

  void OnBetChanged();
  std::int64_t GetJackPotAmount(const std::string& id) const override;
  bool isMajorJackpotActive() const { return isMajorActivated; }
  bool isGrandJackpotActive() const { return isGarndActivated; }

  Core::Ref<Engine::Label> _MiniJackpotTicker;
  Core::Ref<Engine::Label> _MinorJackpotTicker;
  Core::Ref<Engine::Label> _MajoriJackpotTicker;
  Core::Ref<Engine::Label> _GrandJackpotTicker;
  Core::Ref<Engine::Animator> MajorAnimator;
  Core::Ref<Engine::Animator> GrandAnimator;
  std::int32_t WinMultiplierMini = 10;
  std::int32_t WinMultiplierMinor = 25;
  std::int32_t WinMultiplierMajor = 100;
  std::int32_t WinMultiplierGrand = 500;
  std::int64_t MinimumBetForMajor = 0;
  std::int64_t MinimumBetForGrand = 0;
  bool doActivatePopUp = true;
  Core::Ref<Engine::Node> ActivateScareen;
  float DeactivationTime = 0.3f;

 private:
  // Shows the screen once a jackpot becomes eligible, unless it is up already.
  void ShowActivationScreen();
  std::int64_t Eligible(std::int32_t multiplier, std::int64_t minimum, Engine::Label* meter,
                        Engine::Animator* animator, bool& activated);

  Core::Ref<IBetModel> bets;
  bool isMsgActivated = false;
  bool isMajorActivated = false;
  bool isGarndActivated = false;
  std::int64_t CurrentMiniJackpotAmount = 0;
  std::int64_t CurrentMinorJackpotAmount = 0;
  std::int64_t CurrentMajorJackpotAmount = 0;
  std::int64_t CurrentGrandJackpotAmount = 0;
  Core::Scope later{this};
};

// A ticker of the jackpot meters that the scene may carry; it has no behaviour of its own.
class NTLocalJackPotTicker final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NTLocalJackPotTicker>& type) { type.Base<Component>(); }
};

class INTJackpotExtraPresenter {
 public:
  virtual ~INTJackpotExtraPresenter() = default;
  virtual void ShowJackpotPopUP() = 0;
};

class NTJackpotExtraPresenter final : public Core::Object, public INTJackpotExtraPresenter {
 public:
  void ShowJackpotPopUP() override;

  Core::Ref<NTJackpotView> View;
};

// The popup that offers to raise the bet to the MAJOR's or the GRAND's.
class NTJackpotView final : public Engine::Component {
 public:
  static constexpr std::int32_t button_10m = 0;
  static constexpr std::int32_t button_5m = 1;

  static void Describe(Core::TypeTable<NTJackpotView>& type);
  void Init(IBetModel& betModel, NTJackpotExtraPresenter& presenter,
            Qor::Services::NetworkServices::IBalanceModel& balance);
  void OnStart() override;

  void ShowJackPotPopUp();
  void OnBetSelected(std::int32_t buttonId);
  void closeButtonClicked();
  // Whether taking this target would change the bet: the bet is below it and the balance above it.
  bool RaisesBetTo(std::int64_t target) const;
  // Each jackpot's figure: what it pays at its minimum bet, or at the player's bet once that is higher, so
  // that a bet already playing for it reads as its meter does.
  void FillAmounts();

  Core::Ref<Engine::Node> JackPotPopUpObject;
  Core::Ref<NTJackPotController> controller;
  Core::Ref<Engine::Label> garndText;
  Core::Ref<Engine::Label> majorText;
  // The buttons of the two bets; each shows only while taking it would change the bet.
  Core::Ref<Engine::Node> majorButton;
  Core::Ref<Engine::Node> grandButton;
  // Shown in their place when the bet already plays for both.
  Core::Ref<Engine::Node> playingBothNote;
  std::int64_t MajorBet = 5'000'000;
  std::int64_t GrandBet = 10'000'000;

 private:
  Core::Ref<IBetModel> bets;
  Core::Ref<Qor::Services::NetworkServices::IBalanceModel> balance;
};

class NTJackpotSHowPopTask final : public Sequences::AbstractTask {
 public:
  explicit NTJackpotSHowPopTask(INTJackpotExtraPresenter& presenter) : presenter(presenter) {}
  void Execute() override {
    presenter.ShowJackpotPopUP();
    Complete();
  }

 private:
  INTJackpotExtraPresenter& presenter;
};

}  // namespace Qor::Slots::MagicScatter
