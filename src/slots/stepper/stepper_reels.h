// Mechanical reels. The code only turns each drum to its stop; all motion is the main animator's.
#pragma once

#include <vector>

#include "engine/input/gestures.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/stepper/main_animator.h"
#include "slots/stepper/stepper_tiles.h"

namespace Qor::Slots::Reels::Stepper {

// Chooses how the present spin stops. A touch cuts a skippable stop short.
class IReelsContainerStepperExecutor {
 public:
  virtual ~IReelsContainerStepperExecutor() = default;

  virtual bool PrecogIsDecided() const = 0;
  virtual bool AnticipationIsDecided() const = 0;
  virtual void SetReelsPrecog(int precogValue, bool skippable) = 0;
  virtual void SetReelsAnticipation(int anticipationValue, float anticipationType, bool skippable) = 0;
  virtual void SetReelsNudge(float reelsNudge) = 0;
};

// Every tile of a drum, seen or not.
class IReelTilesProvider {
 public:
  virtual ~IReelTilesProvider() = default;

  virtual const TileList& GetTilesOnReel(int reelIndex) const = 0;
  virtual TileList GetTilesOnReelBySymbolId(int reelIndex, const std::string& symbolId) const = 0;
};

class IReelsContainerStepperView {
 public:
  virtual ~IReelsContainerStepperView() = default;

  virtual void Populate(const Models::ReelGridSet& reelSymbolProviders) = 0;
  virtual void UpdateVisibleTiles(const std::vector<int>& reelStops) = 0;
  virtual void SetReelStops(const std::vector<int>& reelStops,
                            const Models::ReelGridSet& reelSymbolProviders) = 0;
  virtual void Spin() = 0;
  virtual void Stop() = 0;
  virtual void QuickStop() = 0;
  virtual void SetSpinType(int spinType, bool skippable) = 0;
  virtual void SetReelsAnticipation(float anticipationType) = 0;
  virtual void SetReelsNudge(float nudgeType) = 0;
  virtual const TileList& GetTilesOnReel(int reelIndex) const = 0;
};

class IReelsContainerStepperPresenter {
 public:
  virtual ~IReelsContainerStepperPresenter() = default;

  virtual void InitView(IReelsContainerStepperView& view) = 0;
  virtual void NotifySpinCompleted() = 0;
};

// The spin scheduler of a stepper game. The visible stopped tiles are known as soon as the result is.
class ReelsContainerStepperPresenter : public Core::Object,
                                       public IReelsContainerStepperPresenter,
                                       public IReelsContainerStepperExecutor,
                                       public ISpinScheduler,
                                       public IReelTilesProvider {
 public:
  ReelsContainerStepperPresenter(IReelsModel& reelsModel, ISpinDataProvider& spinDataProvider);

  void InitView(IReelsContainerStepperView& containerView) override { view = containerView; }
  void NotifySpinCompleted() override;

  bool PrecogIsDecided() const override { return precogIsDecided; }
  bool AnticipationIsDecided() const override { return anticipationIsDecided; }
  void SetReelsPrecog(int precogValue, bool skippable) override;
  void SetReelsAnticipation(int anticipationValue, float anticipationType, bool skippable) override;
  void SetReelsNudge(float reelsNudge) override { view->SetReelsNudge(reelsNudge); }

  void Init() override;
  void Start() override;
  void RequestStop(const SpinResultVO& spinResult) override;
  void RequestQuickStop() override;
  bool IsSpinning() const override { return phase != Phase::Idle; }
  bool IsQuickStopRequested() const override { return quickStopRequested; }
  void ClearTiles() override {}
  // Drums do not support these. The first two log an error, and the others throw.
  void ForceReelStops(const std::vector<int>& reelStops) override;
  void RestoreTilesModel(const std::vector<int>& reelStops) override;
  void SaveCurrentTilesOnReels() override;
  void RestoreSavedCurrentTilesOnReels() override;
  bool WasQuickStopRequested() const override;

  const TileList& GetTilesOnReel(int reelIndex) const override { return view->GetTilesOnReel(reelIndex); }
  TileList GetTilesOnReelBySymbolId(int reelIndex, const std::string& symbolId) const override;

 private:
  enum class Phase { Idle, Spinning, Stopping };

  void Enter(Phase next);

  IReelsModel& reelsModel;
  Core::Ref<IReelsContainerStepperView> view;
  Phase phase = Phase::Idle;
  bool quickStopRequested = false;
  bool precogIsDecided = false;
  bool anticipationIsDecided = false;
};

// One drum: a tile for each strip index, around the x axis of its pivot.
class ReelStepperView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ReelStepperView>& type);
  static float GetDeltaAngle(int numberOfSymbolsOnReel) {
    return 360.0f / static_cast<float>(numberOfSymbolsOnReel);
  }

  void Init(Tiles::Stepper::ITileStepperViewFactory& factory);
  void Populate(const ReelSymbolsProvider& provider);
  // Turns the tile of that strip index to the player.
  void SetRotation(int symbolIndex, int numberOfSymbolsOnReel);
  ITileView& InstantiateTile(const std::string& symbolId, int index, float deltaAngle);

  Core::Ref<Engine::Node> symbolContainerTransform;
  Core::Ref<Engine::Node> reelPivotTransform;
  // The visible rows, and the one of them that shows the stop.
  int TileCount = 3;
  int StopPosition = 1;
  // Between the middles of two visible rows; none where nothing is drawn over the rows.
  float rowPitch = 0;
  TileList AllTiles;

 private:
  Core::Ref<Tiles::Stepper::ITileStepperViewFactory> tileFactory;
};

class ReelsContainerStepperView : public Engine::Component, public IReelsContainerStepperView {
 public:
  static void Describe(Core::TypeTable<ReelsContainerStepperView>& type);
  // Top row first. A strip index without a tile gives way to the next that has one.
  static TileList CalculateStopTilesForReel(const ReelStepperView& reelView, int stopIndex);
  static int CalculateTileIndex(int tileIndex, int stopIndex, int stopOffset, int count, int totalTiles);

  void Init(IReelsContainerStepperPresenter& containerPresenter,
            IMainStepperAnimatorPresenter& animatorPresenter,
            IVisibleStoppedTilesModel& visibleStoppedTilesModel, ITilesGridInfoModel& gridInfo);
  // Tells the grid where the middle of each visible row stands, for what draws over the drums.
  void OnStart() override;

  void Populate(const Models::ReelGridSet& reelSymbolProviders) override;
  void UpdateVisibleTiles(const std::vector<int>& reelStops) override;
  void SetReelStops(const std::vector<int>& reelStops,
                    const Models::ReelGridSet& reelSymbolProviders) override;
  void Spin() override;
  void Stop() override;
  void QuickStop() override;
  void SetSpinType(int type, bool skippable) override;
  void SetReelsAnticipation(float anticipationType) override;
  void SetReelsNudge(float nudgeType) override;
  const TileList& GetTilesOnReel(int reelIndex) const override;

  std::vector<Core::Ref<ReelStepperView>> reels;

 private:
  Engine::Animator& MachineAnimator() const { return mainAnimator->Animator()->Component(); }
  void OnTouch();
  void OnSpinCompleted();

  Core::Ref<IReelsContainerStepperPresenter> presenter;
  Core::Ref<IMainStepperAnimatorPresenter> mainAnimator;
  Core::Ref<IVisibleStoppedTilesModel> stoppedTiles;
  Core::Ref<ITilesGridInfoModel> grid;
  Core::Own<Engine::TouchRecognizer> recognizer;
  int spinType = MainStepperAnimatorConstants::NO_SPIN_TYPE;
};

void InstallStepperReels(Core::Container& container);

}  // namespace Qor::Slots::Reels::Stepper

namespace Qor::Slots {
using Reels::Stepper::IReelsContainerStepperExecutor;
using Reels::Stepper::IReelTilesProvider;
}  // namespace Qor::Slots
