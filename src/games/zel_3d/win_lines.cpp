/*
 * Shows a spin's winning lines one after another, with highlight, dimming, caption, payline and
 * sound, and holds the sequence tasks that start and stop this. StartLooping filters and orders
 * the lines, and AnimateNextLine then shows one and is called again when its highlight or its
 * envelope time ends. The optional list of lines tells whether a run is active, and it is emptied
 * before listeners hear of the end, so that they may start another run. A run ends after its last
 * line, on a skip or through StopLooping; a looping one ignores skips.
 */
#include "games/zel_3d/win_lines.h"

#include <algorithm>

#include "core/text.h"
#include "core/timer.h"
#include "core/type_registry.h"
#include "slots/providers/providers.h"
#include "slots/reels/symbol_combinations.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Zel3d {

namespace {

// Counted in winning tiles. With custom sounds on, lines of 3, 4 and 5 tiles give the default
// clip, the symbol's own sound and then silence, as PlaySfx plays nothing more once a custom sound
// has started.
constexpr std::size_t kCustomSfxMinimumSymbols = 4;

// A scatter pays wherever its symbols stand, so it names no payline to the player. Replies mark such a win's
// payline id "-1", or leave it empty; the coin fountains still know it by that id.
constexpr char kScatterWinMessageFormat[] = "SCATTER WINS {0}";

// An envelope's line is known by having no tiles. StartLooping builds it without coordinates for
// this reason, and a received line needs at least one coordinate to be highlighted as a normal
// win.
bool IsEnvelopeLine(const WinLineVO& line) {
  return line.WinCoordinates.empty();
}

bool IsOnNoPayline(const WinLineVO& line) {
  return line.PaylineID.empty() || line.PaylineID == "-1";
}

std::string Format(const std::string& format, std::int64_t amount, Utils::CoinFormat coins) {
  return Core::Replace(format, "{0}", Utils::FormattingTools::FormatCoins(amount, coins));
}

}  // namespace

Zel3dWinLinesAnimationLooper::Zel3dWinLinesAnimationLooper(
    ITileHighlightPresenter& highlight, Audio::IAnimationDrivenAudioPlayerController& audio,
    Audio::IAudioSources& sources, Audio::ITileAudioProvider& tileAudio,
    WinSequence::IWinSequenceModel& sequence, IEnvelopeModel& envelope, IMoneyWheelModel& wheel,
    MessageDisplay::IMessageDisplayExecutor& messages, PaylinesPresenter* paylines,
    ISymbolDimmingPresenter& dimming, Animation::ITicker& ticker)
    : highlight(highlight),
      audio(audio),
      sources(sources),
      tileAudio(tileAudio),
      envelope(envelope),
      wheel(wheel),
      messages(messages),
      paylines(paylines),
      dimming(dimming),
      ticker(ticker) {
  // The kind of skip is ignored, so each kind ends the run in the same way.
  sequence.SkipEvent.Add(this, [this](WinSequence::Skip::SkipWinSequenceBehaviour) { SkipRequested(); });
}

void Zel3dWinLinesAnimationLooper::StartLooping(Zel3dWinLinesDetailsVO details, Core::Action<> callback) {
  // A step still waiting from an earlier run would otherwise advance the new one.
  delay.Clear();
  envelopeWait.Clear();
  // Has to come before the move on the next line, which takes the string of ids out of the
  // details.
  symbols = Reels::Utils::SymbolCombinationParser::GetSymbolsPerCombination(details.SymbolIds);
  settings = std::move(details);
  _currentIndex = 0;
  _audioPlaying = false;
  onComplete = std::move(callback);

  std::vector<WinLineVO> shown;
  // Keeps the received order and drops lines whose symbol was not asked for. The envelope has no
  // symbol, so it is added after this filter.
  for (const WinLineVO& line : settings.WinLines) {
    if (std::ranges::count(symbols, line.SymbolID) > 0) shown.push_back(line);
  }
  const auto wheelLine = std::ranges::find(shown, settings.MoneyWheelSymbolId, &WinLineVO::SymbolID);
  if (wheelLine != shown.end()) {
    // Copied first, because erasing the element makes the iterator unusable.
    const WinLineVO received = *wheelLine;
    shown.erase(wheelLine);
    shown.push_back({.SymbolID = received.SymbolID,
                     .PaylineID = received.PaylineID,
                     .WinCoordinates = received.WinCoordinates,
                     .WinValue = wheel.Payout,
                     .WinsInARow = received.Ways,
                     .Ways = 1});
    // Sorted from the smallest win to the largest. Lines worth 50 and 20 with a wheel payout of 30
    // are shown as 20, 30, 50. Without a wheel line or an envelope no sorting takes place and the
    // received order stands.
    std::ranges::stable_sort(shown, std::less(), &WinLineVO::WinValue);
  }
  // An envelope that holds wilds has no credits to show, so it gets no line. The sort is stable
  // and the envelope is appended last, so it follows a line of equal value: 20, 40 and an envelope
  // of 20 give 20, envelope, 40.
  if (settings.IncludeEnvelopePayout && envelope.HasEnvelope && !envelope.HasWildBonus) {
    shown.push_back({.WinValue = envelope.Payout, .WinsInARow = 0, .Ways = 1});
    std::ranges::stable_sort(shown, std::less(), &WinLineVO::WinValue);
  }

  // Noted before the move, after which the vector no longer tells whether there was anything to
  // show.
  const bool empty = shown.empty();
  if (!empty) {
    lines = std::move(shown);
    AnimateNextLine();
  }
  // A looping run has no last line, so it reports its end here and its caller can go on while the
  // lines keep turning. A run that does not loop reports from AnimateNextLine instead.
  if (empty || settings.Loop) {
    OnWinLinesCompleted.Raise();
    onComplete.Take()();
  }
}

void Zel3dWinLinesAnimationLooper::AnimateNextLine() {
  // Reached when a listener stopped the run while the previous line was being closed.
  if (!lines) return;
  if (_currentIndex == lines->size()) {
    if (!settings.Loop) {
      // The run is made idle before anyone is told, so a run that a listener starts is not wiped
      // by this one.
      lines.reset();
      if (paylines) paylines->HideAll();
      dimming.DimAllSymbols(settings.SymbolDimmingParameter, false);
      OnWinLinesCompleted.Raise();
      return onComplete.Take()();
    }
    _currentIndex = 0;
  }
  // Everything is dimmed first and the line's own tiles are lit again below. In the reverse order
  // the winning tiles would end up dimmed too.
  dimming.DimAllSymbols(settings.SymbolDimmingParameter, true);
  // A copy, since a listener may start another run.
  const WinLineVO line = (*lines)[_currentIndex++];
  if (IsEnvelopeLine(line)) {
    ShowLine(line);
    // ShowLine raises an event whose listener may have stopped the run, and then no wait must be
    // set up.
    if (!lines) return;
    if (settings.EnvelopeTime > 0) {
      // The counter is shared by all envelope turns, so each starts it from zero. With a time of 1
      // and ticks of 0.25 the line ends on the fourth tick.
      envelopeElapsed = 0;
      ticker.SecondsTicked.Add(&envelopeWait, [this](float seconds) {
        envelopeElapsed += seconds;
        if (envelopeElapsed < settings.EnvelopeTime) return;
        // The subscription goes before the next line starts, because that line may be the envelope
        // again and subscribe anew. OnWinLineCompleted is not raised for an envelope.
        envelopeWait.Clear();
        AnimateNextLine();
      });
    } else if (settings.Loop && lines->size() == 1) {
      // A loop of nothing but an instant envelope would never return: it comes round once a frame.
      Core::After(0, {&delay, [this] { AnimateNextLine(); }});
    } else {
      AnimateNextLine();
    }
    return;
  }
  dimming.DimSymbols(line.WinCoordinates, settings.SymbolDimmingParameter, false);
  // The highlight's callback carries no argument, so the line is kept here for OnWinLineCompleted.
  highlighted = line;
  // Lets OnHighlightCompleted tell whether it is being called from inside Start, before ShowLine
  // has run.
  startingHighlight = true;
  highlight.Start({.Coords = line.WinCoordinates,
                   .Animation = TileAnimation::WIN,
                   .HasDarkOverlay = settings.WithDarkOverlay,
                   .HasHighlight = false},
                  {this, &Zel3dWinLinesAnimationLooper::OnHighlightCompleted});
  startingHighlight = false;
  ShowLine(line);
}

// A highlight that ends inside its own start holds its line for a frame, so that the line is shown whole
// and a loop of such lines returns.
void Zel3dWinLinesAnimationLooper::OnHighlightCompleted() {
  if (startingHighlight) {
    // By the next frame the flag is down and the call goes through. It sits in the delay scope, so
    // stopping or restarting the run cancels it.
    Core::After(0, {&delay, [this] { OnHighlightCompleted(); }});
    return;
  }
  if (!lines) return;
  OnWinLineCompleted.Raise(highlighted);
  AnimateNextLine();
}

// The event comes last, so its listeners find the caption and payline already in place. One of
// them may stop the run, so callers must not count on the lines afterwards.
void Zel3dWinLinesAnimationLooper::ShowLine(const WinLineVO& line) {
  ShowInformationMessage(line);
  ShowPayline(line);
  PlaySfx(line);
  OnWinLineCalled.Raise(line);
}

void Zel3dWinLinesAnimationLooper::ShowInformationMessage(const WinLineVO& line) {
  if (!settings.ShowInformationMessages) return;
  std::string text;
  // The order of the tests matters: an envelope has no payline id and would otherwise be taken for
  // a scatter win, and so would a wheel line that came without one.
  if (IsEnvelopeLine(line)) {
    text = Format(settings.EnvelopeWinMessageFormat, line.WinValue, settings.MessageCoinFormat);
  } else if (IsWheelLine(line)) {
    text = Format(settings.MoneyWheelWinMessageFormat, wheel.Payout, settings.MessageCoinFormat);
  } else if (IsOnNoPayline(line)) {
    text = Format(kScatterWinMessageFormat, line.WinValue, settings.MessageCoinFormat);
  } else {
    // Here "{0}" becomes the amount and "{1}" the payline's id in capitals, so an id of "a3" reads
    // "A3".
    text = Core::Replace(Format(settings.DefaultWinMessageFormat, line.WinValue, settings.MessageCoinFormat),
                         "{1}", Core::ToUpper(line.PaylineID));
  }
  messages.Show(text, settings.MessageId);
}

void Zel3dWinLinesAnimationLooper::ShowPayline(const WinLineVO& line) {
  if (!paylines) return;
  // Clears the previous line's payline first, so a line with an empty id, such as the envelope,
  // leaves none on screen.
  paylines->HideAll();
  if (line.PaylineID.empty()) return;
  if (IsWheelLine(line) && !settings.ShowMoneyWheelWinOnPayline)
    return paylines->ShowWinLine(line, settings.MoneyWheelPaylineText);
  // Differs from the call above by one capital letter: this one takes a coin format, the other a
  // fixed text.
  paylines->ShowWinline(line, settings.PaylineCoinFormat);
}

// A custom sound is played once in a run, loops included, and mutes what follows it. Default clips
// do not set the flag, so they can sound for each line before that.
void Zel3dWinLinesAnimationLooper::PlaySfx(const WinLineVO& line) {
  if (_audioPlaying) return;
  if (settings.PlayCustomSfx && line.WinCoordinates.size() >= kCustomSfxMinimumSymbols) {
    _audioPlaying = true;
    return sources.SoundEffects().PlayOneShot(tileAudio.GetAudioForSymbol(line.SymbolID));
  }
  if (!settings.DefaultSfxId.empty()) audio.PlayOneShotClip(settings.DefaultSfxId);
}

void Zel3dWinLinesAnimationLooper::Clear() {
  if (!lines) return;
  // Comes before the highlight is stopped: should stopping it call back, OnHighlightCompleted
  // finds no lines and does nothing.
  lines.reset();
  delay.Clear();
  envelopeWait.Clear();
  highlight.Stop();
  if (paylines) paylines->HideAll();
  dimming.DimAllSymbols(settings.SymbolDimmingParameter, false);
  // The caption names a line of the stopped run, which the next spin or bet no longer has.
  if (settings.ShowInformationMessages) messages.Clear(settings.MessageId);
}

void Zel3dWinLinesAnimationLooper::StopLooping() {
  Clear();
}

void Zel3dWinLinesAnimationLooper::SkipRequested() {
  // A looping run has already given its callback, so there is nothing left for a skip to finish.
  if (settings.Loop || !lines) return;
  Clear();
  OnWinLinesCompleted.Raise();
  onComplete.Take()();
}

namespace {

using Utils::CoinFormat;

class Zel3dStartLoopingWinLinesAnimationsTask final : public Sequences::AbstractTask {
 public:
  Zel3dStartLoopingWinLinesAnimationsTask(
      std::string symbolIds, bool withDarkOverlay, std::string wheelSymbolId, bool showWheelWinOnPayline,
      std::string wheelPaylineText, CoinFormat paylineCoinFormat, bool includeEnvelopePayout,
      bool showInformationMessages, std::string messageId, std::string defaultFormat,
      std::string envelopeFormat, std::string wheelFormat, CoinFormat messageCoinFormat, bool loop,
      std::string defaultSfxId, bool playCustomSfx, float envelopeTime, std::string dimmingParameter,
      IZel3dWinLinesAnimationLooper& looper, IWinDataProvider& wins)
      : details{.SymbolIds = std::move(symbolIds),
                .WithDarkOverlay = withDarkOverlay,
                .MoneyWheelSymbolId = std::move(wheelSymbolId),
                .ShowMoneyWheelWinOnPayline = showWheelWinOnPayline,
                .MoneyWheelPaylineText = std::move(wheelPaylineText),
                .PaylineCoinFormat = paylineCoinFormat,
                .IncludeEnvelopePayout = includeEnvelopePayout,
                .ShowInformationMessages = showInformationMessages,
                .MessageId = std::move(messageId),
                .DefaultWinMessageFormat = std::move(defaultFormat),
                .EnvelopeWinMessageFormat = std::move(envelopeFormat),
                .MoneyWheelWinMessageFormat = std::move(wheelFormat),
                .MessageCoinFormat = messageCoinFormat,
                .Loop = loop,
                .DefaultSfxId = std::move(defaultSfxId),
                .PlayCustomSfx = playCustomSfx,
                .EnvelopeTime = envelopeTime,
                .SymbolDimmingParameter = std::move(dimmingParameter)},
        looper(looper),
        wins(wins) {}

  void Execute() override {
    // Works on a copy, so the task can be executed again with the same settings and the wins of
    // that moment.
    Zel3dWinLinesDetailsVO run = details;
    run.WinLines = wins.GetWinLines();
    looper.StartLooping(std::move(run), {this, &Zel3dStartLoopingWinLinesAnimationsTask::Complete});
  }

 private:
  Zel3dWinLinesDetailsVO details;
  IZel3dWinLinesAnimationLooper& looper;
  IWinDataProvider& wins;
};

class Zel3dStopLoopingWinLinesAnimationsTask final : public Sequences::AbstractTask {
 public:
  explicit Zel3dStopLoopingWinLinesAnimationsTask(IZel3dWinLinesAnimationLooper& looper) : looper(looper) {}

  void Execute() override {
    looper.StopLooping();
    // StopLooping gives no callback, so the task completes by itself.
    Complete();
  }

 private:
  IZel3dWinLinesAnimationLooper& looper;
};

}  // namespace

// The parameters are listed in the order of the constructor's leading arguments. Many share a
// type, so a new one must go in the same place in both.
void RegisterWinLineTasks(Core::TypeRegistry& registry) {
  const auto text = &RFKParameter<std::string>;
  const auto flag = &RFKParameter<bool>;
  RFKTask<Zel3dStartLoopingWinLinesAnimationsTask>(
      registry, "Zel3dStartLoopingWinLinesAnimations",
      {text("Symbol IDs"), flag("With dark overlay"), text("Money wheel symbol ID"),
       flag("Show money wheel win on payline"), text("Money wheel payline text"),
       RFKParameter<CoinFormat>("Payline coin format"), flag("Include envelope payout"),
       flag("Show information messages"), text("Message ID"), text("Default win message format"),
       text("Envelope win message format"), text("Money wheel win message format"),
       RFKParameter<CoinFormat>("Message coin format"), flag("Loop"), text("Default SFX ID"),
       flag("Play custom SFX"), RFKParameter<float>("Envelope payout time"),
       text("Symbol dimming parameter")});
  RFKTask<Zel3dStopLoopingWinLinesAnimationsTask>(registry, "Zel3dStopLoopingWinLinesAnimations");
}

}  // namespace Qor::Slots::Zel3d
