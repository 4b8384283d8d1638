// Birch Hollow's win presentation: its own win-lines looper with the hit-to-win prizes as a line of their own
// in front, the tier celebrations and keypad modes that count those prizes, the "SCATTER PAYS" messages, the
// credit of a base-game prize and the hit-to-win analytics records.
#pragma once

#include <string>
#include <vector>

#include "games/birch_hollow/meters.h"
#include "slots/autoplay/autoplay.h"
#include "slots/keypad/executors.h"
#include "slots/message_display/message_display.h"
#include "slots/win_lines/loopers.h"
#include "slots/win_lines/tasks.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/model.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Services::NetworkServices {
class IBalanceModel;
}

namespace Qor::Slots::BirchHollow {

using InformationPhase::LoopingOptions;

class BHIWinLinesAnimationLooper : public InformationPhase::IWinLinesAnimationLooper {};

// The kit's loop of win lines, each lasting as long as its tiles' highlight, sounds on the first pass only.
class BHWinLinesAnimationLooper final : public InformationPhase::WinLinesLooperBase,
                                        public BHIWinLinesAnimationLooper {
 public:
  void StartLooping(std::vector<WinLineVO> winLineVOs, const LoopingOptions& loopingOptions) override;
  void StopLooping(Core::Action<> onStopComplete) override { End(std::move(onStopComplete)); }

 private:
  void DrawLine(const WinLineVO& line, std::size_t) override {
    paylines->ShowWinline(line, options.winLineCoinFormat);
  }
};

// The line of a spin's prizes: every hit symbol off the wild reels, worth the spin's hit-to-win win.
std::optional<WinLineVO> HitToWinLine(const ISpinDataProvider& spinData,
                                      const IVisibleStoppedTilesModel& tiles);

class BHStartLoopingWinLinesAnimations final : public InformationPhase::LoopingTaskBase {
 public:
  BHStartLoopingWinLinesAnimations(bool withDarkOverlay, bool withAudio, bool shouldShowMessage,
                                   bool withIconsOnMessage, std::string messageContainerId,
                                   std::string messageFormat, Utils::CoinFormat coinFormat,
                                   bool withWaysMessageFormat, std::string waysMessageFormat,
                                   Utils::CoinFormat winLineCoinFormat, IWinDataProvider& wins,
                                   BHIWinLinesAnimationLooper& looper, ISpinDataProvider& spinData,
                                   IVisibleStoppedTilesModel& tiles)
      : LoopingTaskBase(withDarkOverlay, withAudio, shouldShowMessage, withIconsOnMessage,
                        std::move(messageContainerId), std::move(messageFormat), coinFormat,
                        withWaysMessageFormat, std::move(waysMessageFormat), winLineCoinFormat, wins),
        looper(looper),
        spinData(spinData),
        tiles(tiles) {}

  void Execute() override;

 private:
  BHIWinLinesAnimationLooper& looper;
  ISpinDataProvider& spinData;
  IVisibleStoppedTilesModel& tiles;
};

class BHStopLoopingWinLinesAnimations final : public Sequences::AbstractTask {
 public:
  explicit BHStopLoopingWinLinesAnimations(BHIWinLinesAnimationLooper& looper) : looper(looper) {}
  void Execute() override {
    looper.StopLooping({this, [this] { Complete(); }});
  }

 private:
  BHIWinLinesAnimationLooper& looper;
};

// The tier celebration of the hit-to-win win, alone or with the line wins.
class BHWinTierTaskBase : public Sequences::AbstractTask {
 public:
  BHWinTierTaskBase(bool combine, IWinTiersPresentation& presentation, WinTiersSystem::WinTiersModel& tiers,
                    IWinDataProvider& wins, IFreeSpinsModel& freeSpins, ISpinDataProvider& spinData,
                    IBetModel& bets, WinSequence::IWinSequenceModel& sequence)
      : combine(combine),
        presentation(presentation),
        tiers(tiers),
        wins(wins),
        freeSpins(freeSpins),
        spinData(spinData),
        bets(bets),
        sequence(sequence) {}

  void Execute() override;

  struct Amounts {
    WinTiers tier = WinTiers::SmallWin1;
    std::int64_t start = 0;
    std::int64_t win = 0;
  };
  Amounts Choose() const;

 private:
  bool combine;
  IWinTiersPresentation& presentation;
  WinTiersSystem::WinTiersModel& tiers;
  IWinDataProvider& wins;
  IFreeSpinsModel& freeSpins;
  ISpinDataProvider& spinData;
  IBetModel& bets;
  WinSequence::IWinSequenceModel& sequence;
};

class BirchHolowShowWInTire final : public BHWinTierTaskBase {
 public:
  BirchHolowShowWInTire(IWinTiersPresentation& presentation, WinTiersSystem::WinTiersModel& tiers,
                        IWinDataProvider& wins, IFreeSpinsModel& freeSpins, ISpinDataProvider& spinData,
                        IBetModel& bets, WinSequence::IWinSequenceModel& sequence)
      : BHWinTierTaskBase(false, presentation, tiers, wins, freeSpins, spinData, bets, sequence) {}
};

class BHShowWinTireCombineWin final : public BHWinTierTaskBase {
 public:
  BHShowWinTireCombineWin(IWinTiersPresentation& presentation, WinTiersSystem::WinTiersModel& tiers,
                          IWinDataProvider& wins, IFreeSpinsModel& freeSpins, ISpinDataProvider& spinData,
                          IBetModel& bets, WinSequence::IWinSequenceModel& sequence)
      : BHWinTierTaskBase(true, presentation, tiers, wins, freeSpins, spinData, bets, sequence) {}
};

class SetKeyPadModeBasedOnWin final : public Sequences::AbstractTask {
 public:
  SetKeyPadModeBasedOnWin(WinTiers, ISpinDataProvider& spinData, IWinDataProvider& wins, IBetModel& bets,
                          WinTiersSystem::WinTiersModel& tiers, IAutoSpinModel& autoSpins,
                          Keypad::IGlobalKeypadExecutor& keypad)
      : spinData(spinData), wins(wins), bets(bets), tiers(tiers), autoSpins(autoSpins), keypad(keypad) {}

  void Execute() override;
  std::string Mode() const;

 private:
  ISpinDataProvider& spinData;
  IWinDataProvider& wins;
  IBetModel& bets;
  WinTiersSystem::WinTiersModel& tiers;
  IAutoSpinModel& autoSpins;
  Keypad::IGlobalKeypadExecutor& keypad;
};

class BirchHollowShowTotalWin final : public Sequences::AbstractTask {
 public:
  // The first flag keeps the win box of the base game as it is; the third shows the win box alone.
  BirchHollowShowTotalWin(bool setOnlyWinBoxValue, std::string containerId, bool, bool onlyWinBox,
                          ISpinDataProvider& spinData, ISpinService& spins,
                          MessageDisplay::IMessageDisplayExecutor& messages, Keypad::IWinBoxExecutor& winBox)
      : keepWinBox(setOnlyWinBoxValue),
        containerId(std::move(containerId)),
        onlyWinBox(onlyWinBox),
        spinData(spinData),
        spins(spins),
        messages(messages),
        winBox(winBox) {}

  void Execute() override;

 private:
  bool keepWinBox;
  std::string containerId;
  bool onlyWinBox;
  ISpinDataProvider& spinData;
  ISpinService& spins;
  MessageDisplay::IMessageDisplayExecutor& messages;
  Keypad::IWinBoxExecutor& winBox;
};

class BHShowScatterWin final : public Sequences::AbstractTask {
 public:
  // The first flag shows the session's win less the lines'.
  BHShowScatterWin(bool accumulated, std::string containerId, bool, ISpinDataProvider& spinData,
                   ISpinService& spins, IWinDataProvider& wins,
                   MessageDisplay::IMessageDisplayExecutor& messages, Keypad::IWinBoxExecutor& winBox)
      : accumulated(accumulated),
        containerId(std::move(containerId)),
        spinData(spinData),
        spins(spins),
        wins(wins),
        messages(messages),
        winBox(winBox) {}

  void Execute() override;

 private:
  bool accumulated;
  std::string containerId;
  ISpinDataProvider& spinData;
  ISpinService& spins;
  IWinDataProvider& wins;
  MessageDisplay::IMessageDisplayExecutor& messages;
  Keypad::IWinBoxExecutor& winBox;
};

class BHSHowTotalWInForEnteringFS final : public Sequences::AbstractTask {
 public:
  BHSHowTotalWInForEnteringFS(std::string containerId, ISpinDataProvider& spinData,
                              MessageDisplay::IMessageDisplayExecutor& messages,
                              Keypad::IWinBoxExecutor& winBox)
      : containerId(std::move(containerId)), spinData(spinData), messages(messages), winBox(winBox) {}

  void Execute() override;

 private:
  std::string containerId;
  ISpinDataProvider& spinData;
  MessageDisplay::IMessageDisplayExecutor& messages;
  Keypad::IWinBoxExecutor& winBox;
};

// A base-game prize is paid beside the spin's win, which the kit credits: this credits the prize.
class BHUpdateWInTokenTask final : public Sequences::AbstractTask {
 public:
  BHUpdateWInTokenTask(ISpinDataProvider& spinData, Qor::Services::NetworkServices::IBalanceModel& balance)
      : spinData(spinData), balance(balance) {}

  void Execute() override;

 private:
  ISpinDataProvider& spinData;
  Qor::Services::NetworkServices::IBalanceModel& balance;
};

// Builds the records of a spin's prizes; nothing sends them yet.
class BHPublishHitWInAnalyticsTask final : public Sequences::AbstractTask {
 public:
  BHPublishHitWInAnalyticsTask(ISpinDataProvider& spinData, IBetModel& bets, IFreeSpinsModel& freeSpins,
                               ISpinService& spins)
      : spinData(spinData), bets(bets), freeSpins(freeSpins), spins(spins) {}

  void Execute() override;

  std::string HitValueInfo;
  std::string HitInfo;
  // Only when a spin with prizes enters free spins.
  std::string FeatureData;

 private:
  ISpinDataProvider& spinData;
  IBetModel& bets;
  IFreeSpinsModel& freeSpins;
  ISpinService& spins;
};

// A value's text as a 64-bit integer, or nothing when the key is missing.
std::optional<std::int64_t> IntValue(const Core::Value& values, std::string_view key);

}  // namespace Qor::Slots::BirchHollow
