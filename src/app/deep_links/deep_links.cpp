/*
 * Reads deep links from key and value maps or from the query of an address, and turns each valid
 * one into a command for the rest of the app. Either path builds a DeepLinkModel first, and input
 * that gives no model is logged and dropped. A model is then run at once, or kept in a single
 * pending slot until ExecutePendingLink empties it. Links that the device delivers go through
 * DynamicLinkService, which picks between these two routes by its appLoaded flag.
 */
#include "app/deep_links/deep_links.h"

#include "app/app_commands/signals.h"
#include "app/connectivity/refresh_app.h"
#include "app/flows/states.h"
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/hud/hud_controller.h"
#include "app/login/account_linking.h"
#include "core/text.h"
#include "core/timer.h"
#include "engine/device/device.h"
#include "plinth/logger/qor_log.h"
#include "plinth/orchestration/orchestrator.h"

namespace Qor::Services::DeepLinks {
namespace {

using Plinth::QorLog;

// The type may be given as a name or as a number. A missing or unknown type gives nullopt, which
// callers treat as nothing to run.
std::optional<DeepLinkModel> CreateLinkModel(const LinkData& data, DeepLinkSource source,
                                             const std::string& sourceName, std::int32_t campaignId) {
  if (!data.contains(DeepLinkTypeKey)) {
    QorLog::LogError("Unable to register deep link. Parameter \"Type\" not found");
    return std::nullopt;
  }
  const std::string& name = data.at(DeepLinkTypeKey);
  std::optional<DeepLinkType> type = Core::ParseEnum<DeepLinkType>(name, true);
  // A number takes precedence over the name lookup and is cast without a range check. One that
  // matches no enumerator still makes a model, and Execute then runs no command for it and only
  // calls back.
  if (const std::optional<std::int32_t> number = Core::TryParseInt32(name))
    type = static_cast<DeepLinkType>(*number);
  if (!type) {
    QorLog::LogError("Unknown deep link type " + name + " provided");
    return std::nullopt;
  }
  // A missing value is not an error: the payload is left empty, since types such as OpenStore or
  // RateUs don't use one.
  const std::string payload = data.contains(DeepLinkValueKey) ? data.at(DeepLinkValueKey) : "";
  return DeepLinkModel{*type, payload, source, sourceName, campaignId};
}

// Turns links into the shell's commands.
class DeepLinkService final : public Core::Object, public IDeepLinkService {
 public:
  DeepLinkService(Core::SignalBus& bus, Plinth::Orchestration::IOrchestrator& orchestrator,
                  Modules::Hud::IHudController& hud,
                  Modules::GildedEngine::IGildedEngineService& gildedEngine)
      : bus(bus), orchestrator(orchestrator), hud(hud), gildedEngine(gildedEngine) {}

  bool AreLinksPending() const override { return pendingLink.has_value(); }

  void StoreDeepLink(const LinkData& data, DeepLinkSource source, const std::string& sourceName,
                     std::int32_t campaignId) override {
    QorLog::LeaveBreadcrumbTrail();
    if (auto link = CreateLinkModel(data, source, sourceName, campaignId)) pendingLink = std::move(link);
  }

  void ExecutePendingLink(Core::Action<> onCompleted) override {
    QorLog::LeaveBreadcrumbTrail();
    // Execute gets its own copy, so a handler that stores another link meanwhile can't change the
    // one being run. The slot is emptied when Execute returns, not when onCompleted is called, so
    // AreLinksPending still answers true to code that runs inside Execute.
    pendingLink ? Execute(DeepLinkModel(*pendingLink), onCompleted) : onCompleted();
    pendingLink.reset();
  }

  void ExecuteDeepLink(const LinkData& data, Core::Action<> onCompleted, DeepLinkSource source,
                       const std::string& sourceName, std::int32_t campaignId) override {
    const std::optional<DeepLinkModel> link = CreateLinkModel(data, source, sourceName, campaignId);
    link ? Execute(*link, onCompleted) : onCompleted();
  }

 private:
  void Execute(const DeepLinkModel& link, const Core::Action<>& onCompleted);

  Core::SignalBus& bus;
  Plinth::Orchestration::IOrchestrator& orchestrator;
  Modules::Hud::IHudController& hud;
  Modules::GildedEngine::IGildedEngineService& gildedEngine;
  std::optional<DeepLinkModel> pendingLink;
};

// The cases that fire a signal pass onCompleted along inside it and return, so the receiver
// decides when to call it. Leaving the switch with a break is the way to have it called here
// instead.
void DeepLinkService::Execute(const DeepLinkModel& link, const Core::Action<>& onCompleted) {
  using namespace AppCommands;
  switch (link.LinkType) {
    case DeepLinkType::Purchase:
      return bus.Fire(
          PurchaseProductSignal{link.Payload, onCompleted, link.Source, link.SourceName, link.CampaignId});
    case DeepLinkType::OpenURL:
      return bus.Fire(OpenURLSignal{link.Payload, onCompleted});
    case DeepLinkType::OpenGame:
      return bus.Fire(OpenGameSignal{link.Payload, onCompleted});
    case DeepLinkType::OpenSubLobby:
      return bus.Fire(OpenSubLobbySignal{link.Payload, onCompleted});
    case DeepLinkType::OpenStore:
      // The payload is ignored, and the callback is tied to the closing of the store, not to its
      // opening.
      return bus.Fire(OpenStoreSignal{.OnStoreClosedCallback = onCompleted});
    case DeepLinkType::RateUs:
    case DeepLinkType::Update:
      return bus.Fire(OpenNativeStoreSignal{onCompleted});
    case DeepLinkType::Redeem:
      return bus.Fire(
          RedeemGiftSignal{link.Payload, link.Source, link.SourceName, link.CampaignId, onCompleted});
    case DeepLinkType::OpenGildedEngine:
      // The machine must be unlocked and the orchestrator must accept the trigger in its present
      // state. If either fails, the link is skipped and the caller goes on through onCompleted.
      if (!gildedEngine.MachineIsUnlocked() ||
          !orchestrator.CanFire(Brightwell::BrightwellTrigger::LOAD_GILDED_ENGINE)) {
        break;
      }
      orchestrator.Fire(Brightwell::BrightwellTrigger::LOAD_GILDED_ENGINE);
      return hud.Show();
    case DeepLinkType::LoginWithFacebook:
      return bus.Fire(Brightwell::Login::FacebookConnectSignal{{"deep link", onCompleted}});
  }
  // Reached by a refused OpenGildedEngine link and by type numbers without a case.
  onCompleted();
}

// A link that brings the app back from the background runs at once; any other waits for the lobby.
class DynamicLinkService final : public Core::Object, public IDynamicLinkService {
 public:
  DynamicLinkService(IDeepLinkService& links, Modules::RefreshAppService::IRefreshAppService& refreshApp,
                     Engine::Device& device)
      : links(links) {
    // After a restart the app has to load again, so links go back to being stored.
    refreshApp.RestartAppTriggeredEvent.Add(this, [this] { appLoaded = false; });
    // The first loss of focus sets the flag, and later changes keep it. For example, gaining focus
    // at start leaves it false, losing focus makes it true, and coming back leaves it true until a
    // restart.
    device.FocusChanged.Add(this, [this](bool hasFocus) { appLoaded = appLoaded || !hasFocus; });
    // The device is captured by reference and not kept as a member, so it must still be alive when
    // the timer fires.
    Core::After(0, {this, [this, &device] {
                      device.dynamicLinks.Listen({this, &DynamicLinkService::ExecuteDynamicLink});
                    }});
  }

 private:
  void ExecuteDynamicLink(const std::string& url) {
    QorLog::LeaveBreadcrumbTrail();
    const std::size_t query = url.find('?');
    // An address without parameters is ignored before it can reach the link service, so it logs no
    // missing type.
    if (query == std::string::npos || query + 1 == url.size()) return;
    if (appLoaded) {
      links.ExecuteDeepLink(ParseLinkQuery(url), nullptr, DeepLinkSource::DynamicLinks, "dynamicLink", 0);
    } else {
      links.StoreDeepLink(ParseLinkQuery(url), DeepLinkSource::DynamicLinks, "dynamicLink", 0);
    }
  }

  IDeepLinkService& links;
  bool appLoaded = false;
};

}  // namespace

// Splits on '&' first and on '=' second, so "page?Type=OpenGame&Value=abc" gives Type as OpenGame
// and Value as abc. An address without '?' gives an empty map.
LinkData ParseLinkQuery(const std::string& url) {
  LinkData data;
  const std::size_t query = url.find('?');
  if (query == std::string::npos) return data;
  for (const std::string& parameter : Core::Split(url.substr(query + 1), '&')) {
    const std::vector<std::string> pieces = Core::Split(parameter, '=');
    // A parameter without '=' has one piece and is skipped. Because emplace leaves an existing key
    // alone, a repeated name keeps its first value.
    if (pieces.size() >= 2) data.emplace(pieces[0], pieces[1]);
  }
  return data;
}

void DeepLinkServiceInstaller::InstallBindings(Core::Container& container) {
  container.Bind<DeepLinkService>().As<IDeepLinkService>();
  // The interface has no methods to call, so the service does its work through what its
  // constructor subscribes to. Eager has it built without waiting for someone to ask for it.
  container.Bind<DynamicLinkService>().As<IDynamicLinkService>().Eager();
}

}  // namespace Qor::Services::DeepLinks
