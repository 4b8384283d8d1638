// The 3D wheel's own round of line wins: the money wheel's payout takes the place of the wheel symbol's line,
// and an envelope of tokens is shown as a line of its own, held for a while.
#pragma once

#include "games/zel_3d/zel3d.h"
#include "slots/animation/ticker.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/audio/audio_sources.h"
#include "slots/audio/tile_audio.h"
#include "slots/message_display/message_display.h"
#include "slots/utils/formatting_tools.h"
#include "slots/win_lines/paylines.h"
#include "slots/win_presentation/tile_highlight.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::Zel3d {

// All that one run needs to know. The looper keeps its own copy, so changing the caller's object
// later has no effect on a run in progress.
struct Zel3dWinLinesDetailsVO {
  std::vector<WinLineVO> WinLines;
  // One string for several symbols, split by SymbolCombinationParser. Lines of other symbols are
  // left out.
  std::string SymbolIds;
  bool WithDarkOverlay = false;
  std::string MoneyWheelSymbolId;
  bool ShowMoneyWheelWinOnPayline = false;
  std::string MoneyWheelPaylineText;
  Utils::CoinFormat PaylineCoinFormat{};
  bool IncludeEnvelopePayout = false;
  bool ShowInformationMessages = false;
  std::string MessageId;
  // "{0}" stands for the amount and "{1}" for the payline's id. The envelope and wheel formats
  // fill in "{0}" alone.
  std::string DefaultWinMessageFormat;
  std::string EnvelopeWinMessageFormat;
  std::string MoneyWheelWinMessageFormat;
  Utils::CoinFormat MessageCoinFormat{};
  bool Loop = false;
  // Left empty, lines without a custom sound are silent.
  std::string DefaultSfxId;
  bool PlayCustomSfx = false;
  // In seconds. At zero or below, the envelope gives way to the next line at once.
  float EnvelopeTime = 0;
  std::string SymbolDimmingParameter;
};

class IZel3dWinLinesAnimationLooper {
 public:
  virtual ~IZel3dWinLinesAnimationLooper() = default;
  // Calls back after the last line; at once when it loops or there is nothing to show.
  virtual void StartLooping(Zel3dWinLinesDetailsVO details, Core::Action<> onComplete) = 0;
  // Raises nothing and calls nothing back.
  virtual void StopLooping() = 0;

  Core::Event<WinLineVO> OnWinLineCalled;
  // Raised when a line's highlight ends. The envelope has no highlight and does not raise it, nor
  // does a line cut short by a skip.
  Core::Event<WinLineVO> OnWinLineCompleted;
  // For a looping run this comes right after the first line is started, not at an end. A skip
  // raises it too.
  Core::Event<> OnWinLinesCompleted;
};

class Zel3dWinLinesAnimationLooper final : public Core::Object, public IZel3dWinLinesAnimationLooper {
 public:
  using PaylinesPresenter = WinPresentation::Features::WinLines::IPaylinesHighlightPresenter;

  Zel3dWinLinesAnimationLooper(ITileHighlightPresenter& highlight,
                               Audio::IAnimationDrivenAudioPlayerController& audio,
                               Audio::IAudioSources& sources, Audio::ITileAudioProvider& tileAudio,
                               WinSequence::IWinSequenceModel& sequence, IEnvelopeModel& envelope,
                               IMoneyWheelModel& wheel, MessageDisplay::IMessageDisplayExecutor& messages,
                               PaylinesPresenter* paylines, ISymbolDimmingPresenter& dimming,
                               Animation::ITicker& ticker);

  void StartLooping(Zel3dWinLinesDetailsVO details, Core::Action<> onComplete) override;
  void StopLooping() override;

 private:
  void AnimateNextLine();
  void ShowLine(const WinLineVO& line);
  void ShowInformationMessage(const WinLineVO& line);
  void ShowPayline(const WinLineVO& line);
  void PlaySfx(const WinLineVO& line);
  void OnHighlightCompleted();
  void SkipRequested();
  void Clear();
  // An envelope's line has an empty symbol id and would match an empty setting, so the envelope
  // test has to come first where both are used.
  bool IsWheelLine(const WinLineVO& line) const { return line.SymbolID == settings.MoneyWheelSymbolId; }

  ITileHighlightPresenter& highlight;
  Audio::IAnimationDrivenAudioPlayerController& audio;
  Audio::IAudioSources& sources;
  Audio::ITileAudioProvider& tileAudio;
  IEnvelopeModel& envelope;
  IMoneyWheelModel& wheel;
  MessageDisplay::IMessageDisplayExecutor& messages;
  // May be null, and is tested before each use.
  PaylinesPresenter* paylines;
  ISymbolDimmingPresenter& dimming;
  Animation::ITicker& ticker;

  // Still read after the lines are gone, since undimming and clearing the caption need its names.
  Zel3dWinLinesDetailsVO settings;
  // None when idle.
  std::optional<std::vector<WinLineVO>> lines;
  std::vector<std::string> symbols;
  Core::Action<> onComplete;
  // Index of the line to show next, so it is already 1 while the first line is on screen.
  std::size_t _currentIndex = 0;
  // Stays set until the next StartLooping and does not follow the end of the clip.
  bool _audioPlaying = false;
  WinLineVO highlighted;
  // True just while the highlight's Start is running.
  bool startingHighlight = false;
  float envelopeElapsed = 0;
  // Apart from the delay scope, so that the envelope's ticks can be ended alone.
  Core::Scope envelopeWait{this};
  Core::Scope delay{this};
};

void RegisterWinLineTasks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Zel3d
