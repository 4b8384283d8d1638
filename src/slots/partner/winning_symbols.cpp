/*
 * Runs the winning-symbol animations as steps between a presenter, which picks the win lines, and
 * a view, which plays them on the tiles. A request stores its completion callback, looks up the
 * tiles or points and raises an event. The view lists the tiles it waits for, drops each one as it
 * finishes or is removed, and reports back when the list runs empty, upon which the presenter
 * hides the overlay and calls the callback. The looping animation takes no callback and runs until
 * it is stopped. The installers at the end bind the presenter's methods to delegate types.
 */
#include "slots/partner/winning_symbols.h"

#include <algorithm>

#include "core/timer.h"
#include "slots/tiles/tile_animators.h"
#include "slots/utils/bind_delegate.h"

namespace Qor::Slots::Apex5 {
namespace {

constexpr float kBonusIntroSeconds = 3;

// Gives null for a tile with another kind of animator, so callers must check.
Tiles::FlipBookTileAnimator* FlipBookOf(ITileView& tile) {
  return dynamic_cast<Tiles::FlipBookTileAnimator*>(&tile.TileAnimator());
}

}  // namespace

Apex5AnimateWinningSymbolsPM::Apex5AnimateWinningSymbolsPM(
    IWinDataProvider& wins, IVisibleStoppedTilesModel& stoppedTiles,
    GameFeatures::Multiplier::IMultiplierModel* multiplierModel, ITilesGridInfoModel& grid,
    IAnimateMultiplierPM* animateMultipliers, Audio::IAudioSources& audioSources,
    const Apex5WinlinesConfigVO& config)
    : wins(wins),
      stoppedTiles(stoppedTiles),
      multiplierModel(multiplierModel),
      grid(grid),
      animateMultipliers(animateMultipliers),
      audioSources(audioSources),
      config(config) {}

void Apex5AnimateWinningSymbolsPM::RequestWinningSymbolsAnimation(Core::Action<> complete) {
  onComplete = std::move(complete);
  std::vector<WinLineVO> lines = wins.GetWinLines();
  std::erase_if(lines, [this](const WinLineVO& line) { return line.SymbolID == config.bonusSymbolId; });
  // Tested before the multipliers are added: with bonus lines only, the step ends here and no
  // multiplier is animated.
  if (lines.empty()) return Finish();
  if (animateMultipliers != nullptr && multiplierModel != nullptr)
    lines.push_back({.WinCoordinates = animateMultipliers->GetMultipliers(*multiplierModel)});
  // In one request, so that a line whose tiles finish at once does not end the step for the others.
  AnimateSymbolsRequested.Raise(stoppedTiles.GetTilesForCoords(Services::Data::DistinctCoordinates(lines)));
}

void Apex5AnimateWinningSymbolsPM::RequestWinningMinorSymbolAnimation(Core::Action<> complete) {
  onComplete = std::move(complete);
  // Only the first line with a minor symbol is shown, even when several have won.
  const WinLineVO* line = FirstLineOf(config.minorSymbolsIds);
  if (line == nullptr) return Finish();
  AnimateSymbolsRequested.Raise(stoppedTiles.GetTilesForCoords(line->WinCoordinates));
}

void Apex5AnimateWinningSymbolsPM::RequestBonusSymbolAnimationOnce(Core::Action<> complete) {
  onComplete = std::move(complete);
  if (!AnimateBonusLine(AnimateSymbolsRequested)) Finish();
}

void Apex5AnimateWinningSymbolsPM::RequestWinningSymbolsBonusIntroAnimation(Core::Action<> complete) {
  onComplete = std::move(complete);
  if (!AnimateBonusLine(AnimateSymbolsBonusIntroRequested)) Finish();
}

void Apex5AnimateWinningSymbolsPM::RequestPlayBonusSymbolsIntroMusicWithDarkOverlay(Core::Action<> complete) {
  onComplete = std::move(complete);
  const WinLineVO* line = BonusLine();
  if (line == nullptr) return Finish();
  // The clip is optional; without it the overlay still runs its full time and ends the step.
  if (config.bonusSymbolsIntroMusic) audioSources.SoundEffects().PlayOneShot(config.bonusSymbolsIntroMusic);
  ShowTimedDarkOverlayRequested.Raise(grid.ConvertWinCoordsToWorldPositions(line->WinCoordinates), TileSize(),
                                      kBonusIntroSeconds);
}

void Apex5AnimateWinningSymbolsPM::RequestBonusSymbolAnimation() {
  // The result is ignored because no callback is waiting: without a bonus line, nothing happens.
  AnimateBonusLine(AnimateSymbolsLoopRequested);
}

bool Apex5AnimateWinningSymbolsPM::AnimateBonusLine(Core::Event<const TileList&>& request) {
  const WinLineVO* line = BonusLine();
  if (line == nullptr) return false;
  // The darkening comes first: tiles may finish inside the request, and it is their end that removes it.
  if (config.showDarkOverlayForFreeGamesSymbol)
    ShowDarkOverlayRequested.Raise(grid.ConvertWinCoordsToWorldPositions(line->WinCoordinates), TileSize());
  request.Raise(stoppedTiles.GetTilesForCoords(line->WinCoordinates));
  return true;
}

// Follows the order of the win lines, not that of symbolIds. The pointer leads into the provider's
// list, so use it at once and do not keep it.
const WinLineVO* Apex5AnimateWinningSymbolsPM::FirstLineOf(const std::vector<std::string>& symbolIds) const {
  for (const WinLineVO& line : wins.GetWinLines()) {
    if (std::ranges::count(symbolIds, line.SymbolID) > 0) return &line;
  }
  return nullptr;
}

void Apex5AnimateWinningSymbolsPM::NotifyAnimationsComplete() {
  // Hiding comes before the callback, which may start a step that shows the overlay again.
  HideDarkOverlayRequested.Raise();
  Finish();
}

void Apex5AnimateWinningSymbolsPM::Finish() {
  // The callback is taken out of onComplete before it runs. It can then start a new request
  // without having that request's callback wiped, and a second notification finds nothing to call.
  if (const Core::Action<> complete = std::exchange(onComplete, {})) complete();
}

void Apex5AnimateWinningSymbolsView::Describe(Core::TypeTable<Apex5AnimateWinningSymbolsView>& type) {
  type.Base<Engine::Component>().Inject(&Apex5AnimateWinningSymbolsView::Init);
}

void Apex5AnimateWinningSymbolsView::Init(Apex5AnimateWinningSymbolsPM& animateSymbolsPM,
                                          MaskableDarkOverlayView& darkOverlayView) {
  using Self = Apex5AnimateWinningSymbolsView;
  presenter = animateSymbolsPM;
  darkOverlay = darkOverlayView;
  // These handlers are tied to the component itself, not to the listening scope, so they outlast
  // ReleaseAll, which runs after every step.
  presenter->AbortAnimatingSymbols.Add(this, &Self::Abort);
  presenter->AnimateSymbolsRequested.Add(
      this, [this](const TileList& tiles) { AnimateOnce(tiles, TileAnimation::WIN); });
  presenter->AnimateSymbolsBonusIntroRequested.Add(
      this, [this](const TileList& tiles) { AnimateOnce(tiles, TileAnimation::WIN_BONUS_INTRO); });
  presenter->AnimateSymbolsLoopRequested.Add(this, &Self::StartLoop);
  presenter->AnimateSymbolsLoopStopRequested.Add(this, &Self::StopLoop);
  presenter->ShowDarkOverlayRequested.Add(
      this, [this](const std::vector<Engine::Vec2>& points, Engine::Vec2 tileSize) {
        darkOverlay->Show(points, tileSize);
      });
  presenter->ShowTimedDarkOverlayRequested.Add(this, &Self::ShowOverlayFor);
  presenter->HideDarkOverlayRequested.Add(this, [this] { darkOverlay->Hide(); });
}

void Apex5AnimateWinningSymbolsView::AnimateOnce(const TileList& tiles, TileAnimation animation) {
  // All tiles are listed before any is animated. Otherwise a first tile that finished inside
  // Animate would empty the list and end the step while others had yet to start.
  TileList added;
  for (const Core::Ref<ITileView>& tile : tiles) {
    if (tile && List(*tile)) added.push_back(tile);
  }
  // Tests the full list, not just the added tiles: if all of them were listed already, the step
  // waits for those instead of ending now.
  if (animatedTiles.empty()) return presenter->NotifyAnimationsComplete();

  // The animation that this one interrupts reports too.
  const auto onCompleted = [this, awaited = TileAnimationId::GetText(animation)](ITileView& tile,
                                                                                 const std::string& ended) {
    if (ended == awaited) Release(tile);
  };
  for (const Core::Ref<ITileView>& tile : added) {
    tile->TileAnimator().Completed.Add(&listening, onCompleted);
    tile->TileAnimator().Animate(animation);
  }
}

void Apex5AnimateWinningSymbolsView::StartLoop(const TileList& tiles) {
  for (const Core::Ref<ITileView>& tile : tiles) {
    if (!tile) continue;
    // The result does not matter here, as a tile that is already listed is looped too. Tiles
    // without a flip book are listed but stay still.
    List(*tile);
    if (auto* flipBook = FlipBookOf(*tile)) flipBook->LoopAnimation(TileAnimation::WIN);
  }
}

void Apex5AnimateWinningSymbolsView::StopLoop() {
  // The loops must stop before ReleaseAll, which empties the list they are found through. No
  // completion is reported, since the loop request took no callback.
  for (const Core::Ref<ITileView>& tile : animatedTiles) {
    if (auto* flipBook = FlipBookOf(*tile)) flipBook->StopLoopAnimation();
  }
  ReleaseAll();
}

void Apex5AnimateWinningSymbolsView::Abort() {
  // Releasing comes first because the notification may start the next step at once, and clearing
  // afterwards would drop that step's tiles and listeners.
  ReleaseAll();
  presenter->NotifyAnimationsComplete();
}

void Apex5AnimateWinningSymbolsView::ShowOverlayFor(const std::vector<Engine::Vec2>& points,
                                                    Engine::Vec2 tileSize, float seconds) {
  darkOverlay->Show(points, tileSize);
  // The timer belongs to the listening scope, like the tile listeners, and ends the step without
  // any tile being listed.
  Core::After(seconds, {&listening, [this] { presenter->NotifyAnimationsComplete(); }});
}

bool Apex5AnimateWinningSymbolsView::List(ITileView& tile) {
  if (std::ranges::count(animatedTiles, &tile, &Core::Ref<ITileView>::Get) > 0) return false;
  animatedTiles.emplace_back(tile);
  // A tile that is removed in mid-animation may not report its end, so its removal counts as
  // finishing; otherwise the step could wait forever.
  tile.OnRemove.Add(&listening, [this](ITileView& removed) { Release(removed); });
  return true;
}

void Apex5AnimateWinningSymbolsView::Release(ITileView& tile) {
  const auto released =
      std::erase_if(animatedTiles, [&](const Core::Ref<ITileView>& listed) { return listed.Get() == &tile; });
  // The count guards against a tile that is no longer listed, which must not end the step again.
  // With two tiles listed, the first release leaves one and does nothing more; the second empties
  // the list and ends the step through Abort.
  if (released > 0 && animatedTiles.empty()) Abort();
}

void Apex5AnimateWinningSymbolsView::ReleaseAll() {
  listening.Clear();
  animatedTiles.clear();
}

void Apex5WinLinesInstaller::InstallBindings(Core::Container& container) {
  using PM = Apex5AnimateWinningSymbolsPM;
  container.Bind<PM>();
  container.BindValue(config);
  // Each delegate type stands for one presenter method, and its declared arguments must match:
  // those that take a Core::Action<> are the steps that report completion.
  BindDelegate<AnimateAllWinningSymbolOnce>(container, &PM::RequestWinningSymbolsAnimation);
  BindDelegate<AnimateBonusSymbolsIntro>(container, &PM::RequestWinningSymbolsBonusIntroAnimation);
  BindDelegate<AnimateBonusSymbolsOnce>(container, &PM::RequestBonusSymbolAnimationOnce);
  BindDelegate<AnimateMinorWinningSymbolOnce>(container, &PM::RequestWinningMinorSymbolAnimation);
  BindDelegate<AbortAnimatingSymbols>(container, &PM::Abort);
  BindDelegate<PlayBonusSymbolsIntroMusicWithDarkOverlay>(
      container, &PM::RequestPlayBonusSymbolsIntroMusicWithDarkOverlay);
  BindDelegate<AnimateBonusSymbols>(container, &PM::RequestBonusSymbolAnimation);
  BindDelegate<StopAnimateBonusSymbols>(container, &PM::RequestStopAnimateBonusSymbols);
}

void Apex5WinLinesMonoInstaller::Describe(Core::TypeTable<Apex5WinLinesMonoInstaller>& type) {
  using Self = Apex5WinLinesMonoInstaller;
  type.Base<Engine::InstallerComponent>()
      .Field("minorSymbolsIds", &Self::minorSymbolsIds)
      .Field("bonusSymbolId", &Self::bonusSymbolId)
      .Field("showDarkOverlayForFreeGamesSymbol", &Self::showDarkOverlayForFreeGamesSymbol)
      .Field("bonusSymbolsIntroMusic", &Self::bonusSymbolsIntroMusic);
}

void Apex5WinLinesMonoInstaller::InstallBindings(Core::Container& container) {
  // Filled by position, so the order must follow the fields of Apex5WinlinesConfigVO.
  container.Install<Apex5WinLinesInstaller>(Apex5WinlinesConfigVO{
      minorSymbolsIds, bonusSymbolId, showDarkOverlayForFreeGamesSymbol, bonusSymbolsIntroMusic});
}

}  // namespace Qor::Slots::Apex5
