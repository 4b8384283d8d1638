/*
 * Plays the flight of a reward into its balance panel, asks the player what to do when a balance
 * fails, and offers a developer's popup to try the flight out. A fired signal becomes a command
 * that raises the panel, starts the effect, changes the local balance and lowers the panel again
 * when the effect ends. The steps follow one another through callbacks, which hold the command
 * alive in between. The example popup fires the same signal, so it takes the same path.
 */
#include "app/balance/balance_effects.h"

#include <stdexcept>

#include "app/hud/hud.h"
#include "app/support/player_support.h"
#include "core/format.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/weft_balance_service.h"
#include "plinth/screens/reconnect_dialog.h"
#include "plinth/views/command.h"

namespace Qor::Modules::Balance {
namespace {

// Gives the id by which the panels and the balance model know the reward. Execute calls it before
// it touches a panel, so an unsupported type throws with nothing raised.
std::string BalanceIdOfEffect(FX::VFXType type) {
  if (type == FX::VFXType::Tokens) return "token";
  if (type == FX::VFXType::Medallions) return "medallion";
  throw std::logic_error("A balance effect is not implemented for " + Core::EnumName(type));
}

class ContributeBalanceVFXCommand final
    : public Brightwell::Commands::BaseCommand<ContributeBalanceVFXSignal> {
 public:
  ContributeBalanceVFXCommand(FX::IVFXService& vfxService, Hud::IHudBalancePanelController& panels,
                              Plinth::Balance::IBalanceModel& balanceModel)
      : vfxService(vfxService), panels(panels), balanceModel(balanceModel) {}

  void Execute(const ContributeBalanceVFXSignal& signal) override {
    // Copied, because the later steps run after Execute has returned and the signal may be gone.
    request = signal;
    balanceId = BalanceIdOfEffect(signal.Type);
    panels.ShowBalancePanelOnTop(balanceId, request.IsBalancePanelAnimate,
                                 {Core::Own(this), &ContributeBalanceVFXCommand::OnPanelShown});
  }

 private:
  void OnPanelShown() {
    // Subscribed before the effect is requested, so that an end that comes at once is not missed.
    flight = vfxService.OnVFXEndEvent.Add({Core::Own(this), &ContributeBalanceVFXCommand::OnEffectEnded});
    vfxService.RequestVFX(request.OriginIconPosition, request.Type);
    // Added as the effect sets off, not when it ends: BalanceView has its own wait for the tokens
    // before it rolls the number up.
    balanceModel.AdjustBalance(request.Amount, balanceId);
  }

  void OnEffectEnded(FX::VFXType type) {
    // The event reports effects of other types too.
    if (type != request.Type) return;
    // Drops the subscription along with its hold on the command, so a later effect of this type
    // does not lower the panel again.
    flight.Cancel();
    // The sender's callback goes along with the request, and BalanceView runs it once the panel is
    // down.
    panels.HideBalancePanelFromTop(balanceId, request.IsBalancePanelAnimate, request.Completed);
  }

  FX::IVFXService& vfxService;
  Hud::IHudBalancePanelController& panels;
  Plinth::Balance::IBalanceModel& balanceModel;
  ContributeBalanceVFXSignal request;
  std::string balanceId;
  Core::Handle flight;
};

// Asks what to do about a balance that could not be loaded or changed.
class BalanceDialogService final : public Core::Object,
                                   public Plinth::ScreenManagement::IReconnectDialogService {
 public:
  BalanceDialogService(std::string failTitle, std::string failMessage,
                       Plinth::ScreenManagement::IPopupService& popupService, Core::Container& container)
      : failTitle(std::move(failTitle)),
        failMessage(std::move(failMessage)),
        popupService(popupService),
        container(container) {}

  // `message` is the balance's id.
  void ShowReconnectDialog(Core::Action<> reconnectCallback, Core::Action<> cancelCallback,
                           const std::string&, const std::string& message) override {
    // Player support depends on the balances itself, so it is asked for only when needed.
    const auto askForHelp = [this, cancelCallback] {
      container.Resolve<PlayerSupport::IPlayerSupportService>().OpenSupportPage();
      cancelCallback();
    };
    // The id gets a plain "s": "token" gives "We couldn't update your tokens." with the default
    // message. Each button leads to one of the caller's two callbacks, since asking for help also
    // cancels after the support page is opened. The title comes from the installer, not from the
    // caller.
    popupService.ShowThreeOptionsDialog(failTitle, Core::Format(failMessage, message + "s"), "Ok", "Retry",
                                        "Need help?",
                                        {.small1Callback = cancelCallback,
                                         .greenCallback = reconnectCallback,
                                         .small2Callback = {this, askForHelp}});
  }

 private:
  std::string failTitle;
  std::string failMessage;
  Plinth::ScreenManagement::IPopupService& popupService;
  Core::Container& container;
};

// Turns the popup's button events into calls on the HUD and into reward signals.
class BalancePanelsExamplePresenter final : public UI::Presenter<BalancePanelsExampleView> {
 public:
  BalancePanelsExamplePresenter(Hud::IHudController& hudController, Core::SignalBus& signalBus)
      : hudController(hudController), signalBus(signalBus) {}

  void RegisterView(BalancePanelsExampleView& registered) override {
    // Comes first, because the lines below use `view`.
    Presenter::RegisterView(registered);
    view->HideHUDButtonClicked.Add(this, [this] { hudController.Hide(); });
    view->ShowHUDButtonClicked.Add(this, [this] { hudController.Show(); });
    view->AnimateTokensButtonClicked.Add(this,
                                         [this](bool slide) { Give(FX::VFXType::Tokens, 1000, slide); });
    view->AnimateMedallionsButtonClicked.Add(this,
                                             [this](bool slide) { Give(FX::VFXType::Medallions, 2, slide); });
    // Opened last, when the handlers are in place.
    view->OpenPopup();
  }

 private:
  // Gives a reward on the local balance only, as the signal credits no backend. The origin is read
  // at the moment of the click, so it follows the icon if that has moved.
  void Give(FX::VFXType type, std::int64_t amount, bool slide) {
    signalBus.Fire(ContributeBalanceVFXSignal{
        type, amount, slide, view->CoinIconTransform->Position(), {this, [] { Core::LogError("Finish"); }}});
  }

  Hud::IHudController& hudController;
  Core::SignalBus& signalBus;
};

}  // namespace

void BrightwellBalanceMonoInstaller::Describe(Core::TypeTable<BrightwellBalanceMonoInstaller>& type) {
  type.Base<InstallerComponent>()
      .Field("failTitle", &BrightwellBalanceMonoInstaller::failTitle)
      .Field("failMessage", &BrightwellBalanceMonoInstaller::failMessage);
}

void BrightwellBalanceMonoInstaller::InstallBindings(Core::Container& container) {
  // BalanceView subscribes to this signal in its Init.
  container.DeclareSignal<SkipBalanceFxSignal>();
  // Bound for BalanceService alone, so other users of the reconnect dialog do not get this text
  // about balances.
  container.Bind<BalanceDialogService>()
      .As<Plinth::ScreenManagement::IReconnectDialogService>()
      .With(failTitle, failMessage)
      .For<Plinth::Balance::BalanceService>();
  Brightwell::Commands::BindSignalToCommand<ContributeBalanceVFXSignal, ContributeBalanceVFXCommand>(
      container);
}

void BalancePanelsExampleView::Describe(Core::TypeTable<BalancePanelsExampleView>& type) {
  using Self = BalancePanelsExampleView;
  // The private methods are reached by these names, so a changed string breaks whatever calls them
  // from data.
  type.Base<PopupScreenView>()
      .Inject(&Self::Init)
      .Field("CoinIconTransform", &Self::CoinIconTransform)
      .Method("HideHud", &Self::HideHud)
      .Method("ShowHud", &Self::ShowHud)
      .Method("AnimateTokens", &Self::AnimateTokens)
      .Method("AnimateMedallions", &Self::AnimateMedallions);
}

void BalancePanelsExampleView::OnStart() {
  PopupScreenView::OnStart();
  // Registering ends by opening the popup, so the base class has to have started first.
  presenter->RegisterView(*this);
}

void BalancePanelsExampleInstaller::InstallBindings(Core::Container& container) {
  UI::BindViewToPresenter<BalancePanelsExampleView, BalancePanelsExamplePresenter>(container);
}

}  // namespace Qor::Modules::Balance
