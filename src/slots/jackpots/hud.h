/*
 * Declares the display side of the fixed jackpots: a text component for a base value plus a pot, a
 * presenter that keeps four of them beside the models it needs, and two sequence tasks that drive
 * the presenter. Init hands the presenter its models and has to run before any call that uses
 * them. One task brings the jackpot status up to date and then subscribes the presenter to events.
 * The other asks the presenter to show the final ticker values.
 */
#pragma once

#include "engine/animation/animator.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/autoplay/autoplay.h"
#include "slots/common_features/game_state.h"
#include "slots/jackpots/jackpot_model.h"
#include "slots/reels/reel_tasks.h"

namespace Qor::Slots::CommonModules::Jackpot {

// The whole number counts up in one go, or climbs by 1 with its last digits rolling.
CORE_ENUM(RollUpType, Instant, Ticker);

// Shows a base value plus a pot.
class JackpotRollUpTextView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<JackpotRollUpTextView>& type);

  void SetTickerValues(std::int64_t growth);
  void ShowFinalTickerValue();
  void SetBaseValue(std::int64_t value);
  void SetCurrentValue(std::int64_t value);
  void ResetTicker(std::int64_t shown);
  void Reset();
  void SetDefaultText(std::int64_t value);
  void SetTexts(std::int64_t value);

  bool shouldTick = true;

 private:
  void OnUpdate() override;
  void Increment();
  void OnTextIncrementComplete();

  Core::Ref<Engine::Label> staticText;
  Core::Ref<Engine::Node> dynamicTextGO;
  Core::Ref<Engine::Label> dynamicText;
  float rollUpDuration = 0.5f;
  RollUpType rollUpType = RollUpType::Instant;
  std::int64_t currentValue = 0;
  std::int64_t toValue = 0;
  std::int64_t baseValue = 0;
  std::int64_t prevValue = 0;
  std::int64_t shownValue = 0;
  bool isIncrementing = false;
};

// The fixed jackpots above the reels, switched on and off by the bet zone. Index 0 is the Mini.
class JackpotPresenter : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<JackpotPresenter>& type);
  // Of these arguments, spinData and config have no member to keep them, so whatever later calls
  // need from them must be copied or captured here.
  void Init(Bets::IBetUpModel& betUpModel, IJackpotModel& jackpotModel, IAutoSpinModel& autoSpinModel,
            ISpinDataProvider& spinData, IBetModel& betModel, SlotGameStateManager& stateManager,
            Audio::IAnimationDrivenAudioPlayerController& player, const JackpotFeatureConfigVO& config);

  void SubToEvent();
  void OnBetZoneUpdated(int betZone);
  void OnBetZoneInitialized(int betZone);
  void UpdateJackpotStatus();
  void SetTickerState(bool mini, bool minor, bool major, bool grand);
  void DisableAllJackpots();
  void DisableJackpots(int fromIndex);
  void EnableAllJackpots();
  // These two make no sound.
  void ForceEnableJackpots(int index);
  void ToggleJackpotHUD(bool value, bool disableTicking);
  // Raises the bet to that zone, when the game is idle.
  void SetBetFromJackpotHUD(int betZoneIndex);
  bool IsJackpotEnabled(int jackpotIndex) const;
  void ResetJackpot(int jackpotIndex);
  void ShowFinalTickerValue();
  std::string GetJackpotQualifiedStatus() const;

 private:
  // Gives a reference and not a Ref, so the caller has no empty result to test for.
  JackpotRollUpTextView& TickerAt(int index) const;
  void SwitchForZone(int betZone);
  void PlaySound(const char* id) const;
  void OnBetUpdated();
  void OnBaseUpdated();
  void OnPotInitialised();
  // Every ticker shows its pot.
  void SetInitialJackpots();
  void SetJackpots();
  std::int64_t QualifyingBetOf(int index) const;
  void OnPotUpdated();

  Core::Ref<JackpotRollUpTextView> miniTicker;
  Core::Ref<JackpotRollUpTextView> minorTicker;
  Core::Ref<JackpotRollUpTextView> majorTicker;
  Core::Ref<JackpotRollUpTextView> grandTicker;
  Core::Ref<Engine::Canvas> jackpotHUD;
  std::vector<Core::Ref<Engine::Animator>> jackpotAnimators;

  // The Refs from here to audio stay empty until they are filled from Init, so nothing that uses
  // them may run earlier.
  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<IJackpotModel> model;
  Core::Ref<IAutoSpinModel> autoSpins;
  Core::Ref<IBetModel> bets;
  Core::Ref<SlotGameStateManager> gameState;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  int jackpotsCount = 0;
  // Holds four entries, all false at first, whatever jackpotsCount is, so the index of the Grand
  // exists even in a game without one.
  std::array<bool, 4> jackpotStatus{};
  bool isSilent = true;
  bool isSubscribed = false;
  std::int64_t previousBet = 0;
};

class SubscribeJackpotHUDToBetChangeEventTask final : public Sequences::AbstractTask {
 public:
  explicit SubscribeJackpotHUDToBetChangeEventTask(JackpotPresenter* presenter) : presenter(presenter) {}
  void Execute() override {
    if (presenter) {
      // The status is set before the subscription, so the presenter starts from the current state
      // and the events only have to bring later changes.
      presenter->UpdateJackpotStatus();
      presenter->SubToEvent();
    }
    // Stands outside the check, so a missing presenter skips the work without holding up the
    // sequence.
    Complete();
  }

 private:
  Core::Ref<JackpotPresenter> presenter;
};

// The base template takes the method as a constant, so renaming ShowFinalTickerValue or changing
// its signature has to be matched here.
struct ShowFinalTickerValuesTask final
    : Reels::Tasks::ServiceCallTask<JackpotPresenter, &JackpotPresenter::ShowFinalTickerValue> {
  using ServiceCallTask::ServiceCallTask;
};

}  // namespace Qor::Slots::CommonModules::Jackpot
