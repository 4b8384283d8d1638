/*
 * Declares the rocket feature: its data, its view, the presenter between view and tasks, and the
 * sequence steps that use them. The data provider joins the backend's reply with the symbols on
 * the stopped reels into one RocketInfoVO. ShowRocketTask gives that to a new RocketView, which
 * announces itself to the presenter. FadeAndRemoveRocketTask never touches the view: it asks
 * through IRocketExecutor, the presenter passes the request on through IRocketPM, and the answer
 * returns the same way.
 */
#pragma once

#include "engine/content/template.h"
#include "slots/animation/marker_wait.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/rocket/rocket_data.h"
#include "slots/sequences/event_task.h"
#include "slots/win_lines/highlights.h"

namespace Qor::Slots::GameFeatures::Rocket {

using WinPresentation::Features::WinLines::ILinkedTilesModel;

struct RocketInfoVO {
  // Holds a RocketDirection as a plain number, the form in which the animators are given it.
  int Direction = 0;
  // The path, and then the rocket's own cell.
  std::vector<GridCoord> WildCoords;
  // Row of the rocket's own cell, equal to the y of the last entry in WildCoords.
  int RocketY = 0;
};

struct RocketConfigurationVO {
  static void Describe(Core::TypeTable<RocketConfigurationVO>& type);

  Core::Own<Engine::Template> RocketPrefab;
};

// What the rocket task builds from.
struct RocketConfiguration {
  Core::Own<Engine::Template> RocketPrefab;
};

// The two markers differ only by type, and RocketView waits for each of them separately.
class RocketFrameCompletedMechanimEvent final : public MechanimAnimationEvent {};
class RocketSpinCompletedMechanimEvent final : public MechanimAnimationEvent {};

class IRocketDataProvider {
 public:
  virtual ~IRocketDataProvider() = default;
  virtual bool HasRocket() const = 0;
  // Throws unless the result has a rocket and the reels show exactly one.
  virtual RocketInfoVO GetRocketInfo() const = 0;
};

class RocketDataProvider final : public Core::Object, public IRocketDataProvider {
 public:
  // The symbol id by which the rocket's cell is found on the reels.
  static constexpr char RocketSymbolId[] = "RW";

  // Both are kept as references, so they must outlive the provider.
  RocketDataProvider(ISpinDataProvider& spinData, IVisibleStoppedTilesModel& tiles)
      : spinData(spinData), tiles(tiles) {}
  bool HasRocket() const override;
  RocketInfoVO GetRocketInfo() const override;

 private:
  ISpinDataProvider& spinData;
  IVisibleStoppedTilesModel& tiles;
};

class IRocketPM {
 public:
  virtual ~IRocketPM() = default;
  virtual void NotifyRocketInProgress() = 0;
  virtual void NotifyFadeCompleted() = 0;

  // Raised by RequestFade while a rocket is in progress; the view answers it with
  // NotifyFadeCompleted.
  Core::Event<> FadeRocketRequested;
};

class IRocketExecutor {
 public:
  virtual ~IRocketExecutor() = default;
  // Completes at once when no rocket is on screen.
  virtual void RequestFade() = 0;

  Core::Event<> RocketFadeCompleted;
};

// Connects the view with the fade task and remembers whether there is a view to fade. The flag is
// set when a view is initialized and cleared when its fade is done.
class RocketPM final : public Core::Object, public IRocketPM, public IRocketExecutor {
 public:
  void NotifyRocketInProgress() override { rocketInProgress = true; }
  void NotifyFadeCompleted() override {
    // Cleared before the event is raised, so a handler that requests another fade gets an
    // immediate completion instead of a request that no view answers.
    rocketInProgress = false;
    RocketFadeCompleted.Raise();
  }
  // Exactly one event is raised. The condition picks the event object itself, not a copy, so its
  // subscribers are the ones called.
  void RequestFade() override { (rocketInProgress ? FadeRocketRequested : RocketFadeCompleted).Raise(); }

 private:
  bool rocketInProgress = false;
};

struct RocketWildTile {
  static void Describe(Core::TypeTable<RocketWildTile>& type);

  GridCoord coord;
  // The tile that stands in for the grid cell at coord when wins are shown.
  Core::Ref<ITileView> TileView;
};

// The rocket's flight, and the tiles on which the wins along its path are shown.
class RocketView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RocketView>& type);
  void Init(IRocketPM& presenter);
  void Show(const RocketInfoVO& rocket);
  const std::vector<RocketWildTile>& GetRocketWildTiles() const { return rocketWildTiles; }

  // Raised when the frame marker exits, which is what ShowRocketTask waits for.
  Core::Event<> Completed;

 private:
  void OnCreate() override;
  void ShowFrame();

  Core::Ref<Engine::Animator> frame;
  Core::Ref<Engine::Animator> flight;
  Core::Ref<Engine::Animator> starter;
  std::vector<RocketWildTile> rocketWildTiles;
  // Kept from Show because ShowFrame runs later, from a marker, and gets no arguments.
  RocketInfoVO info;
  Animation::MarkerWait spinDone{this};
  Animation::MarkerWait frameDone{this};
};

class HasRocketCondition final : public Sequences::AbstractCondition {
 public:
  explicit HasRocketCondition(IRocketDataProvider& data) : data(data) {}
  // Checks only the spin result, not the reels, so a true answer does not guarantee that
  // GetRocketInfo will succeed.
  bool isMet() override { return data.HasRocket(); }

 private:
  IRocketDataProvider& data;
};

class ShowRocketTask final : public Sequences::EventTask {
 public:
  ShowRocketTask(const RocketConfiguration& config, Core::Container& instantiator, IRocketDataProvider& data,
                 ILinkedTilesModel& linked, IVisibleStoppedTilesModel& tiles)
      : prefab(config.RocketPrefab), instantiator(instantiator), data(data), linked(linked), tiles(tiles) {}

 private:
  void Wait() override;

  // The task holds the template itself, and so does not need the configuration after construction.
  Core::Own<Engine::Template> prefab;
  Core::Container& instantiator;
  IRocketDataProvider& data;
  ILinkedTilesModel& linked;
  IVisibleStoppedTilesModel& tiles;
};

class FadeAndRemoveRocketTask final : public Sequences::EventTask {
 public:
  // Takes no template and no view: what it needs to remove the rocket is the executor.
  FadeAndRemoveRocketTask(IRocketExecutor& rocket, IRocketDataProvider& data, ILinkedTilesModel& linked,
                          IVisibleStoppedTilesModel& tiles)
      : rocket(rocket), data(data), linked(linked), tiles(tiles) {}

 private:
  void Wait() override;

  IRocketExecutor& rocket;
  IRocketDataProvider& data;
  ILinkedTilesModel& linked;
  IVisibleStoppedTilesModel& tiles;
};

class RocketInstaller final : public Core::Object, public Core::IInstaller {
 public:
  // The braces read the parameter, which hides the member of the same name, and turn the described
  // settings into the type that ShowRocketTask takes.
  explicit RocketInstaller(const RocketConfigurationVO& config) : config{config.RocketPrefab} {}
  void InstallBindings(Core::Container& container) override;

 private:
  RocketConfiguration config;
};

}  // namespace Qor::Slots::GameFeatures::Rocket
