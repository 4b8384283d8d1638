// How a partner game animates its winning symbols: the bonus symbol apart from the lines that pay.
#pragma once

#include <vector>

#include "core/delegate.h"
#include "slots/audio/audio_sources.h"
#include "slots/multiplier/multiplier_model.h"
#include "slots/overlays/overlays.h"
#include "slots/partner/win_lines_config.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/win_presentation/animate_multipliers.h"

namespace Qor::Slots::Apex5 {

CORE_DELEGATE(AnimateAllWinningSymbolOnce, Core::Action<>);
CORE_DELEGATE(AnimateBonusSymbolsIntro, Core::Action<>);
CORE_DELEGATE(AnimateBonusSymbolsOnce, Core::Action<>);
CORE_DELEGATE(AnimateMinorWinningSymbolOnce, Core::Action<>);
CORE_DELEGATE(AbortAnimatingSymbols);
CORE_DELEGATE(PlayBonusSymbolsIntroMusicWithDarkOverlay, Core::Action<>);
CORE_DELEGATE(AnimateBonusSymbols);
CORE_DELEGATE(StopAnimateBonusSymbols);

// The rules. One step is pending at a time, and one with nothing to show completes at once.
class Apex5AnimateWinningSymbolsPM : public Core::Object {
 public:
  using Points = std::vector<Engine::Vec2>;

  Apex5AnimateWinningSymbolsPM(IWinDataProvider& wins, IVisibleStoppedTilesModel& stoppedTiles,
                               GameFeatures::Multiplier::IMultiplierModel* multiplierModel,
                               ITilesGridInfoModel& grid, IAnimateMultiplierPM* animateMultipliers,
                               Audio::IAudioSources& audioSources, const Apex5WinlinesConfigVO& config);

  // Every line but those of the bonus symbol, with the multipliers.
  void RequestWinningSymbolsAnimation(Core::Action<> complete);
  void RequestWinningMinorSymbolAnimation(Core::Action<> complete);
  void RequestBonusSymbolAnimationOnce(Core::Action<> complete);
  void RequestWinningSymbolsBonusIntroAnimation(Core::Action<> complete);
  void RequestPlayBonusSymbolsIntroMusicWithDarkOverlay(Core::Action<> complete);
  // Loops until it is stopped.
  void RequestBonusSymbolAnimation();
  void RequestStopAnimateBonusSymbols() { AnimateSymbolsLoopStopRequested.Raise(); }
  void Abort() { AbortAnimatingSymbols.Raise(); }
  void NotifyAnimationsComplete();

  Core::Event<> AbortAnimatingSymbols;
  Core::Event<const TileList&> AnimateSymbolsBonusIntroRequested;
  Core::Event<const TileList&> AnimateSymbolsRequested;
  Core::Event<const TileList&> AnimateSymbolsLoopRequested;
  Core::Event<> AnimateSymbolsLoopStopRequested;
  // With the points that stay bright and the size of a tile.
  Core::Event<const Points&, Engine::Vec2> ShowDarkOverlayRequested;
  // The same, for some seconds.
  Core::Event<const Points&, Engine::Vec2, float> ShowTimedDarkOverlayRequested;
  Core::Event<> HideDarkOverlayRequested;

 private:
  const WinLineVO* FirstLineOf(const std::vector<std::string>& symbolIds) const;
  const WinLineVO* BonusLine() const { return FirstLineOf({config.bonusSymbolId}); }
  // Returns whether there is a bonus line.
  bool AnimateBonusLine(Core::Event<const TileList&>& request);
  Engine::Vec2 TileSize() const { return {grid.GetTileWidth(), grid.GetTileHeight()}; }
  void Finish();

  IWinDataProvider& wins;
  IVisibleStoppedTilesModel& stoppedTiles;
  GameFeatures::Multiplier::IMultiplierModel* multiplierModel;
  ITilesGridInfoModel& grid;
  // Absent in a game without looping win lines.
  IAnimateMultiplierPM* animateMultipliers;
  Audio::IAudioSources& audioSources;
  Apex5WinlinesConfigVO config;
  Core::Action<> onComplete;
};

// Plays what the rules ask for, and reports when the last tile has finished.
class Apex5AnimateWinningSymbolsView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<Apex5AnimateWinningSymbolsView>& type);

  void Init(Apex5AnimateWinningSymbolsPM& animateSymbolsPM, MaskableDarkOverlayView& darkOverlayView);

 private:
  void AnimateOnce(const TileList& tiles, TileAnimation animation);
  void StartLoop(const TileList& tiles);
  void StopLoop();
  void Abort();
  void ShowOverlayFor(const std::vector<Engine::Vec2>& points, Engine::Vec2 tileSize, float seconds);
  // Returns false for a tile that is listed already.
  bool List(ITileView& tile);
  void Release(ITileView& tile);
  void ReleaseAll();

  Core::Ref<Apex5AnimateWinningSymbolsPM> presenter;
  Core::Ref<MaskableDarkOverlayView> darkOverlay;
  TileList animatedTiles;
  Core::Scope listening{this};
};

class Apex5WinLinesInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit Apex5WinLinesInstaller(Apex5WinlinesConfigVO config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  Apex5WinlinesConfigVO config;
};

// The same from a scene.
class Apex5WinLinesMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<Apex5WinLinesMonoInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  std::vector<std::string> minorSymbolsIds = Apex5WinlinesConfigVO().minorSymbolsIds;
  std::string bonusSymbolId = Apex5WinlinesConfigVO().bonusSymbolId;
  bool showDarkOverlayForFreeGamesSymbol = false;
  Core::Own<Engine::SoundClip> bonusSymbolsIntroMusic;
};

}  // namespace Qor::Slots::Apex5
