// The commands that take the player somewhere. Their arguments can come from a link, and so from anyone.
#include <algorithm>

#include "app/analytics/lobby_signals.h"
#include "app/app_commands/installer.h"
#include "app/app_commands/signals.h"
#include "app/games/game_configuration.h"
#include "app/hud/hud_controller.h"
#include "app/shop/shop_service.h"
#include "app/sublobby/activation_service.h"
#include "core/text.h"
#include "engine/device/device.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/authentication/user.h"
#include "plinth/logger/qor_log.h"
#include "plinth/ui/iris_service.h"
#include "plinth/views/command.h"

namespace Qor::Services::AppCommands {
namespace {

using Brightwell::Commands::BaseCommand;
using Plinth::QorLog;

// Keeps the command alive until a load has started or has fallen back, and then reports.
template <class State>
void CompleteWhenLoadEnds(Core::Object* command, Core::Event<State>& stateChanged, Core::Action<> completed) {
  // The handler has to cancel its own subscription, but the handle exists only once Add has
  // returned. So both share a pointer: the lambda copies it, and the assignment fills it in
  // afterwards.
  auto subscription = std::make_shared<Core::Handle>();
  *subscription = stateChanged.Add({Core::Own(command), [subscription, completed](State state) {
                                      // Other states are steps on the way, so they leave the
                                      // subscription in place.
                                      if (state != State::Started && state != State::NotRequested) return;
                                      // Cancelled before reporting, so that a later load on the
                                      // same model cannot report this command's completion a
                                      // second time.
                                      subscription->Cancel();
                                      completed();
                                    }});
}

// Checks the game id and whether a load is possible, and only then touches the screen. The iris
// closes, the top bar hides, and the load starts from the hide callback. A refusal still calls
// OnCompletedCallback, so whoever fired the signal is not left waiting.
class OpenGameCommand final : public BaseCommand<OpenGameSignal> {
 public:
  OpenGameCommand(Modules::Games::IGameActivationService& service,
                  Modules::Games::IGameActivationModel& model, Modules::Hud::IHudController& hud,
                  Modules::UI::Iris::IUIIrisService& iris, Modules::Games::GameConfigurationHelper& games)
      : service(service), model(model), hud(hud), iris(iris), games(games) {}

  void Execute(const OpenGameSignal& signal) override {
    QorLog::LeaveBreadcrumbTrail();
    // The id has to equal a configured machine's GameId exactly; a differing case or a stray space
    // counts as unknown.
    const auto isWanted = [&](const auto& machine) { return machine->GameId() == signal.gameId; };
    if (std::ranges::none_of(games.MachineConfigs(), isWanted)) {
      QorLog::LogWarning("Refused to open the unknown game {0}", signal.gameId);
      return signal.OnCompletedCallback();
    }
    // An announcement can be tapped while the lobby is still loading, when no game may be loaded: the iris
    // closed then would stay shut over the lobby, and the top bar hidden.
    if (!service.CanLoadGame()) {
      QorLog::LogWarning("The game {0} cannot be opened from here now", signal.gameId);
      return signal.OnCompletedCallback();
    }
    // Subscribed before the hide and the load begin, because a change to Started that came before
    // the subscription would be missed and completion never reported.
    CompleteWhenLoadEnds(this, model.StateChanged, signal.OnCompletedCallback);
    iris.Close();
    // The game id is copied into the callback, since the signal is only a reference and the hide
    // may end after Execute has returned.
    hud.Hide(
        {Core::Own(this), [this, gameId = signal.gameId] { service.LoadGame(gameId, "deep_link", -1); }});
  }

 private:
  Modules::Games::IGameActivationService& service;
  Modules::Games::IGameActivationModel& model;
  Modules::Hud::IHudController& hud;
  Modules::UI::Iris::IUIIrisService& iris;
  Modules::Games::GameConfigurationHelper& games;
};

// Follows the same order as OpenGameCommand: check the name, check that loading is possible,
// subscribe, cover the screen, then load. It differs in how it recognises a valid name.
class OpenSubLobbyCommand final : public BaseCommand<OpenSubLobbySignal> {
 public:
  OpenSubLobbyCommand(Modules::Sublobby::ISublobbyActivationService& service,
                      Modules::Sublobby::ISublobbyActivationModel& model, Modules::Hud::IHudController& hud,
                      Modules::UI::Iris::IUIIrisService& iris,
                      Plinth::AssetLoading::IAssetLoadingService& assets)
      : service(service), model(model), hud(hud), iris(iris), assets(assets) {}

  void Execute(const OpenSubLobbySignal& signal) override {
    QorLog::LeaveBreadcrumbTrail();
    // There is no list of halls to search here. A hall counts as known when an asset exists under
    // its name with the bundle suffix appended, so the signal must carry the bare name without
    // that suffix.
    if (!assets.AssetExists(signal.sublobby + Modules::Sublobby::SublobbyBundleFileSuffix::SUBLOBBY)) {
      QorLog::LogWarning("Refused to open the unknown hall {0}", signal.sublobby);
      return signal.OnCompletedCallback();
    }
    if (!service.CanLoadSublobby()) {
      QorLog::LogWarning("The hall {0} cannot be opened from here now", signal.sublobby);
      return signal.OnCompletedCallback();
    }
    // Has to come after both refusals, which report completion themselves; subscribing earlier
    // would let a later load report it again.
    CompleteWhenLoadEnds(this, model.StateChanged, signal.OnCompletedCallback);
    iris.Close();
    hud.Hide({Core::Own(this), [this, sublobby = signal.sublobby] { service.LoadSublobby(sublobby, ""); }});
  }

 private:
  Modules::Sublobby::ISublobbyActivationService& service;
  Modules::Sublobby::ISublobbyActivationModel& model;
  Modules::Hud::IHudController& hud;
  Modules::UI::Iris::IUIIrisService& iris;
  Plinth::AssetLoading::IAssetLoadingService& assets;
};

// Unlike the other commands here it has no single completion: the shop is handed one callback for
// having opened and another for its popup closing.
class OpenStoreCommand final : public BaseCommand<OpenStoreSignal> {
 public:
  explicit OpenStoreCommand(Modules::Shop::IShopService& shop) : shop(shop) {}

  void Execute(const OpenStoreSignal& signal) override {
    QorLog::LeaveBreadcrumbTrail();
    // Fired before OpenShop, so that the analytics hear what triggered the shop ahead of the
    // opening itself.
    SignalBus->Fire(Modules::Analytics::ShopTriggeredSignal{"deeplink"});
    shop.OpenShop("", {}, signal.OnStoreOpenedCallback, {}, {.OnPopupClose = signal.OnStoreClosedCallback});
  }

 private:
  Modules::Shop::IShopService& shop;
};

// Completion here means only that the address was handed to the device. The command does not wait
// for the player to come back.
class OpenNativeStoreCommand final : public BaseCommand<OpenNativeStoreSignal> {
 public:
  explicit OpenNativeStoreCommand(Engine::Device& device) : device(device) {}

  void Execute(const OpenNativeStoreSignal& signal) override {
    QorLog::LeaveBreadcrumbTrail();
    device.OpenUrl("market://details?id=com.qor.brightwell");
    signal.OnCompletedCallback();
  }

 private:
  Engine::Device& device;
};

// Hands an address to the device only if it begins with one of three schemes, and reports
// completion whether it was opened or refused.
class OpenURLCommand final : public BaseCommand<OpenURLSignal> {
 public:
  OpenURLCommand(Plinth::Authentication::IUserModel& userModel, Engine::Device& device)
      : userModel(userModel), device(device) {}

  void Execute(const OpenURLSignal& signal) override {
    QorLog::LeaveBreadcrumbTrail();
    const auto hasScheme = [&](const char* scheme) { return Core::StartsWithIgnoreCase(signal.URL, scheme); };
    if (hasScheme("http://") || hasScheme("https://") || hasScheme("market://")) {
      // The player's id goes in after the scheme check and only into the address that is opened:
      // for the id 42, "?player=%USERID%" becomes "?player=42". The refusal below logs the address
      // with the placeholder still in it.
      device.OpenUrl(Core::Replace(signal.URL, "%USERID%", userModel.User().Id()));
    } else {
      QorLog::LogWarning("Refused to open the address {0}", signal.URL);
    }
    signal.OnCompletedCallback();
  }

 private:
  Plinth::Authentication::IUserModel& userModel;
  Engine::Device& device;
};

}  // namespace

// Pairs each signal type with the command class that answers it. The signal named here must be the
// one in the command's BaseCommand, since that is what its Execute takes.
void BindOpenCommands(Core::Container& container) {
  using Brightwell::Commands::BindSignalToCommand;
  BindSignalToCommand<OpenURLSignal, OpenURLCommand>(container);
  BindSignalToCommand<OpenNativeStoreSignal, OpenNativeStoreCommand>(container);
  BindSignalToCommand<OpenGameSignal, OpenGameCommand>(container);
  BindSignalToCommand<OpenSubLobbySignal, OpenSubLobbyCommand>(container);
  BindSignalToCommand<OpenStoreSignal, OpenStoreCommand>(container);
}

}  // namespace Qor::Services::AppCommands
