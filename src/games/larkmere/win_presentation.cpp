// The waits of the win presentation that end or clear it when the player moves on: a spin, the chest
// picker, or a change of bet.
#include "core/type_registry.h"
#include "games/larkmere/models.h"
#include "games/larkmere/register_parts.h"
#include "slots/animation/executors.h"
#include "slots/bets/bet_model.h"
#include "slots/keypad/executors.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/spin/signals.h"
#include "slots/win_presentation/win_lines_looper.h"

namespace Qor::Slots::Larkmere {
namespace {

using InformationPhase::IWinLinesAnimationLooper;

// Ends on the picker's opening or a spin request, whichever comes first. A change of bet clears the win on
// show, once, and the wait goes on.
class LMWaitForPickerOrSpinActionTask final : public Sequences::EventTask {
 public:
  LMWaitForPickerOrSpinActionTask(bool clearOnBetChanged, bool clearToaster, ILMPickerModel& picker,
                                  SpinRequestedSignal& spinRequested, IBetModel& bets,
                                  Keypad::IWinBoxExecutor& winBox, IWinLinesAnimationLooper& looper,
                                  Animation::AnimatedViews::IAnimatedViewsExecutor* views)
      : clearOnBetChanged(clearOnBetChanged),
        clearToaster(clearToaster),
        picker(picker),
        spinRequested(spinRequested),
        bets(bets),
        winBox(winBox),
        looper(looper),
        views(views) {}

 private:
  void Wait() override {
    picker.OnPickerOpened.Add(&waiting, [this] { Finish(); });
    spinRequested.Event.Add(&waiting, [this] { Finish(); });
    if (clearOnBetChanged) bets.Updated.Add(&betChange, [this] { OnBetChanged(); });
  }

  void Finish() {
    waiting.Clear();
    betChange.Clear();
    Complete();
  }

  // The subscription ends before it acts, since a change of zone raises the bet's update inside another.
  void OnBetChanged() {
    betChange.Clear();
    winBox.ClearWinAmount();
    looper.StopLooping({});
    if (clearToaster && views) views->SetBool("Toaster", "Show", false);
  }

  bool clearOnBetChanged;
  bool clearToaster;
  ILMPickerModel& picker;
  SpinRequestedSignal& spinRequested;
  IBetModel& bets;
  Keypad::IWinBoxExecutor& winBox;
  IWinLinesAnimationLooper& looper;
  Animation::AnimatedViews::IAnimatedViewsExecutor* views;
  Core::Scope waiting{this};
  Core::Scope betChange{this};
};

}  // namespace

void RegisterWinPresentation(Core::TypeRegistry& registry) {
  RFKTask<LMWaitForPickerOrSpinActionTask>(
      registry, "LMWaitForPickerOrSpinActionTask",
      {RFKParameter<bool>("Clear on bet changed"), RFKParameter<bool>("Clear toaster")});
}

}  // namespace Qor::Slots::Larkmere
