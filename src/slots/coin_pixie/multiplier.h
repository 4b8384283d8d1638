/*
 * Declares the view of the multiplier, the presenter in front of it and the task that multiplies
 * the shown win. Commands go from the task through the presenter to the view, and the view's
 * events come back the same way.
 */
#pragma once

#include "core/signal_bus.h"
#include "slots/audio/audio_sources.h"
#include "slots/coin_pixie/award_model.h"
#include "slots/coin_pixie/multiplier_presenter.h"
#include "slots/keypad/executors.h"
#include "slots/providers/providers.h"
#include "slots/sequences/event_task.h"

// Presents a multiplier award. The task that stops the reels runs its entry and exit.
namespace Qor::Slots::Features::CoinPixie {

// Each Execute method starts a sequence; the matching event tells when it is over, and the slam
// also has one for its start.
class ICoinPixieTokenMultipierView {
 public:
  virtual ~ICoinPixieTokenMultipierView() = default;

  virtual void Hide() = 0;
  // Comes before the sequences: it opens the view and connects its events.
  virtual void ShowAwardMultipier(int multiplierValue) = 0;
  virtual void ExecuteCoinPixieMultiplierEntrySequence() = 0;
  virtual void ExecuteCoinPixieExitSequence() = 0;
  virtual void ExecuteMultiplierSlamSequence() = 0;

  Core::Event<> ExitViewSequenceComplete;
  Core::Event<> SlamViewSequenceComplete;
  Core::Event<> EntryViewSequenceComplete;
  Core::Event<> SlamViewSequenceOnEnter;
};

// Without a view, each sequence is over at once.
class CoinPixieTokenMultiplierPresenter final : public Core::Object,
                                                public ICoinPixieTokenMultiplierPresenter {
 public:
  explicit CoinPixieTokenMultiplierPresenter(Core::SignalBus& bus);

  void RegisterView(ICoinPixieTokenMultipierView& multiplierView) override;
  void CoinPixieMultiplierEventHandler(const CoinPixieAwardMultipierSignal& signal) override;
  void ExecuteCoinPixieMultiplierEntrySequence() override;
  void ExecuteCoinPixieExitSequence() override;
  void ExecuteMultiplierSlamSequence() override;

 private:
  // Empty until RegisterView, hence the test before each use.
  Core::Ref<ICoinPixieTokenMultipierView> view;
};

// Slams the factor into the win box, if the spin has one.
class UpdateMultiplierWinAmountTask final : public Sequences::EventTask {
 public:
  UpdateMultiplierWinAmountTask(ICoinPixieAwardModel& awardModel,
                                ICoinPixieTokenMultiplierPresenter& presenter,
                                Keypad::IWinBoxExecutor* winBox, IWinDataProvider& winData,
                                Audio::IAudioSources& audioSources)
      : awardModel(awardModel),
        presenter(presenter),
        winBox(winBox),
        winData(winData),
        audioSources(audioSources) {}

 private:
  void Wait() override;
  // Runs at the impact, while the task is still waiting for the end.
  void OnSlam();

  ICoinPixieAwardModel& awardModel;
  ICoinPixieTokenMultiplierPresenter& presenter;
  // May be null; the slam then plays without changing a win amount.
  Keypad::IWinBoxExecutor* winBox;
  IWinDataProvider& winData;
  Audio::IAudioSources& audioSources;
};

}  // namespace Qor::Slots::Features::CoinPixie
