#pragma once

#include <optional>
#include <string>
#include <vector>

#include "slots/audio/animation_driven_audio.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/event_task.h"
#include "slots/wilds/expanding_wilds.h"

// The wild overlays that cover an all-wild reel, and the lions that run across the screen after a lion win.
namespace Qor::Slots::YarrowPlains {

using GameFeatures::ExpandingWild::ExpandingWildVO;
using GameFeatures::ExpandingWild::GridCoords;
using GameFeatures::ExpandingWild::IExpandingWildContainerPM;

// Drives the animators of the wild overlays; none means every overlay.
struct WildAnimationSignal {
  std::string Trigger;
  std::optional<std::vector<GridCoord>> Coordinates;
};

// Places one overlay for each coordinate it is given; the view reports when the first has been scratched.
class YarrowPlainsExpandingWildContainerPM final : public Core::Object, public IExpandingWildContainerPM {
 public:
  void ExpandWildsAtReelGridCoords(const GridCoords& coords) override;
  void AllWildsHaveExpanded() override { WildsExpanded.Raise(); }
  void ClearAllExpandingWilds() override { ClearExpandedWilds.Raise(); }
  void UpdateReelsCurrentlyOccupied(std::vector<int>) override {}
};

// The first reel that shows nothing but the wild, if any.
std::optional<int> FindWildReel(const SymbolGrid& grid, const std::string& wild);

class YarrowPlainsExpandAllWildsTask final : public Sequences::EventTask {
 public:
  YarrowPlainsExpandAllWildsTask(ISpinDataProvider& spinData, IExpandingWildContainerPM& container,
                                 const ExpandingWildVO& settings)
      : spinData(spinData), container(container), wild(settings.wildSymbolID) {}

 private:
  void Wait() override;

  ISpinDataProvider& spinData;
  IExpandingWildContainerPM& container;
  std::string wild;
};

class YarrowPlainsExpandingWildView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<YarrowPlainsExpandingWildView>& type);
  void Init(IExpandingWildContainerPM& container, ITilesGridInfoModel& grid,
            Audio::IAnimationDrivenAudioPlayerController& audio, Core::SignalBus& bus);

  std::size_t OverlayCount() const { return wildTilesList.size(); }

 private:
  struct WildTileView {
    Core::Ref<Engine::Node> WildView;
    Engine::Animator* Animator() const;
  };

  void Expand(GridCoord coord);
  void Clear();
  void Animate(const WildAnimationSignal& signal);
  void OnUpdate() override;

  std::vector<Core::Own<Engine::Template>> wildSymbolList;
  float wildTileZPos = 0;
  std::string lionSoundId = "snd_lion";
  std::string scratchSoundId = "scratch";
  Core::Ref<IExpandingWildContainerPM> pm;
  Core::Ref<ITilesGridInfoModel> tiles;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audioPlayer;
  std::vector<std::pair<GridCoord, WildTileView>> wildTilesList;
  std::optional<WildTileView> firstWildTile;
  std::size_t index = 0;
  bool waitingForScratch = false;
};

class ILionStampedeExecutor {
 public:
  virtual ~ILionStampedeExecutor() = default;
  virtual void ShowLions(int count) = 0;
  Core::Event<> Completed;
};

class ILionStampedePM {
 public:
  virtual ~ILionStampedePM() = default;
  virtual void NotifyComplete() = 0;
  Core::Event<int> StampedeRequested;
};

class LionStampedePresenter final : public Core::Object,
                                    public ILionStampedeExecutor,
                                    public ILionStampedePM {
 public:
  void ShowLions(int count) override { StampedeRequested.Raise(count); }
  void NotifyComplete() override { Completed.Raise(); }
};

// The distinct cells that the lion's wins cover.
int CountLionPositions(const std::vector<WinLineVO>& lines);

class ShowLionStampedeTask final : public Sequences::EventTask {
 public:
  ShowLionStampedeTask(IWinDataProvider& wins, ILionStampedeExecutor& executor)
      : wins(wins), executor(executor) {}

 private:
  void Wait() override {
    CompleteOn(executor.Completed);
    executor.ShowLions(CountLionPositions(wins.GetWinLines()));
  }

  IWinDataProvider& wins;
  ILionStampedeExecutor& executor;
};

struct LionView {
  static void Describe(Core::TypeTable<LionView>& type);
  Core::Ref<Engine::Node> lion;
  Engine::Vec3 offset{};
};

// One lion always, a lioness from 4 lion cells on, another from 6; each runs from the start to the end point.
class LionStampedeView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LionStampedeView>& type);
  void Init(ILionStampedePM& presenter);

 private:
  struct Run {
    LionView* animal;
    Engine::Vec3 from;
    float seconds;
    float elapsed = 0;
  };

  void Stampede(int count);
  void Start(LionView& animal);
  void Hide(LionView& animal);
  void OnUpdate() override;

  Core::Ref<Engine::Node> startPoint;
  Core::Ref<Engine::Node> endPoint;
  float speed = 1;
  LionView lion;
  LionView lionessA;
  LionView lionessB;
  Core::Ref<ILionStampedePM> pm;
  std::vector<Run> running;
};

}  // namespace Qor::Slots::YarrowPlains
