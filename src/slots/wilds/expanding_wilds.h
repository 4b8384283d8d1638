/*
 * Declares the parts that make wilds grow over whole reels: a container that chooses and schedules
 * them, a view for one grown wild, sequence tasks and the installers that bind them. Tasks call
 * the container through IExpandingWildContainerPM, and the container answers with events, so it
 * holds no reference to a view. ExpandWildAtPosition tells a listener to show a wild, and
 * ClearExpandedWilds tells it to take the wilds away. Tiles hidden under grown wilds come back
 * only through ClearAllExpandingWilds.
 */
#pragma once

#include "engine/content/template.h"
#include "engine/scene/context.h"
#include "slots/animation/curve_slide.h"
#include "slots/animation/marker_wait.h"
#include "slots/animation/ticker.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reel_tasks.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/event_task.h"
#include "slots/symbols/symbol_catalogue.h"

namespace Qor::Slots::GameFeatures::ExpandingWild {

using Reels::Models::GridCoords;

// EXPAND_WILD is played as a wild's tile is hidden, VO_WILD as a reel with a selected wild stops.
CORE_ENUM(ExpandingWildAudio, EXPAND_WILD, VO_WILD);

// ExpandWildsTask searches for wildSymbolID, while the container's own selection asks
// ISymbolIDProvider. The two must name the same symbol if both are to find the same wilds.
struct ExpandingWildVO {
  static void Describe(Core::TypeTable<ExpandingWildVO>& type);

  std::string wildSymbolID;
  Engine::Curve SlidingCurve;
};

// ExpandingWildInstaller fills this by position, so reordering the members means changing that
// call too.
struct ExpandingWildConfigVO {
  static void Describe(Core::TypeTable<ExpandingWildConfigVO>& type);

  Audio::AudioClipMap audioClips;
  Core::Own<Engine::Template> ExpandingWildPrefab;
  ExpandingWildVO expandingWildVO;
};

// These two carry no data; their types tell the view which animator state it is waiting for. The
// first counts when its state is entered, the second when its state is left.
class ExpandingWildAnimationEvent final : public MechanimAnimationEvent {};
class ExpandingWildFadeOutCompleteAnimationEvent final : public MechanimAnimationEvent {};

// Decides which wilds grow over their reels, and when. The title's container view shows them.
class IExpandingWildContainerPM {
 public:
  virtual ~IExpandingWildContainerPM() = default;

  // They expand when their reels stop, or at once on reels that have stopped; WildsExpanded is raised at
  // once.
  virtual void ExpandWildsAtReelGridCoords(const GridCoords& coords) = 0;
  // Raises WildsExpanded once more, so whatever waits on that event at the time goes on.
  virtual void AllWildsHaveExpanded() = 0;
  virtual void ClearAllExpandingWilds() = 0;
  // Replaces the whole list. It affects later selections only; wilds that have already expanded
  // stay as they are.
  virtual void UpdateReelsCurrentlyOccupied(std::vector<int> reels) = 0;

  Core::Event<> WildsExpanded;
  Core::Event<> ClearExpandedWilds;
  // By the time this is raised the tile at the coordinate is already hidden, so a listener that
  // shows nothing leaves a gap on the reel.
  Core::Event<GridCoord> ExpandWildAtPosition;
};

class ExpandingWildContainerPM final : public Core::Object, public IExpandingWildContainerPM {
 public:
  ExpandingWildContainerPM(Animation::ITicker& ticker, IVisibleStoppedTilesModel& stoppedTiles,
                           Audio::IAudioSources& sources, Audio::IAudioClipModel& clips,
                           IReelsContainerPM& reels, IReelsGridStateModel& gridState, IReelsModel& strips,
                           Symbols::ISymbolIDProvider& symbolIds, IWinDataProvider& wins);

  void ExpandWildsAtReelGridCoords(const GridCoords& coords) override;
  void AllWildsHaveExpanded() override { WildsExpanded.Raise(); }
  void ClearAllExpandingWilds() override;
  void UpdateReelsCurrentlyOccupied(std::vector<int> reels) override {
    currentlyOccupiedReels = std::move(reels);
  }

 private:
  void SelectWilds();
  void OnReelStop(int reel);
  void ExpandScheduled();

  IVisibleStoppedTilesModel& stoppedTiles;
  Audio::IAudioSources& sources;
  Audio::IAudioClipModel& clips;
  Symbols::ISymbolIDProvider& symbolIds;
  IWinDataProvider& wins;
  // Kept as a member so that the first start's handler can cancel its own subscription.
  Core::Handle firstSpin;
  // These expand on the next tick.
  GridCoords createViewDelays;
  // Cells whose tiles ExpandScheduled has hidden, kept from spin to spin until
  // ClearAllExpandingWilds shows them again.
  GridCoords expandedWildOrigins;
  // The latest selection without occupied reels. Each new selection replaces it rather than adding
  // to it.
  GridCoords coordsOnUnoccupiedReels;
  std::vector<int> currentlyOccupiedReels;
  // Since the reels last started.
  std::vector<int> stoppedReels;
};

// One wild, which moves to the middle of its reel and grows there.
class ExpandingWildView : public Engine::Component {
 public:
  class Factory final : public Core::Object {
   public:
    Factory(Core::Own<Engine::Template> prefab, Core::Container& instantiator)
        : prefab(std::move(prefab)), instantiator(instantiator) {}
    // The scene owns the wild.
    ExpandingWildView& Create() const;

   private:
    // Kept for as long as the factory lives, since each Create makes a new instance from it. The
    // container beside it is held by reference and must outlive the factory.
    Core::Own<Engine::Template> prefab;
    Core::Container& instantiator;
  };

  static void Describe(Core::TypeTable<ExpandingWildView>& type);

  // Must run before ShowAtPosition, which needs both the grid and the curve taken here.
  virtual void OnPostInject(ITilesGridInfoModel& gridInfo, const ExpandingWildVO& settings);
  virtual void ShowAtPosition(GridCoord coord);
  // Gives 0 until ShowAtPosition has run, which cannot be told apart from the first reel.
  int ReelIndex() const { return reelIndex; }
  void Destroy(bool fade);

  // Raised when the animator enters the state marked with ExpandingWildAnimationEvent, which is
  // later than the end of the slide.
  Core::Event<ExpandingWildView&> ExpansionCompleted;

 protected:
  void ShiftToCenterOfReelX(int reel);

  Core::Ref<ITilesGridInfoModel> grid;
  int reelIndex = 0;

 private:
  void OnUpdate() override;

  Engine::Curve curve;
  Animation::CurveSlide expansionTween;
  Animation::MarkerWait marker{this};
};

// Hands the container the visible wilds, or only those on reels that take part in a win.
class ExpandWildsTaskBase : public Sequences::EventTask {
 protected:
  ExpandWildsTaskBase(IExpandingWildContainerPM& container, IVisibleStoppedTilesModel& stoppedTiles,
                      std::string symbolId, IWinDataProvider* onlyOnReelsOf)
      : container(container),
        stoppedTiles(stoppedTiles),
        symbolId(std::move(symbolId)),
        wins(onlyOnReelsOf) {}

 private:
  void Wait() override;

  IExpandingWildContainerPM& container;
  IVisibleStoppedTilesModel& stoppedTiles;
  std::string symbolId;
  // Null means that every visible wild is taken. The task does not own the provider.
  IWinDataProvider* wins;
};

// The flag becomes the presence or absence of the win provider: true passes null, and the base
// class then skips its filter.
struct ExpandWildsTask final : ExpandWildsTaskBase {
  ExpandWildsTask(bool expandAll, IExpandingWildContainerPM& container, IVisibleStoppedTilesModel& tiles,
                  const ExpandingWildVO& settings, IWinDataProvider& wins)
      : ExpandWildsTaskBase(container, tiles, settings.wildSymbolID, expandAll ? nullptr : &wins) {}
};

// The symbol is asked for once, when the task is constructed; a later change in the provider does
// not reach it.
struct ExpandAllWildsTask final : ExpandWildsTaskBase {
  ExpandAllWildsTask(IExpandingWildContainerPM& container, IVisibleStoppedTilesModel& tiles,
                     Symbols::ISymbolIDProvider& symbolIds)
      : ExpandWildsTaskBase(container, tiles, symbolIds.GetWildSymbolID(), nullptr) {}
};

// Looks for the fixed symbol below, whatever the settings or the symbol provider say.
struct ExpandWinnigWildsTask final : ExpandWildsTaskBase {
  static constexpr char WILD_SYMBOL_ID[] = "Z";

  ExpandWinnigWildsTask(IExpandingWildContainerPM& container, IVisibleStoppedTilesModel& tiles,
                        IWinDataProvider& wins)
      : ExpandWildsTaskBase(container, tiles, WILD_SYMBOL_ID, &wins) {}
};

struct ClearExpandedWildsTask final
    : Reels::Tasks::ServiceCallTask<IExpandingWildContainerPM,
                                    &IExpandingWildContainerPM::ClearAllExpandingWilds> {
  using ServiceCallTask::ServiceCallTask;
};

class ExpandingWildNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit ExpandingWildNormalInstaller(ExpandingWildConfigVO config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  ExpandingWildConfigVO config;
};

class ExpandingWildInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<ExpandingWildInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  Audio::AudioClipMap audioClips;
  Core::Own<Engine::Template> prefab;
  ExpandingWildVO settings;
};

}  // namespace Qor::Slots::GameFeatures::ExpandingWild
