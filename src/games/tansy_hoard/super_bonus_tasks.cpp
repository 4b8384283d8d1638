// The tasks of the super bonus: the picker board shown, timed, revealed and paid, and the free games' pop-ups
// and reels.
#include "core/type_registry.h"
#include "games/tansy_hoard/features.h"
#include "games/tansy_hoard/picker.h"
#include "games/tansy_hoard/register.h"
#include "games/tansy_hoard/scarabs.h"
#include "games/tansy_hoard/tasks.h"
#include "host/game_events.h"
#include "slots/animation/executors.h"
#include "slots/keypad/executors.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::TansyHoard {
namespace {

using namespace TNHConstants;
using Sequences::AbstractCondition;
using Sequences::AbstractTask;

// Turns the super bonus entry of the current spin into sequence steps: conditions that ask whether
// a picker game was won, and tasks that show the board, put the won amount in the win box and
// publish the jackpot status. Amounts come through SuperBonusWon, which yields 0 for a spin
// without a picker win. Showing or hiding the board completes on the presenter's callback, while
// the other tasks defined here complete inside Execute. The registration at the end also builds
// plain picker, pop-up and free-game steps from the templates in tasks.h.
class TNHIsPickerFeatureInCurrentSpin final : public AbstractCondition {
 public:
  explicit TNHIsPickerFeatureInCurrentSpin(ISpinDataProvider& spins) : spins(spins) {}
  bool isMet() override {
    const Core::Value superBonus = SpinValue(spins, DATA_SUPER_BONUS_KEY);
    // IsMap comes first so that Contains is asked only of a map. The key's presence decides, not
    // its amount: a picker game that won 0 still meets the condition.
    return superBonus.IsMap() && superBonus.Contains(PICKER_DATA_WON_KEY);
  }

 private:
  ISpinDataProvider& spins;
};

// Needs its own class because ShowHidePickerFeature takes a callback besides the flag, a shape
// that neither CallWithTask nor CallbackTask covers.
class TNHActivateDeactivatePickerTask final : public AbstractTask {
 public:
  TNHActivateDeactivatePickerTask(bool show, ITNHPickerPresenter& picker) : show(show), picker(picker) {}
  void Execute() override {
    picker.ShowHidePickerFeature(show, {this, [this] { Complete(); }});
  }

 private:
  bool show;
  ITNHPickerPresenter& picker;
};

// The won key gates every read, whatever key is asked for: an entry with a value of 500 but no won
// amount gives 0, and with both present the value key gives 500.
std::int64_t SuperBonusWon(const ISpinDataProvider& spins, const char* key) {
  const Core::Value superBonus = SpinValue(spins, DATA_SUPER_BONUS_KEY);
  if (!superBonus.IsMap() || !superBonus.Contains(PICKER_DATA_WON_KEY) || !superBonus[key].HasValue())
    return 0;
  return ParseInt64(superBonus[key]);
}

class TNHShowPickerWinTotal final : public AbstractTask {
 public:
  // The unnamed flags keep the constructor in line with the four parameters that Message
  // registers.
  TNHShowPickerWinTotal(bool, std::string containerId, bool, bool, ISpinDataProvider& spins,
                        Animation::AnimatedViews::IAnimatedViewsExecutor& views,
                        ITNHWinLinesAnimationLooper& looper, Keypad::IWinBoxExecutor& winBox)
      : containerId(std::move(containerId)), spins(spins), views(views), looper(looper), winBox(winBox) {}
  void Execute() override {
    const std::int64_t won = SuperBonusWon(spins, PICKER_DATA_WON_KEY);
    if (!containerId.empty()) views.SetBool(containerId, "Show", false);
    // The empty callback means that the task does not wait for the loop to end before it shows the
    // amount.
    looper.StopLooping({});
    winBox.ShowWinAmount(won);
    Complete();
  }

 private:
  std::string containerId;
  ISpinDataProvider& spins;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
  ITNHWinLinesAnimationLooper& looper;
  Keypad::IWinBoxExecutor& winBox;
};

class TNHPickerFeatureStatusUpdateSignalTask final : public AbstractTask {
 public:
  TNHPickerFeatureStatusUpdateSignalTask(ISpinDataProvider& spins, IBetUpModel& betUp,
                                         const Modules::Games::PublishPersonalJackpotStatusSignal* publish)
      : spins(spins), betUp(betUp), publish(publish) {}
  void Execute() override {
    const std::vector<Bets::BetUpZoneConfig>& zones = betUp.BetUpZones();
    // The second zone's base bet times its first multiplier: a base bet of 50 with multipliers 2
    // and 5 gives 100. The checks guard zones[1] and front(), so fewer than two zones or no
    // multipliers give 0.
    const std::int64_t qualifying =
        zones.size() >= 2 && !zones[1].BetMultipliers.empty()
            ? Core::SaturatingMultiply(zones[1].BaseBet, zones[1].BetMultipliers.front())
            : 0;
    // The signal is optional; without it the task still completes and the sequence goes on.
    if (publish != nullptr) {
      (*publish)(0, "0", "", SuperBonusWon(spins, PICKER_DATA_WON_KEY),
                 std::to_string(SuperBonusWon(spins, PICKER_DATA_VALUE_KEY)), "", std::to_string(qualifying));
    }
    Complete();
  }

 private:
  ISpinDataProvider& spins;
  IBetUpModel& betUp;
  const Modules::Games::PublishPersonalJackpotStatusSignal* publish;
};

class TNHAdjustSoundLevelTask final : public AbstractTask {
 public:
  TNHAdjustSoundLevelTask(float volume, Audio::IAnimationDrivenAudioPlayerController& audio)
      : volume(volume), audio(audio) {}
  void Execute() override {
    audio.ChangeMusicVolume(volume);
    Complete();
  }

 private:
  float volume;
  Audio::IAnimationDrivenAudioPlayerController& audio;
};

// Delegates to the picker condition, so both registered names give the same answer for a spin.
class TNHHasTansyTroveOnCurrentSpinCondition final : public AbstractCondition {
 public:
  explicit TNHHasTansyTroveOnCurrentSpinCondition(ISpinDataProvider& spins) : spins(spins) {}
  bool isMet() override { return TNHIsPickerFeatureInCurrentSpin(spins).isMet(); }

 private:
  ISpinDataProvider& spins;
};

}  // namespace

// Each string is the name a step is registered under, independent of its C++ name, so renaming a
// class does not change it.
void RegisterSuperBonusTasks(Core::TypeRegistry& registry) {
  Show<CallWithTask<TNHPopUpPresenter, &TNHPopUpPresenter::ShowWin>>(registry, "TNHSHowWinPopUpTask");
  Show<CallWithTask<TNHPopUpPresenter, &TNHPopUpPresenter::ShowFreeSpin>>(registry,
                                                                          "TNHShowFreeSpinPopUpTask");
  RFKTask<CallTask<ITNHFreeGameModel, &ITNHFreeGameModel::RegisterFreeGameReels>>(registry,
                                                                                  "InitFreeGameTask");
  RFKTask<CallTask<ITNHFreeGameModel, &ITNHFreeGameModel::UnRegisterFreeGameReels>>(registry,
                                                                                    "FSInitBaseGameTask");
  Show<CallWithTask<ITNHFreeSpinButtonPresenter, &ITNHFreeSpinButtonPresenter::ShowHideFSButton>>(
      registry, "TNHActivateOrDeactivateFSButtonTask");

  RFKCondition<TNHIsPickerFeatureInCurrentSpin>(registry, "TNHIsPickerFeatureInCurrentSpin");
  using Picker = ITNHPickerPresenter;
  RFKTask<CallTask<Picker, &Picker::PopulatePickerData>>(registry, "TNHPopulatePickerDataTask");
  Show<CallWithTask<Picker, &Picker::ShowPickerFeaturePopUP>>(registry, "TNHActivatePickerFeaturePopUPTask");
  Show<TNHActivateDeactivatePickerTask>(registry, "TNHActivateDeactivatePickerTask");
  RFKTask<CallTask<Picker, &Picker::StartTimerFromTask>>(registry, "TNHStartTimerTask");
  RFKTask<CallTask<Picker, &Picker::RevealAllPicker>>(registry, "TNHRevealAllPickerTask");
  // A CallbackTask, so the step lasts until the picker calls back. The timer and reveal steps
  // above complete as soon as their call returns.
  RFKTask<CallbackTask<Picker, &Picker::StartCollection>>(registry, "TNHStartPickerCollection");
  Show<CallWithTask<Picker, &Picker::ShowPickerFeatureWinPopUP>>(registry,
                                                                 "TNHActivatePickerWinFeaturePopUPTask");
  Message<TNHShowPickerWinTotal>(registry, "TNHShowPickerWinTotal");
  RFKTask<TNHPickerFeatureStatusUpdateSignalTask>(registry, "TNHPickerFeatureStatusUpdateSignalTask");
  RFKTask<TNHAdjustSoundLevelTask>(registry, "TNHAdjustSoundLevelTask", {RFKParameter<float>("volumeLevel")})
      .Description = "Stop playing audio clip";
  RFKCondition<TNHHasTansyTroveOnCurrentSpinCondition>(registry, "TNHHasTansyTroveOnCurrentSpinCondition");
}

}  // namespace Qor::Slots::TansyHoard
