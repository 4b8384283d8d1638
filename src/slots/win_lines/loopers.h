#pragma once

#include <memory>
#include <optional>

#include "slots/anticipation/anticipation.h"
#include "slots/audio/tile_audio.h"
#include "slots/coin_pixie/award_model.h"
#include "slots/keypad/executors.h"
#include "slots/message_display/message_display.h"
#include "slots/providers/providers.h"
#include "slots/win_lines/highlights.h"
#include "slots/win_presentation/win_lines_looper.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::InformationPhase {

// A line of a symbol that the game anticipates. Without that configuration there are none.
bool IsBonusLine(const WinLineVO& line, const GameFeatures::Anticipation::AnticipationConfigVO* anticipation);

class IWinLinesAnimationLooperNotifier {
 public:
  virtual ~IWinLinesAnimationLooperNotifier() = default;

  Core::Event<WinLineVO> WinlineShown;
  Core::Event<> WinlinesCompleted;
};

// The loop itself: each line lasts as long as the highlight of its tiles, and sounds on the first pass only.
class WinLinesLooperBase : public Core::Object, public IWinLinesAnimationLooperNotifier {
 public:
  static void Describe(Core::TypeTable<WinLinesLooperBase>& type);
  void Init(Core::Container& container);

 protected:
  struct Entry {
    WinLineVO line;
    TileAnimation animation = TileAnimation::WIN;
    std::string messageFormat;
    std::string messageContainerId;
  };

  void Begin(std::vector<Entry> lines, const LoopingOptions& loopingOptions);
  void End(Core::Action<> onStopped);
  bool IsLooping() const { return static_cast<bool>(entries); }
  virtual void DrawLine(const WinLineVO& line, std::size_t position) = 0;

  // The hooks where titles differ. Each line's tiles have started their highlight when AnimateLine runs.
  virtual void AnimateLine(const WinLineVO& line) {}
  virtual void PlaySound(const WinLineVO& line, bool firstPass);
  virtual void ShowMessage(const Entry& entry);
  virtual std::int64_t WaysOf(const WinLineVO& line) const { return line.CalculatedWays(); }
  // Runs once the loop has ended, before the stop's callback.
  virtual void OnStopped() {}

  LoopingOptions options;
  Core::Ref<IPaylinesHighlightPresenter> paylines;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<Audio::IAudioSources> sources;
  Core::Ref<Audio::ITileAudioProvider> tileAudio;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<MessageDisplay::IMessageDisplayExecutor> messages;
  // A stop waits until every line has been shown once, and always for the end of the line on show: it takes
  // effect at a change of line.
  bool stopAfterFirstPass = false;

 private:
  void ShowNextLine();
  void OnHighlightCompleted();
  void Finish();
  void ClearMessages();

  Core::Ref<ITileHighlightPresenter> highlight;
  Core::Ref<WinPresentation::Features::WinLines::IWinMessagePresenter> winMessage;
  Core::Ref<IWinTiersPresentation> tiers;
  // None when not looping.
  std::shared_ptr<const std::vector<Entry>> entries;
  std::size_t shownCount = 0;
  TileHighlightConfigVO highlightRequest;
  const Core::Action<> highlightCompleted{this, &WinLinesLooperBase::OnHighlightCompleted};
  bool startingHighlight = false;
  bool stopRequested = false;
  Core::Action<> onStopComplete;
  Core::Scope delay{this};
};

class WinLinesAnimationLooper : public WinLinesLooperBase, public IWinLinesAnimationLooper {
 public:
  explicit WinLinesAnimationLooper(Features::CoinPixie::ICoinPixieAwardModel* award) : award(award) {}

  void StartLooping(std::vector<WinLineVO> winLineVOs, const LoopingOptions& loopingOptions) override;
  void StopLooping(Core::Action<> onStopped) override { End(std::move(onStopped)); }

 private:
  void DrawLine(const WinLineVO& line, std::size_t) override {
    paylines->ShowWinline(line, options.winLineCoinFormat);
  }

  Features::CoinPixie::ICoinPixieAwardModel* award;
};

struct HighlightLoopingOptions {
  // Carried only: the highlights set the pace.
  float secondsBetweenPaylines = 0;
  WinPresentation::Features::WinLines::WinlineStyle style;
  // Shown first, unless bonus lines are highlighted.
  std::optional<WinLineVO> scatterBucksWinline;
  std::string scatterBucksMessageContainerId;
  std::string scatterBucksMessageFormat;
  bool isHglightBonusLines = false;
  TileAnimation bonusTileAnimation = TileAnimation::WIN;
};

class IWinLinesAnimationLooperHighlight : public IWinLinesAnimationLooper {
 public:
  using IWinLinesAnimationLooper::StartLooping;
  virtual void StartLooping(std::vector<WinLineVO> winLineVOs, const LoopingOptions& options,
                            const HighlightLoopingOptions& highlightOptions) = 0;
};

// Shows the best line first, with frames and colours, and treats scatter bucks and bonus lines apart.
class WinLinesAnimationLooperHighlight : public WinLinesLooperBase, public IWinLinesAnimationLooperHighlight {
 public:
  WinLinesAnimationLooperHighlight(Keypad::IWaysToasterExecutor* toaster,
                                   const GameFeatures::Anticipation::AnticipationConfigVO* anticipation)
      : toaster(toaster), anticipation(anticipation) {}

  void StartLooping(std::vector<WinLineVO> winLineVOs, const LoopingOptions& loopingOptions) override {
    StartLooping(std::move(winLineVOs), loopingOptions, {});
  }
  void StartLooping(std::vector<WinLineVO> winLineVOs, const LoopingOptions& loopingOptions,
                    const HighlightLoopingOptions& highlightOptions) override;
  void StopLooping(Core::Action<> onStopped) override { End(std::move(onStopped)); }

 private:
  void DrawLine(const WinLineVO& line, std::size_t position) override;

  Keypad::IWaysToasterExecutor* toaster;
  const GameFeatures::Anticipation::AnticipationConfigVO* anticipation;
  WinPresentation::Features::WinLines::WinlineStyle style;
  bool useScatterBucks = false;
};

}  // namespace Qor::Slots::InformationPhase
