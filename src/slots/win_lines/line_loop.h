/*
 * Declares the parts that repeat the winning lines of a spin, or run through them once and call
 * back. StartWinLinesLoop and the other delegates are bound to WinLinesLoopPM, which answers a
 * start with one of two request events that carry all the data to play. WinLinesLoopView listens,
 * plays the lines and reports back through NotifyWinLineStarted and NotifyCompleted.
 * LoopingWinlinesConfigVO sets the order of the lines, the pause, the dark overlay and the choice
 * of multipliers.
 */
#pragma once

#include <string>
#include <vector>

#include "core/delegate.h"
#include "engine/scene/context.h"
#include "slots/overlays/overlays.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/utils/scene_installer.h"
#include "slots/win_presentation/animate_multipliers.h"

// Animates the tiles of one winning line after another, in a loop or once.
namespace Qor::Slots::WinPresentation::Features::WinLines {

struct WinLinesLoopPriorityVO {
  static void Describe(Core::TypeTable<WinLinesLoopPriorityVO>& type);

  // When off, the lines stay sorted by win and winning type, and the list below is not read.
  bool UsePriority = false;
  // Lines that start with these symbols come first, in this order.
  std::vector<std::string> PrioritySymbolsInLoopAnimation;
};

struct LoopingWinlinesConfigVO {
  static void Describe(Core::TypeTable<LoopingWinlinesConfigVO>& type);

  // Inclusive: with 5, a line of five symbols qualifies and one of four does not.
  int minimumSymbolsOfAKindWinForDarkOverlay = 5;
  bool shouldShowDarkOverlayOnlyOnFreespins = true;
  // Read when the bindings are made, where it picks the IAnimateMultiplierPM; it has no effect on
  // requests later.
  bool includeOnlyWinLineMultipliers = false;
  // Counted from the end of the line's last tile animation, not from its start.
  float secondsBetweenWinLines = 0.5f;
  WinLinesLoopPriorityVO winLinesPriorityConfig;
  // Left out of a single pass only.
  std::vector<std::string> symbolsNotToAnimate;
};

// Also carries the multipliers, in which case only the tiles and positions are filled and the
// other fields keep their defaults.
struct WinLineToAnimateVO {
  void AddExtraWinline(const TileList& tiles, const std::vector<Engine::Vec2>& worldCoords);

  TileList WinLine;
  std::vector<Engine::Vec2> WorldCoords;
  bool ShouldHaveDarkOverlay = false;
  std::int64_t Win = 0;
  // Decides the order between lines of equal win.
  int WinningType = 1;
  // Passed on to the listeners of WinLinesStarted; it does not affect the animation.
  int NumberOfWays = 1;
};

// Holds everything the view needs for all its passes, so that the view asks the model for no data
// while it plays.
struct AnimateWinLineRequestedVO {
  std::vector<WinLineToAnimateVO> BaseWinLines;
  // Animated together with every line.
  WinLineToAnimateVO Multipliers;
  // Width and height of a tile, handed to the dark overlay with the positions of a line.
  Engine::Vec2 TileInfo{};
  // Ends the run after the last line instead of going back to the first.
  bool Single = false;
};

class AnimateAllMultipliers final : public Core::Object, public IAnimateMultiplierPM {
 public:
  std::vector<GridCoord> GetMultipliers(
      const GameFeatures::Multiplier::IMultiplierModel& model) const override;
};

// Adds no tiles of its own: a multiplier is animated only if its tile belongs to the winning line
// being played.
class AnimateMultipliersAsPartOfWinLine final : public Core::Object, public IAnimateMultiplierPM {
 public:
  std::vector<GridCoord> GetMultipliers(const GameFeatures::Multiplier::IMultiplierModel&) const override {
    return {};
  }
};

// Bound only in games with HasLoopingWinlines.
class IWinLinesLoopPM {
 public:
  virtual ~IWinLinesLoopPM() = default;
  // Called each time a line starts, so in a loop the same line is announced again on every round.
  virtual void NotifyWinLineStarted(std::int64_t win, int ways) = 0;
  // Called at the end of a single pass, and also for a request of either kind that has no lines.
  virtual void NotifyCompleted() = 0;

  // With the line's win and its ways.
  Core::Event<std::int64_t, int> WinLinesStarted;
  Core::Event<> StopAnimateWinLines;
  Core::Event<AnimateWinLineRequestedVO> AnimateWinLineRequested;
  Core::Event<AnimateWinLineRequestedVO> AnimateBonusOutroWinLineRequested;
};

class WinLinesLoopPM final : public Core::Object, public IWinLinesLoopPM {
 public:
  WinLinesLoopPM(IWinDataProvider& wins, ISpinDataProvider& spinData, IVisibleStoppedTilesModel& tiles,
                 GameFeatures::Multiplier::IMultiplierModel& multipliers, ITilesGridInfoModel& grid,
                 IAnimateMultiplierPM& animateMultipliers, const LoopingWinlinesConfigVO& config)
      : wins(wins),
        spinData(spinData),
        tiles(tiles),
        multipliers(multipliers),
        grid(grid),
        animateMultipliers(animateMultipliers),
        config(config) {}

  void StartWinLines() { AnimateWinLineRequested.Raise(MakeRequest(false)); }
  // Keeps one callback: a second call before the first pass has ended replaces the earlier one.
  void StartWinLinesOnce(Core::Action<> onCompleted);
  void StartBonusOutroWinLines() { AnimateBonusOutroWinLineRequested.Raise(MakeRequest(false)); }
  // A single pass that is stopped does not call back.
  void StopWinLines() { StopAnimateWinLines.Raise(); }
  void NotifyWinLineStarted(std::int64_t win, int ways) override { WinLinesStarted.Raise(win, ways); }
  void NotifyCompleted() override { CallComplete(); }
  // The action is taken out before it runs, so the callback can start another single pass and
  // store a new action.
  void CallComplete() { completed.Take()(); }

 private:
  AnimateWinLineRequestedVO MakeRequest(bool single) const;
  std::vector<WinLineToAnimateVO> GenerateWinLinesToAnimate(bool withSkipSymbols) const;
  WinLineToAnimateVO GenerateMultiplierWinLineToAnimate() const;
  bool ShouldShowDarkOverlay(int winsInARow) const;

  IWinDataProvider& wins;
  ISpinDataProvider& spinData;
  IVisibleStoppedTilesModel& tiles;
  GameFeatures::Multiplier::IMultiplierModel& multipliers;
  ITilesGridInfoModel& grid;
  IAnimateMultiplierPM& animateMultipliers;
  // The model's own copy, so changing the config after construction does not reach it.
  LoopingWinlinesConfigVO config;
  Core::Action<> completed;
};

class WinLinesLoopView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WinLinesLoopView>& type);
  void Init(IWinLinesLoopPM& loopModel, MaskableDarkOverlayView& overlay, float seconds);

 private:
  void Begin(const AnimateWinLineRequestedVO& newRequest, TileAnimation animation);
  void AnimateNextWinline();
  void OnTileCompleted(ITileView& tile, const std::string& animation);
  void PauseAfterLine();
  void Stop();

  Core::Ref<IWinLinesLoopPM> model;
  Core::Ref<MaskableDarkOverlayView> darkOverlay;
  float secondsBetweenWinLines = 0;
  // Replaced as a whole by Begin; a loop reads it again on every round.
  AnimateWinLineRequestedVO request;
  std::string tileAnimation;
  // Index of the line to play next, already one past the line on show. It may equal the number of
  // lines, which marks the end of a round.
  std::size_t nextLine = 0;
  // Tiles of the present line that have not finished yet; the pause begins when the last one
  // leaves.
  TileList animatingTiles;
  // What the present line waits for.
  Core::Scope line{this};
};

CORE_DELEGATE(StartWinLinesLoop);
CORE_DELEGATE(StartBonusOutroWinLinesLoop);
CORE_DELEGATE(StopWinLinesLoop);
// The only start that takes a callback, which runs after the pause of the last line.
CORE_DELEGATE(StarWinLinesSingleLoop, Core::Action<> completed);

class LoopingWinLinesInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit LoopingWinLinesInstaller(LoopingWinlinesConfigVO config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  LoopingWinlinesConfigVO config;
};

// The same from a scene.
class LoopingWinLinesMonoInstaller final
    : public SceneInstaller<LoopingWinLinesInstaller, LoopingWinlinesConfigVO> {
 public:
  static void Describe(Core::TypeTable<LoopingWinLinesMonoInstaller>& type) {
    // With the config as a base, its described fields become part of the component's own table.
    type.Base<Engine::InstallerComponent>().Base<LoopingWinlinesConfigVO>();
  }
};

}  // namespace Qor::Slots::WinPresentation::Features::WinLines

namespace Qor::Slots {
using WinPresentation::Features::WinLines::IWinLinesLoopPM;
}
