/*
 * Registers the title's types and turns the module's authored fields into container bindings.
 * WillowmereKModuleInstaller copies its three fields into one HotReelConfig, and HotReelInstaller
 * binds that object for the tasks and the view to share.
 */
#include "games/willowmere/register.h"

#include "core/type_registry.h"
#include "games/willowmere/hot_reels.h"
#include "games/willowmere/toaster.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::GameFeatures::Willowmere {
namespace {

// Registers the hot reels' loops, and binds what the hot reels and the toaster share.
class HotReelInstaller final : public Core::Object {
 public:
  explicit HotReelInstaller(HotReelConfig& config) : config(config) {}

  void InstallBindings(Core::Container& container) {
    // The clips are keyed by HotReelAudio, the same enum with which the view asks for its loop.
    Audio::AudioMapUtils::InstallAudio(container, config.HotReelSounds.GetValues<HotReelAudio>());
    container.BindInstance(config);
    // Both interfaces must lead to one object: the view sets itself through the first, and Show
    // and Hide arrive through the second.
    container.Bind<ToasterHighlightPresenter>()
        .As<IToasterHighlightPresenter, WinPresentation::Features::WinLines::IWinMessagePresenter>();
    // The clearing task raises the event on which ShowHotReelTask listens, so both need the same
    // instance.
    container.Bind<ClearWildSymbols>().As<IClearWildSymbols, ClearWildSymbols>();
  }

 private:
  HotReelConfig& config;
};

// The title's own module, "WillowmereK Features": the hot reels and the win toaster.
class WillowmereKModuleInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<WillowmereKModuleInstaller>& type) {
    using Self = WillowmereKModuleInstaller;
    type.Base<RFKConfigurationInstaller>()
        .Field("HotReelSounds", &Self::HotReelSounds)
        .Field("HotWildSymbolId", &Self::HotWildSymbolId)
        .Field("HotWildReelReveal", &Self::HotWildReelReveal);
  }

  void InstallBindings(Core::Container& container) override {
    const Core::Own<HotReelConfig> config = Core::Make<HotReelConfig>();
    config->HotReelSounds = HotReelSounds;
    config->HotWildSymbolId = HotWildSymbolId;
    config->HotWildReelReveal = HotWildReelReveal;
    HotReelInstaller(*config).InstallBindings(container);
    // Bound under its concrete type too, because ShowHotReelTask reads the presenter's view
    // member.
    container.Bind<HotReelAnimatorPresenter>().As<IHotReelAnimatorPresenter, HotReelAnimatorPresenter>();
  }

  Audio::AudioClipMap HotReelSounds;
  std::string HotWildSymbolId;
  std::vector<HotReelAnimationConfig> HotWildReelReveal;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.Add<WillowmereKModuleInstaller>();
  RegisterHotReels(registry);
  RegisterToaster(registry);
}

}  // namespace Qor::Slots::GameFeatures::Willowmere
