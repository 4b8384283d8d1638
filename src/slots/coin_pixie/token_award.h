#pragma once

#include <cstdint>
#include <vector>

#include "core/signal_bus.h"
#include "slots/audio/audio_sources.h"
#include "slots/bets/bet_model.h"
#include "slots/coin_pixie/analytics.h"
#include "slots/coin_pixie/award_model.h"
#include "slots/coin_pixie/config_model.h"
#include "slots/keypad/executors.h"
#include "slots/providers/providers.h"
#include "slots/sequences/event_task.h"

// Presents the amounts of a token award one after another.
namespace Qor::Slots::Features::CoinPixie {

// One reveal. That of a fake-out is empty.
struct TokenData {
  WinType winType = WinType::eNone;
  std::int64_t winAmout = 0;
  bool isFakeOut = false;

  bool operator==(const TokenData&) const = default;
};

struct CoinPixieAwardTokenSignal {
  std::vector<std::int64_t> TokenAward;
};

class ICoinPixieTokenAwardView {
 public:
  virtual ~ICoinPixieTokenAwardView() = default;

  // Drops the listeners of the last award.
  virtual void ShowAwardToken() = 0;
  virtual void Hide() = 0;
  virtual bool IsEnable() const = 0;
  virtual void ExecuteCoinPixieTokenAwardEntrySequence() = 0;
  virtual void ExecuteCoinPixieTokenAwardFakeOutSequence() = 0;
  virtual void ExecuteCoinPixieTokenAwardBigWinSequence() = 0;
  virtual void ExecuteCoinPixieTokenAwardMediumWinSequence() = 0;
  virtual void ExecuteCoinPixieTokenAwardSmallWinOneSequence() = 0;
  virtual void ExecuteCoinPixieTokenAwardSmallWinTwoSequence() = 0;
  virtual void ExecuteCoinPixieTokenAwardExitSequence() = 0;
  virtual void SetTokenAwardAnimTextValue(std::int64_t value) = 0;
  // Reaches the meter when the next reveal is over.
  virtual void SetTokenAwardMeterTextValue(std::int64_t value) = 0;

  void AddEventHandler(const Core::Action<>& handler) { CurrentViewSequenceComplete.Add(handler); }
  void RemoveEventHandler(const Core::Action<>& handler) { CurrentViewSequenceComplete.Remove(handler); }

 protected:
  Core::Event<> CurrentViewSequenceComplete;
};

// It holds one callback, which each operation replaces. What cannot be shown is called back at once.
class ICoinPixieTokenAwardPresenter {
 public:
  virtual ~ICoinPixieTokenAwardPresenter() = default;

  virtual void RegisterView(ICoinPixieTokenAwardView& view) = 0;
  virtual void EnableCoinPixieTokenAwardView(Core::Action<> onEnableCallBack) = 0;
  virtual void ShowAward(const TokenData& data, Core::Action<> onCompleteCallback) = 0;
  virtual void ShowExit(Core::Action<> onExitCallback) = 0;
  // Starts nothing.
  virtual void ShowSlamCPXMeter(Core::Action<> onCompleteCallback) = 0;
  virtual void ResetAnimator() = 0;
};

class CoinPixieTokenAwardPresenter final : public Core::Object, public ICoinPixieTokenAwardPresenter {
 public:
  void RegisterView(ICoinPixieTokenAwardView& awardView) override { view = awardView; }
  void EnableCoinPixieTokenAwardView(Core::Action<> onEnableCallBack) override;
  void ShowAward(const TokenData& data, Core::Action<> onCompleteCallback) override;
  void ShowExit(Core::Action<> onExitCallback) override;
  void ShowSlamCPXMeter(Core::Action<> onCompleteCallback) override {
    onAnimCompleteCallback = std::move(onCompleteCallback);
  }
  void ResetAnimator() override;

 private:
  void OnSequenceComplete() { onAnimCompleteCallback.Take()(); }

  Core::Ref<ICoinPixieTokenAwardView> view;
  Core::Action<> onAnimCompleteCallback;
};

// Answers CoinPixieAwardTokenSignal with the whole presentation.
class CoinPixieTokenAwardController final : public Core::Object {
 public:
  CoinPixieTokenAwardController(ICoinPixieTokenAwardPresenter& presenter, Core::SignalBus& bus,
                                IBetModel& betModel, ICoinPixieConfigModel& configModel,
                                ICoinPixieAnalyticsService& analyticService, IWinDataProvider& winData);

  Core::Event<> OnTokenAwardComplete;

 private:
  void OnAward(const CoinPixieAwardTokenSignal& signal);
  WinType KindOf(std::int64_t amount) const;
  void MaybeInsertFakeOut();
  // The intro is over: the first reveal.
  void OnEnableCallBack() { OnCompleteCallback(); }
  // A reveal is over: the next, or the exit after the last.
  void OnCompleteCallback();
  void OnExitCallback();

  ICoinPixieTokenAwardPresenter& presenter;
  IBetModel& betModel;
  ICoinPixieConfigModel& configModel;
  ICoinPixieAnalyticsService& analyticService;
  IWinDataProvider& winData;
  std::vector<TokenData> reveals;
  std::size_t nextReveal = 0;
};

// Holds the flow, with the music paused, while the current spin's token award is presented.
class CoinPixieAwardTokenTask final : public Sequences::EventTask {
 public:
  CoinPixieAwardTokenTask(Core::SignalBus& bus, Keypad::IFreeSpinsKeypadExecutor* keypad,
                          CoinPixieTokenAwardController& controller, ICoinPixieAwardModel& awardModel,
                          Keypad::IWinBoxExecutor* winBox, Audio::IAudioSources& audioSources)
      : bus(bus),
        keypad(keypad),
        controller(controller),
        awardModel(awardModel),
        winBox(winBox),
        audioSources(audioSources) {}

  void Complete() override;

 private:
  void Wait() override;

  Core::SignalBus& bus;
  Keypad::IFreeSpinsKeypadExecutor* keypad;
  CoinPixieTokenAwardController& controller;
  ICoinPixieAwardModel& awardModel;
  Keypad::IWinBoxExecutor* winBox;
  Audio::IAudioSources& audioSources;
};

}  // namespace Qor::Slots::Features::CoinPixie
