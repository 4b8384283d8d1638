// Header only, and free of the test framework, so that the fuzzers can use it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/container.h"
#include "core/runtime.h"
#include "host/game_features.h"
#include "host/game_signals.h"
#include "host/level_progression.h"
#include "slots/installers/communications_module.h"
#include "slots/partner/init.h"
#include "slots/partner/win_lines_config.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/installers.h"
#include "slots/spin/spin_service.h"
#include "slots/symbols/installers.h"
#include "weft/json/json_helpers.h"

namespace Testing {

// Two reels of two rows. Symbol 9 is a replacement marker, and M carries multipliers.
inline constexpr std::string_view kPartnerInitReply = R"({
  "reelStrips": [[1, 2, 3, 4], [1, 9, 5, 5]], "defaultReelStops": [0, 1], "paylines": [[0, 0], [1, 0]],
  "symbols": [{"id": 1, "basicType": 1, "name": "A"}, {"id": 2, "basicType": 2, "name": "B"},
              {"id": 3, "basicType": 3, "name": "C"}, {"id": 4, "basicType": 4, "name": "W"},
              {"id": 5, "basicType": 5, "name": "M"}, {"id": 9, "basicType": 9, "name": "R"}]})";

// The communications module and the models that it fills, without a scene, a flow or a backend. Nothing is
// made until it is asked for, so a test may add bindings after Install.
class SpinPipeline {
 public:
  SpinPipeline() {
    using namespace Qor::Modules;
    using namespace Qor::Services::LevelProgression;
    container->Bind<UserLevelProgressionModelMock>().As<IUserLevelProgressionModel>();
    container->Bind<FeatureEvent::GameDependencyDataModelMock>().As<FeatureEvent::IGameDependencyDataModel>();
    container->DeclareSignal<Games::SetIsBigWinEnabledSignal, Games::SetIsLevelUpEnabledSignal,
                             Games::SetCustomEventDataSignal, Games::SetActiveEventDataSignal,
                             Games::SetActiveFeaturesDataSignal>();
    container->BindValue(Games::PublishBetLevelChangedEvent());
    container->BindValue(Games::PublishFreeSpinsStart());
    container->BindValue(Games::PublishFreeSpinsCompleted());
    container->BindValue(Games::PublishFreeSpinsExtra());
    BindModels();
  }

  void Install() { module->InstallBindings(*container); }

  void InstallPartner() {
    module->RfkGameProvider = decltype(module->RfkGameProvider)::APEX5;
    module->replacementList = {{.Name = "R", .Id = 9}};
    container->BindValue(Qor::Slots::Apex5::Apex5WinlinesConfigVO{.wildSymbolIdBasegame = "W"});
    Install();
    for (const int reel : {0, 1}) Get<Qor::Slots::ITilesGridInfoModel>().RegisterReelTileCount(reel, 2);
  }

  void LoadPartner(std::string_view initReply = kPartnerInitReply) {
    InstallPartner();
    ParseInit(initReply);
    container->Create<Qor::Slots::Apex5::LoadApex5MathModelTask>()->Execute();
  }

  void ParseInit(std::string_view json) { Get<Qor::Slots::IInitParser>().ParseData(Read(json)); }
  Qor::Slots::GameSessionPtr ParseSpin(std::string_view json) {
    return Get<Qor::Slots::ISpinResultParser>().Parse(Read(json));
  }

  template <class T>
  T& Get() const {
    return container->Resolve<T>();
  }

  Core::Own<Qor::Slots::Installers::CommunicationsModuleInstaller> module =
      Core::Make<Qor::Slots::Installers::CommunicationsModuleInstaller>();
  Core::Own<Core::Container> container = Core::Make<Core::Container>();

 private:
  static Core::Value Read(std::string_view json) {
    return Weft::SDK::Utils::Json::JsonHelpers::Deserialize(json);
  }

  void BindModels() {
    using namespace Qor::Slots;
    container->BindValue(false).Id("HasLocknSpinFeature");
    Reels::InstallReelModels(*container);
    container->Install<Symbols::SubstitutionSymbolNormalInstaller>(Symbols::SubstitutionInstallerConfigVO{
        .substitutionList = {{.name = "M", .substitutionName = "M2", .multiplier = 2}}});
    Symbols::InstallSubstitutionModifier(*container);
    container->Bind<GameFeatures::Paytable::PaytableModel>().As<IPaytableModel>();
    container->Bind<GameFeatures::Paytable::PaylinesModel>().As<IPaylinesModel>();
  }
};

// Gives a fuzzer's input to `parse(pipeline, text)`, which may reject it. A fault in the bindings is no
// rejection: it would make every input look harmless.
template <class Parse>
int FuzzReply(const std::uint8_t* data, std::size_t size, Parse parse) {
  Core::Runtime runtime;
  runtime.Logged.Add(Core::Action<Core::LogLevel, std::string_view>::Unowned([] {}));
  SpinPipeline pipeline;
  try {
    parse(pipeline, std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Core::ResolveError&) {
    throw;
  } catch (const std::exception&) {
    return 0;
  }
  return 0;
}

}  // namespace Testing
