/*
 * Animates all winning tiles together under a dark overlay, with a summary sound that depends on
 * the size of the win. ShowSequence starts an alarm and the tile animations, and the sequence ends
 * when both the alarm has run out and the last tile has finished. Abort is the meeting point: the
 * alarm, the last tiles and the abort delegate all call it.
 */
#include "slots/win_presentation/all_winning_symbols.h"

#include "slots/utils/bind_delegate.h"
#include "slots/win_lines/highlights.h"

namespace Qor::Slots::WinPresentation::Features::AllWinningSymbols {

void AllWinningSymbolsConfigVO::Describe(Core::TypeTable<AllWinningSymbolsConfigVO>& type) {
  using Self = AllWinningSymbolsConfigVO;
  type.Field("VoiceOverSounds", &Self::VoiceOverSounds).Field("sfx", &Self::sfx);
}

void AllWinningSymbolsPM::ShowSequence(Core::Action<> onCompleted) {
  // Added before the check for an empty win, so the caller hears of completion in that case too.
  completed.Add(onCompleted);
  const std::vector<GridCoord> coords = wins.GetWinningCoordinates();
  if (coords.empty()) return completed.RaiseOnce();
  timerCompletedBeforeAnimation = false;
  if (alarm) alarm->Destroy();
  alarm = stopwatch.GetTimerFor(TIME);
  alarm->OnComplete.Add(this, &AllWinningSymbolsPM::Abort);
  ShowRequested.Raise(grid.ConvertWinCoordsToWorldPositions(coords),
                      {grid.GetTileWidth(), grid.GetTileHeight()});
  AnimateTiles(coords);
  sources.SoundEffects().PlayOneShot(clips.GetAudioClip(SummarySound()));
}

void AllWinningSymbolsPM::AnimateTiles(const std::vector<GridCoord>& coords) {
  animatingTiles.clear();
  WinLines::AddDistinctTiles(animatingTiles, tiles.GetTilesForCoords(coords));
  // Loops over a copy, because OnTileCompleted removes tiles from animatingTiles and could
  // otherwise disturb the loop.
  for (const Core::Ref<ITileView>& tile : TileList(animatingTiles)) {
    tile->TileAnimator().Completed.Add(this, &AllWinningSymbolsPM::OnTileCompleted);
    tile->TileAnimator().Animate(TileAnimation::WIN);
  }
}

void AllWinningSymbolsPM::OnTileCompleted(ITileView& tile, const std::string& animation) {
  if (animation != TileAnimationId::WIN) return;
  tile.TileAnimator().Completed.RemoveAll(this);
  WinLines::RemoveTile(animatingTiles, tile);
  if (timerCompletedBeforeAnimation) Abort();
}

AllWinningSymbolsSFX AllWinningSymbolsPM::SummarySound() const {
  const float timesBet = wins.GetWinAsMultipleOfBet();
  // Exactly 15 times the bet is still medium and exactly 10 already is; 9.9 is low.
  if (timesBet > 15) return AllWinningSymbolsSFX::WinSummaryHigh;
  return timesBet >= 10 ? AllWinningSymbolsSFX::WinSummaryMedium : AllWinningSymbolsSFX::WinSummaryLow;
}

void AllWinningSymbolsPM::Abort() {
  // Without an alarm no sequence is running, so late or repeated calls do nothing.
  if (!alarm) return;
  timerCompletedBeforeAnimation = true;
  // Suppose tiles end at 1.5 and 3 seconds: the alarm at 2 sets the flag and returns here, and the
  // tile at 3 calls again and gets through.
  if (!animatingTiles.empty()) return;
  // The alarm is cleared before the events are raised, so a handler that calls Abort again stops
  // at the first check.
  std::exchange(alarm, nullptr)->Destroy();
  HideRequested.Raise();
  completed.RaiseOnce();
}

void AllWinningSymbolsView::Describe(Core::TypeTable<AllWinningSymbolsView>& type) {
  using Self = AllWinningSymbolsView;
  type.Base<Engine::Component>().Inject(&Self::Init);
}

void AllWinningSymbolsView::Init(IAllWinningSymbolsPM& model, MaskableDarkOverlayView& overlay) {
  model.ShowRequested.Add(
      this, [dark = Core::Ref<MaskableDarkOverlayView>(overlay)](
                const std::vector<Engine::Vec2>& points, Engine::Vec2 size) { dark->Show(points, size); });
  model.HideRequested.Add(&overlay, &MaskableDarkOverlayView::Hide);
}

void AllWinningSymbolsNormalInstaller::InstallBindings(Core::Container& container) {
  container.Bind<AllWinningSymbolsPM>().As<IAllWinningSymbolsPM>();
  BindDelegate<ShowAllWinningSymbols>(container, &AllWinningSymbolsPM::ShowSequence);
  BindDelegate<AbortAllWinningSymbolsPresentation>(container, &AllWinningSymbolsPM::Abort);
  container.BindValue(config.VoiceOverSounds).Id("AllWin");
  Audio::AudioMapUtils::InstallAudio(container, config.sfx.GetValues<AllWinningSymbolsSFX>());
}

}  // namespace Qor::Slots::WinPresentation::Features::AllWinningSymbols
