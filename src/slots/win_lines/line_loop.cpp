/*
 * Builds the list of winning lines to animate and plays it line by line. WinLinesLoopPM gathers
 * tiles, positions and win values into one request, sorts the lines and raises an event;
 * WinLinesLoopView keeps its own copy of the request and steps through it. A step starts the tile
 * animations, waits until the last tile has reported, pauses and goes on. The handlers and the
 * timer of a step hang on the line scope, so clearing that scope is what cuts a step short.
 */
#include "slots/win_lines/line_loop.h"

#include <algorithm>

#include "core/timer.h"
#include "slots/utils/bind_delegate.h"
#include "slots/win_lines/highlights.h"

namespace Qor::Slots::WinPresentation::Features::WinLines {

void WinLinesLoopPriorityVO::Describe(Core::TypeTable<WinLinesLoopPriorityVO>& type) {
  using Self = WinLinesLoopPriorityVO;
  type.Field("usePriority", &Self::UsePriority)
      .Field("prioritySymbolsInLoopAnimation", &Self::PrioritySymbolsInLoopAnimation);
}

void LoopingWinlinesConfigVO::Describe(Core::TypeTable<LoopingWinlinesConfigVO>& type) {
  using Self = LoopingWinlinesConfigVO;
  type.Field("minimumSymbolsOfAKindWinForDarkOverlay", &Self::minimumSymbolsOfAKindWinForDarkOverlay)
      .Field("shouldShowDarkOverlayOnlyOnFreespins", &Self::shouldShowDarkOverlayOnlyOnFreespins)
      .Field("includeOnlyWinLineMultipliers", &Self::includeOnlyWinLineMultipliers)
      .Field("secondsBetweenWinLines", &Self::secondsBetweenWinLines)
      .Field("winLinesPriorityConfig", &Self::winLinesPriorityConfig)
      .Field("symbolsNotToAnimate", &Self::symbolsNotToAnimate);
}

void WinLineToAnimateVO::AddExtraWinline(const TileList& tiles,
                                         const std::vector<Engine::Vec2>& worldCoords) {
  // Tiles may repeat here, as the view thins them out with AddDistinctTiles, but a position is
  // kept once: {a, b} extended by {b, c} gives {a, b, c}.
  WinLine.insert(WinLine.end(), tiles.begin(), tiles.end());
  for (const Engine::Vec2& point : worldCoords) {
    if (std::ranges::count(WorldCoords, point) == 0) WorldCoords.push_back(point);
  }
}

std::vector<GridCoord> AnimateAllMultipliers::GetMultipliers(
    const GameFeatures::Multiplier::IMultiplierModel& model) const {
  std::vector<GridCoord> coords;
  for (const auto& multiplier : model.GetMultipliers())
    coords.push_back(
        {static_cast<int>(multiplier.Coordinates.x), static_cast<int>(multiplier.Coordinates.y)});
  return coords;
}

void WinLinesLoopPM::StartWinLinesOnce(Core::Action<> onCompleted) {
  // Stored before the event goes out, because the view answers a request without lines by calling
  // NotifyCompleted straight away.
  completed = std::move(onCompleted);
  AnimateWinLineRequested.Raise(MakeRequest(true));
}

AnimateWinLineRequestedVO WinLinesLoopPM::MakeRequest(bool single) const {
  return {GenerateWinLinesToAnimate(single),
          GenerateMultiplierWinLineToAnimate(),
          {grid.GetTileWidth(), grid.GetTileHeight()},
          single};
}

std::vector<WinLineToAnimateVO> WinLinesLoopPM::GenerateWinLinesToAnimate(bool withSkipSymbols) const {
  std::vector<WinLineToAnimateVO> lines;
  for (const WinLineVO& line : wins.GetWinLines()) {
    // Applies to a single pass only. If this skips every line, the request is empty and the pass
    // completes without animating anything.
    if (withSkipSymbols && std::ranges::count(config.symbolsNotToAnimate, line.SymbolID) > 0) continue;
    lines.push_back({tiles.GetTilesForCoords(line.WinCoordinates),
                     grid.ConvertWinCoordsToWorldPositions(line.WinCoordinates),
                     ShouldShowDarkOverlay(line.WinsInARow), line.WinValue, line.WinningType, line.Ways});
  }
  // Highest win first, and the higher WinningType first among equal wins: (50, 1), (200, 1), (50,
  // 3) becomes (200, 1), (50, 3), (50, 1).
  std::ranges::stable_sort(lines, std::greater(), [](const WinLineToAnimateVO& line) {
    return std::pair(line.Win, line.WinningType);
  });
  if (!config.winLinesPriorityConfig.UsePriority) return lines;
  const auto& priority = config.winLinesPriorityConfig.PrioritySymbolsInLoopAnimation;
  // The sort key is the place of the line's first symbol in the priority list. With {"A", "B"},
  // lines starting with A get 0, B gets 1 and the rest get 2, the end. The sort has to be stable
  // to keep the order by win within each group.
  std::ranges::stable_sort(lines, {}, [&](const WinLineToAnimateVO& line) {
    // The first tile can be missing, and such a line sorts with the symbols that are not in the
    // list.
    const bool hasTile = !line.WinLine.empty() && line.WinLine.front();
    return hasTile ? std::ranges::find(priority, line.WinLine.front()->SymbolId()) : priority.end();
  });
  return lines;
}

WinLineToAnimateVO WinLinesLoopPM::GenerateMultiplierWinLineToAnimate() const {
  const std::vector<GridCoord> coords = animateMultipliers.GetMultipliers(multipliers);
  return {tiles.GetTilesForCoords(coords), grid.ConvertWinCoordsToWorldPositions(coords)};
}

// Both conditions must hold. With the default config, five in a row darkens the grid if the next
// state is FREESPINS; four in a row, or five with another next state, does not.
bool WinLinesLoopPM::ShouldShowDarkOverlay(int winsInARow) const {
  if (config.shouldShowDarkOverlayOnlyOnFreespins && spinData.NextGameState() != "FREESPINS") return false;
  return winsInARow >= config.minimumSymbolsOfAKindWinForDarkOverlay;
}

void WinLinesLoopView::Describe(Core::TypeTable<WinLinesLoopView>& type) {
  using Self = WinLinesLoopView;
  type.Base<Engine::Component>().Inject(&Self::Init);
}

void WinLinesLoopView::Init(IWinLinesLoopPM& loopModel, MaskableDarkOverlayView& overlay, float seconds) {
  model = loopModel;
  darkOverlay = overlay;
  secondsBetweenWinLines = seconds;
  // The two requests are played alike and differ only in the tile animation.
  model->AnimateWinLineRequested.Add(
      this, [this](const AnimateWinLineRequestedVO& lines) { Begin(lines, TileAnimation::WIN); });
  model->AnimateBonusOutroWinLineRequested.Add(
      this, [this](const AnimateWinLineRequestedVO& lines) { Begin(lines, TileAnimation::WIN_BONUS_OUTRO); });
  model->StopAnimateWinLines.Add(this, &WinLinesLoopView::Stop);
}

void WinLinesLoopView::Begin(const AnimateWinLineRequestedVO& newRequest, TileAnimation animation) {
  request = newRequest;
  tileAnimation = TileAnimationId::GetText(animation);
  nextLine = 0;
  AnimateNextWinline();
}

void WinLinesLoopView::AnimateNextWinline() {
  // Drops the handlers of the line before and a pause that is still running. Without this, a pause
  // left from an earlier request would advance the new one.
  line.Clear();
  if (nextLine == request.BaseWinLines.size()) {
    // An empty request ends here even when looping, as there is no line to go back to. In a single
    // pass of two lines, nextLine is 2 on the third call, so completion comes after the pause of
    // the last line.
    if (request.Single || nextLine == 0) return model->NotifyCompleted();
    nextLine = 0;
  }
  // A copy, so that the line stays valid if a listener of WinLinesStarted begins another request
  // and replaces this one.
  const WinLineToAnimateVO current = request.BaseWinLines[nextLine++];
  model->NotifyWinLineStarted(current.Win, current.NumberOfWays);
  if (current.ShouldHaveDarkOverlay) darkOverlay->Show(current.WorldCoords, request.TileInfo);
  animatingTiles.clear();
  // Filled before the first tile starts, so that a tile which finishes early cannot end the line
  // while others have yet to start. A tile that is both in the line and among the multipliers is
  // waited for once.
  AddDistinctTiles(animatingTiles, current.WinLine);
  AddDistinctTiles(animatingTiles, request.Multipliers.WinLine);
  // With no tiles no completion would arrive, and the sequence would stand still.
  if (animatingTiles.empty()) return PauseAfterLine();
  // Walks a copy, because OnTileCompleted takes tiles out of animatingTiles and may do so during
  // Animate.
  for (const Core::Ref<ITileView>& tile : TileList(animatingTiles)) {
    tile->TileAnimator().Completed.Add(
        &line, [this](ITileView& ended, const std::string& name) { OnTileCompleted(ended, name); });
    tile->TileAnimator().Animate(tileAnimation);
  }
}

void WinLinesLoopView::OnTileCompleted(ITileView& tile, const std::string& animation) {
  // Other animations of the same tile do not count. RemoveTile is false for a tile that has
  // already reported, which keeps a repeated report from starting a second pause.
  if (animation == tileAnimation && RemoveTile(animatingTiles, tile) && animatingTiles.empty())
    PauseAfterLine();
}

void WinLinesLoopView::PauseAfterLine() {
  // The dark overlay stays up during the pause. The timer belongs to the line scope, so Stop
  // cancels it along with the tile handlers.
  Core::After(secondsBetweenWinLines, {&line, [this] {
                                         darkOverlay->Hide();
                                         AnimateNextWinline();
                                       }});
}

void WinLinesLoopView::Stop() {
  // Cleared before the tiles go back to idle, so that nothing they report then can start the next
  // line.
  line.Clear();
  for (const Core::Ref<ITileView>& tile : std::exchange(animatingTiles, {})) {
    if (tile) tile->TileAnimator().BackToIdle();
  }
  darkOverlay->Hide();
}

void LoopingWinLinesInstaller::InstallBindings(Core::Container& container) {
  if (config.includeOnlyWinLineMultipliers) {
    container.Bind<AnimateMultipliersAsPartOfWinLine>().As<IAnimateMultiplierPM>();
  } else {
    container.Bind<AnimateAllMultipliers>().As<IAnimateMultiplierPM>();
  }
  container.Bind<WinLinesLoopPM>().As<IWinLinesLoopPM>();
  container.BindValue(config).For<WinLinesLoopPM>();
  BindDelegate<StartWinLinesLoop>(container, &WinLinesLoopPM::StartWinLines);
  BindDelegate<StartBonusOutroWinLinesLoop>(container, &WinLinesLoopPM::StartBonusOutroWinLines);
  BindDelegate<StopWinLinesLoop>(container, &WinLinesLoopPM::StopWinLines);
  BindDelegate<StarWinLinesSingleLoop>(container, &WinLinesLoopPM::StartWinLinesOnce);
  // The view gets the pause as a plain float, while the rest of the config goes to WinLinesLoopPM.
  container.BindValue(config.secondsBetweenWinLines).For<WinLinesLoopView>();
}

}  // namespace Qor::Slots::WinPresentation::Features::WinLines
