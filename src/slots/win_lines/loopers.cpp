/*
 * Presents winning lines one after another, round and round, until a stop is asked for. A
 * StartLooping turns win lines into entries for Begin; ShowNextLine then shows one entry, and the
 * end of its tile highlight calls it again, so the highlight sets the pace. The held entries tell
 * whether a loop is running, and one counter gives both the position and the first pass. End
 * either tears the loop down at once or leaves a request that ShowNextLine honours through Finish.
 * Init has to run before a loop starts.
 */
#include "slots/win_lines/loopers.h"

#include <algorithm>
#include <set>

#include "core/format.h"
#include "core/timer.h"

namespace Qor::Slots::InformationPhase {

namespace {

// {0} the win, {1} the payline, {2} the ways; a placeholder beyond those stands for itself.
std::string LineMessage(std::string_view format, const std::string& win, const std::string& paylineId,
                        std::int64_t ways) {
  std::vector<Core::Value> arguments = {Core::Value(win), Core::Value(paylineId), Core::Value(ways)};
  // The loop pads slots 3 to 9: at size 3 the escaped braces in the pattern produce the text {3},
  // which then fills slot 3.
  constexpr std::size_t kPlaceholders = 10;
  while (arguments.size() < kPlaceholders) arguments.emplace_back(Core::Format("{{{0}}}", arguments.size()));
  return Core::FormatValues(format, arguments);
}

}  // namespace

bool IsBonusLine(const WinLineVO& line,
                 const GameFeatures::Anticipation::AnticipationConfigVO* anticipation) {
  return anticipation != nullptr &&
         std::ranges::count(anticipation->anticipationConfigurations, line.SymbolID,
                            &GameFeatures::Anticipation::AnticipationConfiguration::Symbol) > 0;
}

void WinLinesLooperBase::Describe(Core::TypeTable<WinLinesLooperBase>& type) {
  using Self = WinLinesLooperBase;
  type.Inject(&Self::Init);
}

void WinLinesLooperBase::Init(Core::Container& container) {
  highlight = container.Resolve<ITileHighlightPresenter>();
  tiles = container.Resolve<IVisibleStoppedTilesModel>();
  sources = container.Resolve<Audio::IAudioSources>();
  tileAudio = container.Resolve<Audio::ITileAudioProvider>();
  spinData = container.Resolve<ISpinDataProvider>();
  messages = container.Resolve<MessageDisplay::IMessageDisplayExecutor>();
  tiers = container.Resolve<IWinTiersPresentation>();
  // These two may be missing, so they are tested before use. The services above are used without a
  // test.
  paylines = container.TryResolve<IPaylinesHighlightPresenter>();
  winMessage = container.TryResolve<WinPresentation::Features::WinLines::IWinMessagePresenter>();
}

// An empty list changes nothing, so a loop already running goes on. Otherwise the pending deferred
// step is dropped first, or it would advance the new loop too early.
void WinLinesLooperBase::Begin(std::vector<Entry> lines, const LoopingOptions& loopingOptions) {
  if (lines.empty()) return;
  delay.Clear();
  entries = std::make_shared<const std::vector<Entry>>(std::move(lines));
  options = loopingOptions;
  shownCount = 0;
  stopRequested = false;
  ShowNextLine();
}

void WinLinesLooperBase::ShowNextLine() {
  // End drops the entries before it stops the highlight, so a completion that arrives afterwards
  // lands here and runs the callback End has stored.
  if (!entries) return onStopComplete.Take()();
  // With three lines, a stop asked for during the second waits until the third highlight has
  // ended; one asked for during the fifth showing takes effect when that one ends.
  if (stopRequested && shownCount >= entries->size()) return Finish();
  // Held, since a listener below may start another loop.
  const std::shared_ptr<const std::vector<Entry>> shown = entries;
  // Both values come from the count before it rises: with three lines and a count of 4, the first
  // pass is over, the position is 1 and the count becomes 5.
  const bool firstPass = shownCount < shown->size();
  const std::size_t position = shownCount++ % shown->size();
  const Entry& entry = (*shown)[position];

  // The request keeps its storage from one line to the next.
  highlightRequest.Coords.assign(entry.line.WinCoordinates.begin(), entry.line.WinCoordinates.end());
  highlightRequest.Animation = entry.animation;
  highlightRequest.HasDarkOverlay = options.withDarkOverlay;
  highlightRequest.HasHighlight = true;
  // Raised just for the call to Start, so that OnHighlightCompleted can tell a completion raised
  // inside it from a later one.
  startingHighlight = true;
  highlight->Start(highlightRequest, highlightCompleted);
  startingHighlight = false;

  AnimateLine(entry.line);
  WinlineShown.Raise(entry.line);
  if (options.withAudio) PlaySound(entry.line, firstPass);
  if (paylines) {
    paylines->HideAll();
    DrawLine(entry.line, position);
  }
  if (winMessage && !tiers->IsShowingWin()) winMessage->Show(entry.line);
  if (options.shouldShowMessage) ShowMessage(entry);
}

// A highlight that ends at once holds its line for a frame, or the loop would never return.
void WinLinesLooperBase::OnHighlightCompleted() {
  if (!startingHighlight) return ShowNextLine();
  // Scheduled under the delay scope, which lets Begin cancel it.
  Core::After(0, {&delay, [this] { ShowNextLine(); }});
}

// A substitute, such as a wild, is heard in place of the line's symbol.
void WinLinesLooperBase::PlaySound(const WinLineVO& line, bool firstPass) {
  if (!firstPass) return;
  const TileList onLine = tiles->GetTilesForCoords(line.WinCoordinates);
  // Null tiles are skipped. For a line of A over tiles A, W, A the search stops at W and its sound
  // is played; with no other symbol there, A's own sound is used.
  const auto substitute = std::ranges::find_if(
      onLine, [&](const auto& tile) { return tile && tile->SymbolId() != line.SymbolID; });
  sources->SoundEffects().PlayOneShot(
      tileAudio->GetAudioForSymbol(substitute == onLine.end() ? line.SymbolID : (*substitute)->SymbolId()));
}

void WinLinesLooperBase::ShowMessage(const Entry& entry) {
  const WinLineVO& line = entry.line;
  const std::string win = Utils::FormattingTools::FormatCoins(line.WinValue, options.coinFormat);
  if (options.withIconsOnMessage && line.SymbolID == "S") {
    // Scatters are counted over the whole grid rather than along the line: reels holding 1, 0 and
    // 2 of them give 3 as the ways argument, with a single icon.
    std::int64_t scatters = 0;
    for (const auto& reel : spinData->GetReelGridSymbols())
      scatters += std::ranges::count(reel, line.SymbolID);
    return messages->ShowWithIcons(LineMessage(options.waysMessageFormat, win, line.PaylineID, scatters),
                                   options.messageContainerId, {line.SymbolID});
  }
  const std::int64_t lineWays = WaysOf(line);
  // A line with a single way keeps its entry's own format even when ways messages are enabled.
  const bool ways = options.withWaysMessageFormat && lineWays > 1;
  const std::string text =
      LineMessage(ways ? options.waysMessageFormat : entry.messageFormat, win, line.PaylineID, lineWays);
  if (!options.withIconsOnMessage) return messages->Show(text, entry.messageContainerId);
  // One icon per reel, however many tiles a reel adds: coordinates with x of 0, 1, 1 and 2 give
  // three icons.
  std::set<int> reels;
  for (const GridCoord coord : line.WinCoordinates) reels.insert(coord.x);
  messages->ShowWithIcons(text, options.messageContainerId, std::vector(reels.size(), line.SymbolID));
}

// A line's message goes with its loop: left in the bar it would name a line of an earlier spin through the
// spins that follow. With icons, every line is written to the loop's own bar.
void WinLinesLooperBase::ClearMessages() {
  // Reads the entries, so End and Finish call it before they reset them. The set clears a bar once
  // even when several lines share it.
  if (!entries || !options.shouldShowMessage) return;
  std::set<std::string> bars;
  if (options.withIconsOnMessage) {
    bars.insert(options.messageContainerId);
  } else {
    for (const Entry& entry : *entries) bars.insert(entry.messageContainerId);
  }
  for (const std::string& bar : bars) {
    if (!bar.empty()) messages->Clear(bar);
  }
}

void WinLinesLooperBase::End(Core::Action<> onStopped) {
  // While an earlier stop is waiting, a further one is answered at once and leaves the waiting
  // callback in place.
  if (stopRequested) return onStopped();
  WinlinesCompleted.Raise();
  if (!entries) return onStopped();
  // Stored before the highlight is stopped, because this method does not run it from here on:
  // ShowNextLine does when a completion finds no entries, or Finish after a wait.
  onStopComplete = std::move(onStopped);
  if (stopAfterFirstPass) {
    stopRequested = true;
    return;
  }
  ClearMessages();
  // Dropped ahead of the highlight's Stop, or a completion raised by it would show another line.
  entries.reset();
  if (paylines) paylines->HideAll();
  if (winMessage) winMessage->Hide();
  OnStopped();
  highlight->Stop();
}

// A stop that waited for the first pass: the highlight has ended, so the loop ends here.
void WinLinesLooperBase::Finish() {
  ClearMessages();
  entries.reset();
  // Lowered so that the next End is not answered as a repeat of this stop.
  stopRequested = false;
  if (paylines) paylines->HideAll();
  if (winMessage) winMessage->Hide();
  OnStopped();
  highlight->Stop();
  // The callback comes last, so a loop started from it is not undone by the clearing above.
  onStopComplete.Take()();
}

void WinLinesAnimationLooper::StartLooping(std::vector<WinLineVO> winLineVOs,
                                           const LoopingOptions& loopingOptions) {
  // With a token award available nothing is started, and a loop that already runs is left alone.
  if (award != nullptr && award->IsCPXTokenAwardAvailable()) return;
  std::vector<Entry> lines;
  for (const WinLineVO& line : winLineVOs)
    lines.push_back(
        {line, TileAnimation::WIN, loopingOptions.messageFormat, loopingOptions.messageContainerId});
  Begin(std::move(lines), loopingOptions);
}

void WinLinesAnimationLooperHighlight::StartLooping(std::vector<WinLineVO> winLineVOs,
                                                    const LoopingOptions& loopingOptions,
                                                    const HighlightLoopingOptions& highlightOptions) {
  const std::optional<WinLineVO>& bucks = highlightOptions.scatterBucksWinline;
  style = highlightOptions.style;
  // Scatter bucks and highlighted bonus lines exclude each other: the same option that admits
  // bonus lines below rules the bucks entry out.
  useScatterBucks = bucks && !bucks->WinCoordinates.empty() && !highlightOptions.isHglightBonusLines;
  std::vector<Entry> lines;
  if (useScatterBucks)
    lines.push_back({*bucks, TileAnimation::WIN, highlightOptions.scatterBucksMessageFormat,
                     highlightOptions.scatterBucksMessageContainerId});
  // The bucks entry is already in the list and keeps first place whatever it pays. The stable sort
  // leaves equal wins in their given order: 50, 200, 50 becomes 200 and then the two 50s.
  std::ranges::stable_sort(winLineVOs, std::greater(), &WinLineVO::WinValue);
  for (const WinLineVO& line : winLineVOs) {
    const bool bonus = IsBonusLine(line, anticipation);
    if (line.WinCoordinates.empty() || (bonus && !highlightOptions.isHglightBonusLines)) continue;
    lines.push_back({line, bonus ? highlightOptions.bonusTileAnimation : TileAnimation::WIN,
                     loopingOptions.messageFormat, loopingOptions.messageContainerId});
  }
  Begin(std::move(lines), loopingOptions);
}

void WinLinesAnimationLooperHighlight::DrawLine(const WinLineVO& line, std::size_t position) {
  // StartLooping puts the bucks entry at index 0, and positions wrap round with each pass, so this
  // test holds on later passes too.
  const bool bucks = useScatterBucks && position == 0;
  if (!bucks && !IsBonusLine(line, anticipation))
    return paylines->ShowWinline(line, options.winLineCoinFormat, style);
  // Bucks and bonus lines get tile frames but no drawn payline, with a fixed hue of 1 and no
  // notification.
  paylines->ShowOnlyHighlightsOfWinline(line, 1, false);
  if (toaster == nullptr) return;
  bucks ? toaster->ShowScatterBucksPay(line.WinValue, 1) : toaster->ShowBonusRoundEnded();
}

}  // namespace Qor::Slots::InformationPhase
