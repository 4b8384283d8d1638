// Pinecrest-2's jackpot HUD: four rolling tickers, which count up only for the jackpots that the bet's zone
// qualifies for, and show the others at their value at the lowest qualifying bet.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/timer.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/pinecrest_2/jackpot_model.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Pinecrest2 {

// A label whose last digits roll up one token a step.
class RollUpTextView final : public Engine::Component {
 public:
  // Describe is the static hook through which a component names itself, its fields and its
  // injected calls to the type table.
  static void Describe(Core::TypeTable<RollUpTextView>& type);
  void OnStart() override;
  void OnUpdate() override;

  void SetTickerValues(std::int64_t toValue);
  void SetBaseValue(std::int64_t baseValue);
  void SetCurrentValue(std::int64_t currentValue);
  void ResetTicker();
  void BackToIdle();
  // The seed part and the pot part are stored apart and only added here: a base of 5000 with a
  // current value of 120 shows 5120.
  std::int64_t ShownValue() const { return _baseValue + _currentValue; }

  float _threshold = 30;
  Core::Ref<Engine::Node> _dynamicText;
  Core::Ref<Engine::Label> _staticTextField;
  Core::Ref<Engine::Label> _static2TextField;
  Core::Ref<Engine::Label> _dynamicTextField;
  bool isIncrementing = false;
  bool _shouldTick = true;

 private:
  void ShowDefaultText(std::int64_t value);
  void CancelRoll();
  void RepositionMovingLabel();
  void Step();
  void SetTexts(std::int64_t value);

  std::int64_t _prevValue = 0;
  std::int64_t _currentValue = 0;
  std::int64_t _toValue = 0;
  std::int64_t _baseValue = 0;
  float restingY = 0;
  Core::Scope later{this};
};

// One number for each of the client's tiers, all 0 unless they are set.
struct JackpotQualifiedStatus {
  std::int32_t minor = 0, major = 0, maxi = 0, super = 0;
  std::string ToJson() const;
};

class PNJackpotPresenter final : public Engine::Component {
 public:
  static constexpr std::int32_t BET_TIER_ZERO_INDEX = 0;
  static constexpr std::int32_t BET_TIER_ONE_INDEX = 1;
  static constexpr std::int32_t BET_TIER_TWO_INDEX = 2;
  static constexpr std::int32_t BET_TIER_THREE_INDEX = 3;

  static void Describe(Core::TypeTable<PNJackpotPresenter>& type);
  // Takes references but keeps them as pointers, because the component is built before its models
  // are handed in.
  void Init(Bets::IBetUpModel& betUpModel, PinemoreJackpotModel& jackpotModel);
  void OnEnable() override;

  void InitPot();
  // PinemoreWinCleanUpTask calls this at the feature's end, after the magic scatter's own
  // clean-up.
  void BackToIdle();
  // "MINI", "MINOR", "MAJOR" or "GRAND"; any other id does nothing.
  void ResetTicker(const std::string& id);
  void ForceDisableJackpots(std::int32_t fromIndex);
  // Pinecrest2UpdateJackpotStatusTask passes this text on to the app.
  std::string GetJackpotQualifiedStatus() const;
  // Besides bet changes, the board's OnFeatureCompleted also calls this with the current zone.
  void OnBetZoneUpdated(std::int32_t zoneIndex);

  Core::Ref<RollUpTextView> _minorTicker;
  Core::Ref<RollUpTextView> _majorTicker;
  Core::Ref<RollUpTextView> _maxiTicker;
  Core::Ref<RollUpTextView> _superTicker;
  std::vector<Core::Ref<Engine::Animator>> jackpotHUDAnimators;
  std::string _idleTrigger = "TriggerIdle";
  std::string _disableTrigger = "TriggerDisable";
  // One flag a ticker; all four start as qualified.
  std::array<bool, 4> _jackpotStatus = {true, true, true, true};

 private:
  void OnInitialised();
  void OnPotUpdated();
  void OnBaseUpdated();
  std::array<RollUpTextView*, 4> Tickers() const;
  // Maxi and Super both follow Maxi's flag.
  bool Qualified(PNJackpotTier tier) const;
  void EnableBelowDisableFrom(std::int32_t index);
  void Trigger(std::size_t tier, const std::string& trigger, bool reset = false);
  void UpdateCounting();

  // Both pointers are null until Init has run.
  Bets::IBetUpModel* betUp = nullptr;
  PinemoreJackpotModel* jackpots = nullptr;
};

// Lets a sequence fill the tickers. It completes within the same call, so the sequence does not
// wait for any rolling.
class PVSetJackpotValuesTask final : public Sequences::AbstractTask {
 public:
  explicit PVSetJackpotValuesTask(PNJackpotPresenter& presenter) : presenter(presenter) {}
  void Execute() override {
    presenter.InitPot();
    Complete();
  }

 private:
  // Held by reference, so the presenter must outlive the task.
  PNJackpotPresenter& presenter;
};

void RegisterJackpotHud(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Pinecrest2
