/*
 * Presents a level-up and the popup for a newly unlocked machine, and binds the level views to
 * their presenters. The model's level-up event adds rewards to pending totals, and the view's own
 * events then start the handover. Each stage leads to the next through a callback or the end of an
 * effect, and a stage with nothing to give passes straight on, so that the chain reaches the
 * machine popups at its end. The popup's presenter shows the icon and, when play is chosen, starts
 * the game or opens the dashboard after a delay.
 */
#include <stdexcept>
#include <vector>

#include "app/analytics/lobby_signals.h"
#include "app/flows/states.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/gilded_engine/medallions.h"
#include "app/host_notifications/listeners.h"
#include "app/hud/hud_controller.h"
#include "app/levels/level_signals.h"
#include "app/levels/level_up.h"
#include "app/levels/level_view.h"
#include "app/messaging/messaging_service.h"
#include "app/store/balance_products.h"
#include "app/store/machine_product.h"
#include "app/users/brightwell_user.h"
#include "core/timer.h"
#include "host/game_activation.h"
#include "host/play_signals.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/logger/qor_log.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/ui/iris_service.h"

namespace Qor::Modules::Level {
namespace {

// Hands a level's rewards over in turn: tokens, medallions, then a popup for each machine.
class LevelUPNotificationPresenter final : public UI::Presenter<LevelUPNotificationView> {
  using Self = LevelUPNotificationPresenter;

 public:
  LevelUPNotificationPresenter(Plinth::Progressions::IProgressionsModel& progressionsModel,
                               Plinth::ScreenManagement::IPopupService& popupService,
                               Plinth::Balance::IBalanceModel& balanceModel,
                               Plinth::Balance::IBalanceService& balanceService, FX::IVFXService& vfxService,
                               Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
                               const Plinth::Progressions::ProgressionsConfig& progressionsConfig,
                               Core::SignalBus& signalBus, GildedEngine::IGildedEngineService& gldnService,
                               Messaging::IMessagingService& messagingService)
      : progressionsModel(progressionsModel),
        popupService(popupService),
        balanceModel(balanceModel),
        balanceService(balanceService),
        vfxService(vfxService),
        assetLoadingService(assetLoadingService),
        progressionsConfig(progressionsConfig),
        signalBus(signalBus),
        gldnService(gldnService),
        messagingService(messagingService) {}

  void RegisterView(LevelUPNotificationView& registered) override {
    Presenter::RegisterView(registered);
    progressionsModel.ProgressionLevelUp.Add(this, &Self::OnLevelUp);
    vfxService.OnVFXEndEvent.Add(this, &Self::OnEffectEnded);
    view->LevelUpTriggered.Add(this, &Self::OnShown);
    view->OnIdleStateReached.Add(this, &Self::RewardTokens);
    balanceModel.BalanceSet.Add(this, &Self::OnBalanceSet);
  }

 private:
  // Adds one level's rewards to what is still pending. With 100 tokens waiting, a level worth 50
  // makes the notification show 150, while the analytics signal reports only the 50 of this level.
  // Products that are neither balances nor machines are passed over.
  void OnLevelUp(const std::string& progressionId, const Plinth::Rewards::RewardList& rewards) {
    if (progressionId != progressionsConfig.DefaultId) return;
    Analytics::LevelUpRewardSignal gained{{progressionId}};
    for (const Plinth::Rewards::RewardModel& reward : rewards) {
      if (const auto paid =
              std::dynamic_pointer_cast<Rewards::BrightwellBalanceRewardProduct>(reward.Product)) {
        if (paid->BalanceType() == "token") gained.TokensGained += paid->BalanceAmount();
        if (paid->BalanceType() == "medallion") gained.MedallionsGained += paid->BalanceAmount();
      } else if (auto machine =
                     std::dynamic_pointer_cast<Rewards::GameMachineRewardProduct>(reward.Product)) {
        nextUnlockedMachines.push_back(std::move(machine));
      }
    }
    nextTokensUpdate += gained.TokensGained;
    nextMedallionsUpdate += gained.MedallionsGained;
    view->SetRewardNotification(nextTokensUpdate, nextMedallionsUpdate);
    levelUpTriggered = true;
    signalBus.Fire(Analytics::LevelUpSignal{progressionId});
    signalBus.Fire(gained);
  }

  void OnShown() {
    // Holds back OnEffectEnded until RewardTokens runs, so that an effect ending meanwhile does
    // not start the later stages early.
    isOpening = true;
    messagingService.TriggerInappEvent(Messaging::InAppTriggerEvents::LevelUp);
  }

  void RewardTokens() {
    isOpening = false;
    // If 500 tokens were pending when a balance arrived and another level then added 200, counted
    // is 500 and the pending total 700, so only 200 are added here. Both fields are emptied before
    // any balance call, so a balance set from here on counts nothing twice.
    const std::int64_t counted = std::exchange(countedTokens, 0);
    const std::int64_t tokens = std::exchange(nextTokensUpdate, 0) - counted;
    // A figure that the backend made before it reached the level lacks them, so it is read again.
    if (counted > 0) balanceService.LoadBalanceAsync({});
    // With every token already in the balance no effect is requested, and so none would end to
    // carry the chain on.
    if (tokens <= 0) return RewardMedallions();
    vfxService.RequestVFX(view->TokensSpawnPosition->Position(), FX::VFXType::Tokens);
    balanceModel.AdjustBalance(tokens, "token");
  }

  // The backend credits a level's tokens as the level is reached, so a balance that it sends before they fly
  // holds them, unless it was made before the backend reached the level.
  void OnBalanceSet(const std::string& balanceId) {
    // Assigned and not added, because each new balance holds all that is pending at that moment,
    // including what an earlier one held.
    if (balanceId == "token") countedTokens = nextTokensUpdate;
  }

  void OnEffectEnded(FX::VFXType type) {
    // The flight of a win may end before the level's own tokens have started.
    if (isOpening || nextTokensUpdate != 0) return;
    // The end of the token flight leads to the medallions, and the end of the medallion flight to
    // the popups.
    if (type == FX::VFXType::Tokens) RewardMedallions();
    if (type == FX::VFXType::Medallions) ManageUnlockedPopup();
  }

  void RewardMedallions() {
    // The amount only decides whether a medallion appears: one prefab is made for any number. It
    // is cleared before the other checks, so it does not carry over to the next level when they
    // fail.
    const bool hasMedallions = std::exchange(nextMedallionsUpdate, 0) != 0;
    if (!hasMedallions || !assetLoadingService.AssetExists(view->MedallionTemplate) ||
        !gldnService.MachineIsUnlocked()) {
      return ManageUnlockedPopup();
    }
    assetLoadingService.InstantiatePrefab(view->MedallionTemplate, {this, &Self::CollectMedallion},
                                          {this, &Self::PlaceMedallion});
  }

  void PlaceMedallion(Engine::Node* medallion) {
    if (medallion != nullptr) medallion->SetPosition(view->MedallionSpawnPosition->Position());
  }

  void CollectMedallion(Engine::Node* medallion) {
    // Without a medallion nothing would call back after collection, so the chain goes on from
    // here. PlaceMedallion just skips the null.
    if (medallion == nullptr) return ManageUnlockedPopup();
    medallion->Require<GildedEngine::PickableMedallion>().SetAutollectCollectParameters(
        std::nullopt, false, {}, {this, &Self::ManageUnlockedPopup});
  }

  // The last stage, reached from several places and possibly more than once for a level. Each
  // field is emptied as it is read, so a repeated run hides the view again but fires no second
  // signal and shows no machine twice.
  void ManageUnlockedPopup() {
    view->Hide();
    if (std::exchange(levelUpTriggered, false)) signalBus.Fire<LevelUpRewardedSignal>();
    // The list is taken out of the field before the loop, so a level-up that comes while the
    // popups are being opened adds to a fresh list.
    for (const Rewards::MachinePtr& machine : std::exchange(nextUnlockedMachines, {})) {
      popupService.ShowModalScreen(
          view->GameUnlockedPopup,
          {.paramsObject = UnlockedGamePopupParams{machine->GameName(), machine->GameId(), machine->Sku()}});
    }
  }

  Plinth::Progressions::IProgressionsModel& progressionsModel;
  Plinth::ScreenManagement::IPopupService& popupService;
  Plinth::Balance::IBalanceModel& balanceModel;
  Plinth::Balance::IBalanceService& balanceService;
  FX::IVFXService& vfxService;
  Plinth::AssetLoading::IAssetLoadingService& assetLoadingService;
  const Plinth::Progressions::ProgressionsConfig& progressionsConfig;
  Core::SignalBus& signalBus;
  GildedEngine::IGildedEngineService& gldnService;
  Messaging::IMessagingService& messagingService;
  std::int64_t nextTokensUpdate = 0;
  std::int64_t nextMedallionsUpdate = 0;
  std::vector<Rewards::MachinePtr> nextUnlockedMachines;
  // Set by OnLevelUp and taken by ManageUnlockedPopup. Several levels handed over together give
  // one LevelUpRewardedSignal.
  bool levelUpTriggered = false;
  // Of the pending tokens, those that a balance from the backend already holds.
  std::int64_t countedTokens = 0;
  bool isOpening = false;
};

// Drives the popup for one unlocked machine. The view supplies the game id and SKU with its
// events, so this class keeps no copy of them, and choosing to play later only fires a signal.
class UnlockedGamePresenter final : public UI::Presenter<UnlockedGamePopupView> {
 public:
  struct IconNotFoundException : std::runtime_error {
    explicit IconNotFoundException(const std::string& iconId)
        : runtime_error("Icon for unlock machine dialog not found: " + iconId) {}
  };

  UnlockedGamePresenter(Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
                        Games::IGameActivationService& gameActivationService,
                        Games::IGameActivationModel& gameActivationModel,
                        UI::Iris::IUIIrisService& irisService,
                        GildedEngine::IGildedEngineService& gldnService,
                        BrightwellUsers::IBrightwellUser& user,
                        Plinth::Orchestration::IOrchestrator& orchestrator, Core::SignalBus& bus,
                        Hud::IHudController& hudController)
      : assetLoadingService(assetLoadingService),
        gameActivationService(gameActivationService),
        gameActivationModel(gameActivationModel),
        irisService(irisService),
        gldnService(gldnService),
        user(user),
        orchestrator(orchestrator),
        bus(bus),
        hudController(hudController) {}

  void RegisterView(UnlockedGamePopupView& registered) override {
    Presenter::RegisterView(registered);
    view->OnGameSKUSet.Add(this, &UnlockedGamePresenter::ShowIcon);
    view->OnPlayGameEvent.Add(this, &UnlockedGamePresenter::OnPlayGame);
    view->OnPlayLater.Add(this, [this] { bus.Fire<Analytics::LevelUpPlayLaterSignal>(); });
    bus.Fire<Analytics::LevelUpScreenShownSignal>();
  }

 private:
  void ShowIcon(const std::string& gameId) {
    // A game id of "abc" looks for the asset "icons_abc". If there is none, the error is logged
    // and the popup goes on without an icon.
    const std::string iconId = "icons_" + gameId;
    if (!assetLoadingService.AssetExists(iconId))
      return Plinth::QorLog::LogHandledException(IconNotFoundException(iconId));
    assetLoadingService.Instantiate<Engine::Sprite>(iconId,
                                                    {view.Get(), &UnlockedGamePopupView::SetGameIcon});
  }

  // Closes the popup at once and starts the game after the view's delay. The waiting closure owns
  // a reference to this presenter and copies of both strings, since the arguments are references
  // that may not outlast the call.
  void OnPlayGame(const std::string& gameId, const std::string& machineSku) {
    Plinth::QorLog::LeaveBreadcrumbTrail();
    bus.Fire<Analytics::LevelUpPlayGameSignal>();
    bus.TryFire<Games::LeavingGameSignal>();
    irisService.Close();
    // The wait outlasts the popup.
    Core::After(view->TimeUntilStartGame(),
                {Core::Own(this), [this, gameId, machineSku] { Play(gameId, machineSku); }});
    view->StartClosePopup();
  }

  void Play(const std::string& gameId, const std::string& machineSku) {
    // Any machine but the one of the gilded engine is unlocked for the user and loaded as a game.
    // That one opens through the dashboard instead.
    if (machineSku != gldnService.MachineSku()) {
      user.UnlockMachine(machineSku);
      return gameActivationService.LoadGame(gameId, "unlock_game_popup", -1);
    }
    // Checked before anything is changed, so a refused transition leaves the session value, the
    // pending flag and the current screen as they were.
    if (!orchestrator.CanFire(Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL)) return;
    // The current game is noted before the return to the lobby, and this and the flag are both in
    // place by the time the dashboard trigger fires.
    user.SetSessionValue("gldn_from_where", gameActivationModel.GameId());
    gldnService.IsFTUEPending = true;
    hudController.GoBackToLobby();
    orchestrator.Fire(Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL);
  }

  Plinth::AssetLoading::IAssetLoadingService& assetLoadingService;
  Games::IGameActivationService& gameActivationService;
  Games::IGameActivationModel& gameActivationModel;
  UI::Iris::IUIIrisService& irisService;
  GildedEngine::IGildedEngineService& gldnService;
  BrightwellUsers::IBrightwellUser& user;
  Plinth::Orchestration::IOrchestrator& orchestrator;
  Core::SignalBus& bus;
  Hud::IHudController& hudController;
};

}  // namespace

void LevelUIMonoInstaller::Describe(Core::TypeTable<LevelUIMonoInstaller>& type) {
  type.Base<InstallerComponent>()
      .Field("hostLevelUpKey", &LevelUIMonoInstaller::hostLevelUpKey)
      .Field("hostMaxLevelKey", &LevelUIMonoInstaller::hostMaxLevelKey);
}

void LevelUIMonoInstaller::InstallBindings(Core::Container& container) {
  UI::BindViewToPresenter<LevelView, LevelPresenter>(container);
  UI::BindViewToPresenter<LevelUPNotificationView, LevelUPNotificationPresenter>(container);
  UI::BindViewToPresenter<UnlockedGamePopupView, UnlockedGamePresenter>(container);
  // Made eagerly, so that it exists from the start without another object having to ask for it.
  container.Bind<HostNotifications::HostNotificationLevelUp>().With(hostLevelUpKey, hostMaxLevelKey).Eager();
  container.DeclareSignal<LevelUpRewardedSignal>();
}

}  // namespace Qor::Modules::Level
