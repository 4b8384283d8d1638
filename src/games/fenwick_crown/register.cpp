/*
 * Makes the title's types known to the type registry and binds its parts into the game's
 * container. Register adds the installer under a fixed name; when the installer runs, its configs
 * become values, factories and providers for the scatters, the coin fountain, the door game and
 * the win tiers, and the sounds are installed last. A small component that copies a picture from
 * one node to another stands apart from this.
 */
#include "games/fenwick_crown/register.h"

#include "core/type_registry.h"
#include "engine/render/image.h"
#include "games/fenwick_crown/coin_fountain.h"
#include "games/fenwick_crown/grid_model.h"
#include "games/fenwick_crown/minigame.h"
#include "games/fenwick_crown/tasks.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::Fenwick {
namespace {

// The templates, settings and sounds of the scatters and the coin fountain.
struct FenwickRevealingScatterConfigVO {
  static void Describe(Core::TypeTable<FenwickRevealingScatterConfigVO>& type) {
    using Self = FenwickRevealingScatterConfigVO;
    type.Field("RevealingScatterTemplates", &Self::RevealingScatterTemplates)
        .Field("ParticleBackground", &Self::ParticleBackground)
        .Field("RevealingScatterVO", &Self::RevealingScatterVO)
        .Field("audioClips", &Self::audioClips)
        .Field("Coins", &Self::Coins);
  }

  std::vector<Symbol> RevealingScatterTemplates;
  Core::Own<Engine::Template> ParticleBackground;
  Fenwick::RevealingScatterVO RevealingScatterVO;
  Audio::AudioClipMap audioClips;
  Core::Own<Engine::Template> Coins;
};

class GameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<GameSpecificInstaller>& type) {
    type.Base<RFKConfigurationInstaller>()
        .Field("config", &GameSpecificInstaller::config)
        .Field("minigameConfig", &GameSpecificInstaller::minigameConfig)
        .Field("winTiersConfig", &GameSpecificInstaller::winTiersConfig);
  }

  void InstallBindings(Core::Container& container) override {
    // The coin factory bound below resolves this value, so it cannot be built without this
    // binding.
    container.BindValue(config.RevealingScatterVO);
    BindRevealingScatters(container, config.RevealingScatterTemplates, config.ParticleBackground);
    // The template is captured by copy, so the factory does not reach back into this installer.
    // The scatter settings are resolved when the factory is built, from the container passed in.
    container.BindMethod<FenwickCoinSpawnView::Factory>([coins = config.Coins](Core::Container& game) {
      return Core::Make<FenwickCoinSpawnView::Factory>(coins, game.Resolve<RevealingScatterVO>(), game);
    });
    container.Bind<FenwicCoinSpawnContainerPM>()
        .As<IFenwickExecutorCoinSpawn, IFenwickCoinSpawnContainerPM>();
    container.BindValue(minigameConfig);
    // Eager because the provider fills its data from the spin event: created at first use, after a
    // spin has arrived, it would still hold zeros and the door game would not be due.
    container.Bind<Minigame::MinigameDataProvider>().As<Minigame::IMinigameDataProvider>().Eager();
    container.Bind<FenwickPaylinesHighlightPresenter>().As<IFenwickPaylinesHighlightPresenter>();
    container.BindValue(winTiersConfig);
    container.Bind<WinTiers::WinTiersController>().Eager();
    RegisterSounds(container);
  }

 private:
  // The scatters also play the kit's revealing-scatter sounds, which no other installer of the title
  // registers, so the title's map holds their clips beside its own.
  void RegisterSounds(Core::Container& container) const {
    using GameFeatures::RevealingScatter::RevealingScatterSound;
    // GetValues picks clips by the sound type it is given, so the title's sounds and the kit's
    // each need a call of their own.
    Audio::AudioMapUtils::InstallAudio(container,
                                       config.audioClips.GetValues<FenwickRevealingScatterSound>());
    Audio::AudioMapUtils::InstallAudio(container, config.audioClips.GetValues<RevealingScatterSound>());
  }

  FenwickRevealingScatterConfigVO config;
  Minigame::MinigameConfig minigameConfig;
  WinTiers::WinTiersConfig winTiersConfig;
};

// Gives the shine over its node the picture of its target.
class FCShineAssignment final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FCShineAssignment>& type) {
    type.Base<Component>().Field("shineTarget", &FCShineAssignment::shineTarget);
  }

 private:
  // Copies the sprite once, at creation, so a later change of the target's picture is not
  // followed. If the target node or either image is missing, the shine keeps the sprite it has.
  void OnCreate() override {
    const Engine::Image* target = shineTarget ? shineTarget->Get<Engine::Image>() : nullptr;
    Engine::Image* shine = GetNode().Get<Engine::Image>();
    if (target == nullptr || shine == nullptr) return;
    shine->sprite = target->sprite;
  }

  Core::Ref<Engine::Node> shineTarget;
};

}  // namespace

// A new part of the title has to be registered from here, directly or through one of these
// functions, for the registry to know its types.
void Register(Core::TypeRegistry& registry) {
  registry.AddAs<FenwickRevealingScatterConfigVO>("FenwickRevealingScatterConfigVO");
  registry.AddAs<GameSpecificInstaller>("FenwickGame");
  registry.Add<FCShineAssignment>();
  RegisterRevealingScatters(registry);
  RegisterCoinFountain(registry);
  RegisterTasks(registry);
  Minigame::RegisterMinigame(registry);
  RegisterGridModel(registry);
}

}  // namespace Qor::Slots::Fenwick
