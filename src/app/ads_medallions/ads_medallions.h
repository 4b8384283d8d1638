// A free medallion for a rewarded advert: offered to a player who has none left, no free one waiting and no
// drop running; the reward leads the player to the big-prize machine to drop it.
#pragma once

#include <any>
#include <string>

#include "app/ads/ads_services.h"
#include "app/users/brightwell_user.h"
#include "core/enum.h"
#include "core/object.h"
#include "core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/context.h"
#include "engine/ui/widgets.h"
#include "plinth/screens/popup_view.h"
#include "plinth/views/presenter.h"

namespace Core {
// Forward declarations suffice because the classes below use these types through references and
// Core::Ref members; a source file that calls into one of them has to include its real header.
class SignalBus;
class TypeRegistry;
}  // namespace Core
namespace Plinth::Balance {
class IBalanceModel;
}
namespace Plinth::AssetLoading {
class IAssetLoadingService;
}
namespace Plinth::ScreenManagement {
class IPopupService;
}
namespace Plinth::Orchestration {
class IOrchestrator;
}
namespace Qor::Modules::Navigation {
class INavigationService;
}
namespace Qor::Modules::UI::Iris {
class IUIIrisService;
}
namespace Qor::Modules::GildedEngine {
class IGildedEngineService;
}
namespace Qor::Modules::FreeMedallions {
class IFreeMedallionsService;
}

namespace Qor::Modules::Analytics {

// These signals carry no data: the type itself is the whole message, and it is what a subscriber
// selects by.
struct GldnAdsRewardedSignal {};
struct GldnAdsButtonPressedSignal {};
struct GldnAdsShowButtonPressedSignal {};
struct GldnAdsPopupClosedSignal {};

}  // namespace Qor::Modules::Analytics

namespace Qor::Modules::AdsMedallions {

// Implements the interface through which the button and offer presenters below reach the feature,
// so neither depends on this class. It is final, and its working state beyond the injected
// collaborators is a single handle.
class AdsMedallionsService final : public Core::Object, public IAdsMedallionsService {
 public:
  static constexpr const char* PlacementName = "AdsMedallions";
  static constexpr const char* UiElement = "ad_gengine_drop";
  static constexpr const char* FromWhere = "gengine";
  static constexpr const char* MedallionsBalanceName = "medallion";
  static constexpr const char* GildedEngineBundle = "gilded_engine_game";
  static constexpr const char* AdsMedallionsRewardPopupName = "Panel_adsMedallionsReward";

  static void Describe(Core::TypeTable<AdsMedallionsService>& type);
  // The collaborators arrive here instead of through a constructor, so the object exists for a
  // moment without them. Each parameter has a Core::Ref member of the same type below; a new
  // dependency needs a change in both places.
  void Init(BrightwellUsers::IBrightwellUser& user, Ads::IAdsDataModel& adsData, Core::SignalBus& signalBus,
            UI::Iris::IUIIrisService& iris, Plinth::AssetLoading::IAssetLoadingService& assets,
            Navigation::INavigationService& navigation, Plinth::Orchestration::IOrchestrator& orchestrator,
            Ads::IAdsRewardedVideoService& rewardedVideo, Plinth::ScreenManagement::IPopupService& popups,
            GildedEngine::IGildedEngineService& machine, Plinth::Balance::IBalanceModel& balances,
            FreeMedallions::IFreeMedallionsService& freeMedallions);

  bool HasAvailableMedallion() const override;
  void TriggerAdsMedallionAd() override;
  // Raises the event without checking whether an offer exists and passes nothing along, so a
  // listener has to ask for the current state, for example through HasAvailableMedallion, instead
  // of taking the call as a sign to show the button.
  void TriggerButtonUpdate() override { UpdateFeatureVisibility.Raise(); }

 private:
  void OnBalanceUpdated(const std::string& balanceId, std::int64_t, std::int64_t);
  // A coroutine member reaches the fields through this after every suspension, so the service must
  // outlive a run that is still waiting.
  Core::Routine RewardRoutine();
  void ShowRewardPopup(bool delayButtonShow);

  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<Ads::IAdsDataModel> adsData;
  Core::Ref<Core::SignalBus> signalBus;
  Core::Ref<UI::Iris::IUIIrisService> iris;
  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> assets;
  Core::Ref<Navigation::INavigationService> navigation;
  Core::Ref<Plinth::Orchestration::IOrchestrator> orchestrator;
  Core::Ref<Ads::IAdsRewardedVideoService> rewardedVideo;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popups;
  Core::Ref<GildedEngine::IGildedEngineService> machine;
  Core::Ref<Plinth::Balance::IBalanceModel> balances;
  Core::Ref<FreeMedallions::IFreeMedallionsService> freeMedallions;
  // A Core::Handle holds something that can be cancelled later, such as a subscription, a timer or
  // a started routine. Keeping it as a member lets a later call end what an earlier one began.
  Core::Handle arrival;
};

// Where a button of the offer stands.
CORE_ENUM(ButtonLocation, Lobby, Machine);

// The presenter and the view refer to each other: the presenter's base takes the view as its
// template argument, and the view owns a presenter. Declaring the name first breaks that circle.
class AdsMedallionsButtonView;

class AdsMedallionsButtonPresenter final : public UI::Presenter<AdsMedallionsButtonView> {
 public:
  // The three collaborators come in as references, so none can be absent when the presenter is
  // built; their addresses are then kept in Refs.
  AdsMedallionsButtonPresenter(IAdsMedallionsService& service, Core::SignalBus& signalBus,
                               BrightwellUsers::IBrightwellUser& user)
      : service(&service), signalBus(&signalBus), user(&user) {}
  // Reached from the view's OnStart, so the view already exists and has its presenter by then. The
  // view passes itself by reference, and ownership stays the other way round: the view owns the
  // presenter.
  void RegisterView(AdsMedallionsButtonView& registered) override;
  void Dispose() override;

 private:
  void UpdateView();

  Core::Ref<IAdsMedallionsService> service;
  Core::Ref<Core::SignalBus> signalBus;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Scope subscriptions;
};

// A button of the offer, in the lobby or on the machine.
class AdsMedallionsButtonView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AdsMedallionsButtonView>& type);
  // Takes over ownership by move, leaving the caller's pointer empty. It has to run before
  // OnStart, which uses the presenter without a null check.
  void Init(Core::Own<UI::Presenter<AdsMedallionsButtonView>> buttonPresenter) {
    presenter = std::move(buttonPresenter);
  }

  ButtonLocation AdsMedallionsButtonLocation() const { return _buttonLocation; }
  void SetVisible(bool visible);

 private:
  void OnStart() override { presenter->RegisterView(*this); }
  void OnDestroy() override;

  Core::Ref<Engine::Node> content;
  // A button that is given no other location reports the lobby.
  ButtonLocation _buttonLocation = ButtonLocation::Lobby;
  Core::Own<UI::Presenter<AdsMedallionsButtonView>> presenter;
};

class AdsMedallionsPopupView;

class AdsMedallionsPopupPresenter final : public UI::Presenter<AdsMedallionsPopupView> {
 public:
  explicit AdsMedallionsPopupPresenter(IAdsMedallionsService& service) : service(service) {}
  void RegisterView(AdsMedallionsPopupView& registered) override;

 private:
  // A plain reference, unlike the Refs of the button presenter: it cannot be empty or pointed
  // elsewhere later, and the service has to outlive the presenter.
  IAdsMedallionsService& service;
};

// The offer: watch a video for a free drop.
class AdsMedallionsPopupView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<AdsMedallionsPopupView>& type);
  // Besides its presenter the popup view receives the bus itself, so it can fire signals without
  // passing through the presenter.
  void Init(Core::Own<UI::Presenter<AdsMedallionsPopupView>> popupPresenter, Core::SignalBus& bus);

  void WatchVideoButtonPressed();
  void CloseButtonPressed();

  // The view holds no reference to the service, while its presenter does. This event lets the
  // request cross from one to the other without the view learning who answers it.
  Core::Event<> AdRequested;

 private:
  void OnStart() override;

  Core::Own<UI::Presenter<AdsMedallionsPopupView>> presenter;
  Core::Ref<Core::SignalBus> signalBus;
};

struct AdsMedallionsRewardPopupShowArguments {
  // False by default, so a popup whose arguments were never set behaves as one that asks for no
  // delay.
  bool DelayButtonShow = false;
};

class AdsMedallionsRewardPopupView;

// Works from the bus and the balances alone. It has no reference to the medallion service, so a
// drop request cannot be handled here by calling that service directly.
class AdsMedallionsRewardPopupPresenter final : public UI::Presenter<AdsMedallionsRewardPopupView> {
 public:
  AdsMedallionsRewardPopupPresenter(Core::SignalBus& signalBus, Plinth::Balance::IBalanceModel& balances)
      : signalBus(signalBus), balances(balances) {}
  void RegisterView(AdsMedallionsRewardPopupView& registered) override;

 private:
  void OnDropRequested();

  // Both are plain references and are not owned, so the bus and the balance model must outlive
  // this popup's presenter.
  Core::SignalBus& signalBus;
  Plinth::Balance::IBalanceModel& balances;
};

// The reward: a medallion to drop now.
class AdsMedallionsRewardPopupView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<AdsMedallionsRewardPopupView>& type);
  void Init(Core::Own<UI::Presenter<AdsMedallionsRewardPopupView>> popupPresenter) {
    presenter = std::move(popupPresenter);
  }

  // The arguments travel as std::any, whose cast succeeds just for the exact type that was packed.
  // A bare bool would not match AdsMedallionsRewardPopupShowArguments, even though that struct
  // holds nothing else.
  void SetParams(const std::any& paramsObject) override;
  void RequestDrop();

  Core::Event<> DropRequested;

 private:
  void OnStart() override;
  void SetUpDelayedButton();
  // Uses the view's fields after it resumes, so it must not go on running once the view is gone.
  Core::Routine ShowButtonLater();

  // The view is the owner: destroying it destroys the presenter too, so nobody else should keep a
  // pointer to the presenter beyond the popup's life.
  Core::Own<UI::Presenter<AdsMedallionsRewardPopupView>> presenter;
  Core::Ref<Engine::Node> dropButtonObject;
  Core::Ref<Engine::Button> dropButton;
  AdsMedallionsRewardPopupShowArguments arguments;
  bool delayedButtonSetUp = false;
};

class AdsMedallionsInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<AdsMedallionsInstaller>& type);
  void InstallBindings(Core::Container& container) override;
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::AdsMedallions
