#pragma once

#include <gmock/gmock.h>

#include "core/text.h"
#include "host/game_events.h"
#include "slots/audio/audio_sources.h"
#include "slots/global_values/global_values.h"
#include "slots/installers/reels_module.h"
#include "slots/paytable/models.h"
#include "slots/providers/data_providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/register.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/time/timers.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Qor::Slots {

// The clock bound for the reels. The scale is applied at each reading, so a new value counts from
// the next one: 20 makes a frame last twenty times as long, 0 would hold the reels still.
struct PausableTime final : Core::Object, QorTime::ITime {
  float GetTimeDeltaInSeconds() const override { return Core::Time().delta * scale; }
  float scale = 1;
};

// The real reels module and the shared content, without a flow or a backend.
class ReelsTest : public Testing::SceneTest {
 protected:
  // The types must be registered before Open, which packs its content with them.
  ReelsTest() { Register(Types()); }

  // The first two are further keys of the module and of the window; `more` is further content.
  void Open(const std::string& moduleKeys = "", const std::string& windowKeys = "",
            const std::string& more = "") {
    // `more` comes first, as top-level entries of its own. The other two are pasted inside braces,
    // so they are written as "key: value, key: value" without braces; module keys override those
    // of Base.
    bundle = Testing::PackYaml(more + R"(
Base:
  type: ReelsModuleInstaller
  NumberOfReels: 5
  reelConfigVo: {use: slots/ReelsConfig}
  availableSymbolsConfigVo: {use: slots/PlainSymbols}
Module: {extends: Base, )" + moduleKeys +
                                   "}\nReels: {use: slots/ReelWindow, " + windowKeys + "}\n",
                               Types());
    // The order matters: neighbours and module are bound before the container starts, the strips
    // and default stops are in place before the window is created, and the scheduler is
    // initialised once the window exists.
    BindNeighbours();
    bundle->Load<Installers::ReelsModuleInstaller>("Module")->InstallBindings(container);
    container.Start();
    SetStrips(std::vector<std::string>(5, openingStrip));
    Get<IReelsModel>().SetDefaultReelStops({0, 3, 6, 9, 12});
    bundle->Load<Engine::Template>("Reels")->Instantiate(nullptr, &container);
    Run("InitialiseSpinScheduler");
  }

  template <class T>
  T& Get() {
    return container.Resolve<T>();
  }

  // Takes one comma-separated string per reel, so the number of strings sets the number of strips
  // in the base game's grid.
  void SetStrips(const std::vector<std::string>& strips) {
    Reels::Models::ReelGridSet grid;
    for (const std::string& strip : strips) grid.emplace_back(Core::Split(strip, ','));
    Get<IReelsModel>().AddReelGridReelSymbols("BASEGAME", grid);
  }

  void Receive(SpinResultVO result) {
    Get<SpinResultReceivedSignal>().Fire(std::make_shared<SpinResultVO>(std::move(result)));
  }

  // Needs reels that are already spinning; it asks for the stop and steps until they rest.
  void StopOn(std::vector<int> stops) {
    Get<ISpinScheduler>().RequestStop({.ReelStops = std::move(stops)});
    StepUntil([this] { return !Get<ISpinScheduler>().IsSpinning(); });
  }

  // Puts the reels on their stops without a spin, so none of the events of a spin are to be
  // expected.
  void RestOn(const std::vector<int>& stops) {
    Get<ISpinScheduler>().ForceReelStops(stops);
    Get<ISpinScheduler>().RestoreTilesModel(stops);
    Step(2);
  }

  // Throws if the reels have not yet come to rest or the coordinate lies outside the grid.
  ITileView& TileAt(int reel, int row) {
    return *Get<IVisibleStoppedTilesModel>().GetTileForCoord({reel, row});
  }

  // Starts a task by its name in flows. The result counts its completions.
  template <class... Parameters>
  std::shared_ptr<int> Run(std::string_view name, Parameters... parameters) {
    const auto task = Make(Names().tasks.GetTaskType(name), parameters...).template As<Sequences::ITask>();
    // A task may need many frames, so the container keeps it alive after this call returns.
    container.Keep(task.template As<Core::Object>());
    auto completions = std::make_shared<int>(0);
    // Added before Execute, because a task may complete within it. The counter is shared by value
    // and so outlives the call.
    task->Completed.Add(&owner, [completions] { ++*completions; });
    task->Execute();
    return completions;
  }

  template <class... Parameters>
  bool Holds(std::string_view name, Parameters... parameters) {
    return Make(Names().conditions.GetConditionType(name), parameters...)
        .template As<Sequences::ICondition>()
        ->isMet();
  }

  // Thirteen symbols, indices 0 to 12, used for all five reels. A test that wants another strip
  // has to set it before Open.
  std::string openingStrip = "WILD,H1,L1,H2,L2,SCATTER,H3,L3,H4,L4,H1,L2,L1";
  Core::Own<Engine::Bundle> bundle;
  int slams = 0;

 private:
  Core::TypeRegistry& Types() { return Get<Core::TypeRegistry>(); }
  const Plinth::Flow::Registry& Names() {
    return Types().Catalog<GameStates::SerializableConfig::KitFlowNames>();
  }

  template <class... Parameters>
  Core::Own<Core::Object> Make(const Plinth::Flow::Declaration& declaration, Parameters... parameters) {
    // Parameters are matched by position, so a test that passes too few or too many is told the
    // name of the declaration.
    EXPECT_EQ(declaration.Parameters.size(), sizeof...(Parameters)) << declaration.Name;
    return container.Create(declaration.Recipe, {Core::Argument(parameters)...});
  }

  void BindNeighbours() {
    container.Install<Audio::AudioNormalInstaller>(scene.CreateNode("Audio"));
    container.Bind<PausableTime>().As<QorTime::ITime>();
    container.Bind<SpinResultReceivedSignal>();
    container.Bind<Services::Providers::SpinDataProvider>().As<ISpinDataProvider>().Eager();
    container.Bind<GameFeatures::Paytable::PaylinesModel>().As<IPaylinesModel>();
    container.Bind<GlobalValues::GlobalValuesController>()
        .As<GlobalValues::IGlobalValuesReader, GlobalValues::IGlobalValuesWriter>();
    // The container holds the subscription, so slams are counted for as long as it lives.
    container.BindValue(Modules::Games::PublishSlamStopEvent(&owner, [this] { ++slams; }));
  }
};

}  // namespace Qor::Slots
