/*
 * Makes the title's classes known to the engine and wires them together. The Describe functions
 * give named fields of the configuration structs to the type table. An installer holds one of each
 * struct and, when InstallBindings runs, hands them to the container along with the title's
 * presenters, models and scene views. Register is the way in: it adds the installer, the views and
 * the structs to the type registry, then calls the parts that register tasks and the bet-up
 * feature.
 */
#include "games/amber_vale/register.h"

#include "core/type_registry.h"
#include "games/amber_vale/bet_up.h"
#include "games/amber_vale/collections.h"
#include "games/amber_vale/jackpots.h"
#include "games/amber_vale/lock_spin.h"
#include "games/amber_vale/presentation.h"
#include "games/amber_vale/sub_symbols.h"
#include "host/game_activation.h"
#include "slots/installers/module_installer.h"
#include "slots/sequences/registry.h"
#include "slots/win_lines/register.h"
#include "slots/win_lines/tasks.h"

namespace Qor::Slots::AmberVale {

// Each field is listed under a string kept apart from the member itself, here and in the three
// structs below. Renaming a member therefore leaves its listed name as it was, and a new member
// stays unknown to the table until it gets a Field call.
void GemsCollectionConfig::Describe(Core::TypeTable<GemsCollectionConfig>& type) {
  using Self = GemsCollectionConfig;
  type.Field("delayBeforeFlying", &Self::delayBeforeFlying)
      .Field("targetGemRotation", &Self::targetGemRotation)
      .Field("targetGemScale", &Self::targetGemScale)
      .Field("flyDuration", &Self::flyDuration)
      .Field("offset", &Self::offset);
}

void AnticipationConfig::Describe(Core::TypeTable<AnticipationConfig>& type) {
  type.Field("TopTilesPerSecond", &AnticipationConfig::TopTilesPerSecond)
      .Field("StopDelay", &AnticipationConfig::StopDelay);
}

void LockSpinConfig::Describe(Core::TypeTable<LockSpinConfig>& type) {
  using Self = LockSpinConfig;
  type.Field("trailTravelDuration", &Self::trailTravelDuration)
      .Field("collectionTrailDelayBeforeDestroy", &Self::collectionTrailDelayBeforeDestroy)
      .Field("delayBetweenEachGemCollection", &Self::delayBetweenEachGemCollection);
}

void AudioClipNamesConfig::Describe(Core::TypeTable<AudioClipNamesConfig>& type) {
  using Self = AudioClipNamesConfig;
  type.Field("GemFlyClipID", &Self::GemFlyClipID)
      .Field("JackpotPopupAudioClips", &Self::JackpotPopupAudioClips)
      .Field("YouWinPopupId", &Self::YouWinPopupId)
      .Field("RewardFlyId", &Self::RewardFlyId)
      .Field("NewPathUnlockId", &Self::NewPathUnlockId)
      .Field("PrincessIconAppearId", &Self::PrincessIconAppearId)
      .Field("PrincessIconMoveId", &Self::PrincessIconMoveId)
      .Field("PrincessIconReachId", &Self::PrincessIconReachId)
      .Field("CorbelinWalkId", &Self::CorbelinWalkId)
      .Field("CorbelinJumpId", &Self::CorbelinJumpId);
}

namespace {

// Whether the game's metadata asks for the newer auto-spin configuration.
class AmberValeAutoSpinConfigHandler final : public Core::Object, public AmberValeAutoSpinConfig {
 public:
  // The key has a small s in "Autospin", unlike the AutoSpin of the class and its members, so it
  // can't be retyped from those.
  static constexpr char AUTO_SPIN_CONFIG_META_DATA_KEY[] = "hasNewAutospinConfig";

  static void Describe(Core::TypeTable<AmberValeAutoSpinConfigHandler>& type) {
    type.Inject(&AmberValeAutoSpinConfigHandler::Init);
  }
  // Reads the setting once and keeps the answer, so HasNewAutoSpinConfig never goes back to the
  // metadata. Without an activation model, a game id or metadata for that id, the flag keeps its
  // default of false.
  void Init(Modules::Games::IGameActivationModel* activation) {
    if (activation == nullptr) return;
    const std::string id = activation->GameId();
    if (id.empty()) return;
    Core::Value metadata;
    // TryGetGameMetadata has to come first, since the key is looked up only after it succeeds. The
    // value must be a boolean: true turns the flag on, while a number such as 1 fails IsBool and
    // leaves it false.
    if (activation->TryGetGameMetadata(id, metadata) && metadata[AUTO_SPIN_CONFIG_META_DATA_KEY].IsBool())
      hasNewAutoSpinConfig = metadata[AUTO_SPIN_CONFIG_META_DATA_KEY].ToBool();
  }

  bool HasNewAutoSpinConfig() const override { return hasNewAutoSpinConfig; }

  bool hasNewAutoSpinConfig = false;
};

class AmberValeGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<AmberValeGameSpecificInstaller>& type) {
    using Self = AmberValeGameSpecificInstaller;
    type.Base<RFKConfigurationInstaller>()
        .Field("GemsCollectionConfig", &Self::gemsCollectionConfig)
        .Field("AnticipationConfig", &Self::anticipationConfig)
        .Field("LockSpinConfig", &Self::lockSpinConfig)
        .Field("audioClipsIdConfig", &Self::audioClipsIdConfig);
  }

  void InstallBindings(Core::Container& container) override {
    // One binding serves three interfaces, so code that asks for the title's looper and code that
    // asks for the kit's both arrive at this class.
    container.Bind<AmberValeWinlinesAnimationLooper>()
        .As<IAmberValeWinlinesAnimationLooper, InformationPhase::IWinLinesAnimationLooper,
            InformationPhase::IWinLinesAnimationLooperNotifier>();
    container.Bind<BetUpNotificationsPresenter>().As<IBetUpNotificationsPresentationModel>();
    Installers::BindFromGameScene<AmberValeBetUpScreenView>(container);
    Installers::BindFromGameScene<AmberValeBetUpNotificationView>(container);
    Installers::BindFromGameScene<TallowbyWildView>(container);
    // The metal figure is bound through its presenter and not as a scene view like the straw
    // figure above. The presenter gets its view from a call to RegisterView, so View() has nothing
    // to give before that.
    container.Bind<AmberValeCorbelinPresenter>();
    // The class is listed beside its interface, so it can be asked for under either type.
    container.Bind<AmberValeEmeraldLocknSpinPM>()
        .As<IAmberValeLockSpinPresenter, AmberValeEmeraldLocknSpinPM>();
    Installers::BindFromGameScene<AmberValeFlyingGemPoolPresenter>(container).As<IAmberValeFlyingGemsPool>();
    Installers::BindFromGameScene<AmberValeEmeraldSymbolPool>(container).As<IAmberValeEmeraldSymbolPool>();
    container.Bind<AmberValeJackpotInitParser>().As<Parser::IInitParserPostprocessor>();
    container.Bind<AmberValeJackpotModel>();
    Installers::BindFromGameScene<AmberValeJackpotPresenter>(container);
    Installers::BindFromGameScene<AmberValeUpdateRemainingSpins>(container)
        .As<IAmberValeUpdateRemainingSpinsModel>();
    Installers::BindFromGameScene<AmberValeEmeraldWinSummaryView>(container);
    Installers::BindFromGameScene<AmberValeJackpotPopupView>(container);
    // Eager has the presenter created without waiting for something to ask for it.
    container.Bind<AmberValeCollectionPresenter>().As<IAmberValeEmeraldCollections>().Eager();
    // These four fields must be filled in before InstallBindings runs, because this is where they
    // pass to the container. AmberValeCorbelinView::Init, for one, takes the AudioClipNamesConfig.
    container.BindValue(gemsCollectionConfig);
    container.BindValue(anticipationConfig);
    container.BindValue(lockSpinConfig);
    container.BindValue(audioClipsIdConfig);
    // The Init methods of AmberValePaytableView and AmberValePaytableNotificationView take this
    // view by reference, so removing the binding affects them too.
    Installers::BindFromGameScene<AmberValeProgressBarView>(container);
    container.Bind<AmberValeBrickPathPresenter>().As<IAmberValeEmeraldBrickPathModel>();
    Installers::BindFromGameScene<AmberValePaytableView>(container);
    container.Bind<AmberValeAutoSpinConfigHandler>().As<AmberValeAutoSpinConfig>();
    container.Bind<SubSymbolModel>();
  }

 private:
  GemsCollectionConfig gemsCollectionConfig;
  AnticipationConfig anticipationConfig;
  LockSpinConfig lockSpinConfig;
  AudioClipNamesConfig audioClipsIdConfig;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  // Being in this list and being bound are separate matters. AmberValeTileView is registered here
  // but has no binding in the installer, while AmberValeCorbelinPresenter is bound there and
  // absent here.
  registry.Add<AmberValeGameSpecificInstaller, AmberValeJackpotPresenter, AmberValeRollUpTextView,
               AmberValeEmeraldJackpotSymbolView, AmberValeProgressBarView, AmberValeFlyingGemView,
               AmberValeFlyingGemPoolPresenter, AmberValeJackpotPopupView, AmberValeEmeraldCollectionsView,
               AmberValeBrickPathView, AmberValeEmeraldSymbolView, AmberValeEmeraldSymbolPool,
               AmberValeEmeraldReelContainerView, AmberValeEmeraldLocknSpinView,
               AmberValeEmeraldWinSummaryView, TallowbyWildView, AmberValeCorbelinView, AmberValePaytableView,
               AmberValeUpdateRemainingSpins, AmberValeAdjustReelLayers, AmberValeWinlinesAnimationLooper,
               AmberValeTileView, AmberValeWrennaView, AmberValeCorbelinAnimationStateBehaviour,
               AmberValePaytableNotificationView, AmberValeWildSymbolView>();
  // The names of these two classes and of the four structs below lack the title's prefix, so each
  // is added under an explicit name that carries it. That keeps them distinct from another title's
  // type of the same class name.
  registry.AddAs<SubSymbolTileView>("AmberValeSubSymbolTileView")
      .AddAs<SubSymbolPresenter>("AmberValeSubSymbolPresenter");
  registry.AddAs<GemsCollectionConfig>("AmberValeGemsCollectionConfig")
      .AddAs<AnticipationConfig>("AmberValeAnticipationConfig")
      .AddAs<LockSpinConfig>("AmberValeLockSpinConfig")
      .AddAs<AudioClipNamesConfig>("AmberValeAudioClipNamesConfig");
  RegisterTasks(registry);
  RegisterBetUp(registry);
  // The task class is the kit's own, registered under a name for this title. RFKTask returns the
  // new entry, which lets the description be set in the same statement.
  RFKTask<InformationPhase::StartLoopingWinLinesAnimations>(
      registry, "AmberValeStartLoopingWinLinesAnimations", LoopingWinLinesParameters())
      .Description = kLoopingWinLinesFormats;
}

}  // namespace Qor::Slots::AmberVale
