// A deep link is a small map that names one action ("Type") and its argument ("Value").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/deep_links/link_source.h"
#include "core/enum.h"
#include "core/ordered_map.h"
#include "engine/scene/context.h"
#include "plinth/orchestration/task.h"

namespace Qor::Services::DeepLinks {

CORE_ENUM(DeepLinkType, Purchase, OpenURL, OpenGame, OpenSubLobby, OpenStore, RateUs, Update, Redeem,
          OpenGildedEngine, LoginWithFacebook);

using LinkData = Core::OrderedMap<std::string, std::string>;

inline constexpr char DeepLinkTypeKey[] = "Type";
inline constexpr char DeepLinkValueKey[] = "Value";
// Promotions add these two, which mean nothing here.
inline constexpr char IN_APP_CAMPAIGN_ID_KEY[] = "InAppCampaignId";
inline constexpr char PROMO_NAME_KEY[] = "PromoName";

struct DeepLinkModel {
  DeepLinkType LinkType{};
  std::string Payload;
  DeepLinkSource Source{};
  std::string SourceName;
  std::int32_t CampaignId = 0;
};

class IDeepLinkService {
 public:
  virtual ~IDeepLinkService() = default;

  virtual bool AreLinksPending() const = 0;
  // Keeps the link for the lobby. A valid one replaces the one that was waiting.
  virtual void StoreDeepLink(const LinkData& data, DeepLinkSource source, const std::string& sourceName,
                             std::int32_t campaignId) = 0;
  // Both call back at once when there is nothing to run.
  virtual void ExecutePendingLink(Core::Action<> onCompleted) = 0;
  virtual void ExecuteDeepLink(const LinkData& data, Core::Action<> onCompleted, DeepLinkSource source,
                               const std::string& sourceName, std::int32_t campaignId) = 0;
};

class IDynamicLinkService {
 public:
  virtual ~IDynamicLinkService() = default;
};

// The parameters of an address, not decoded. Of two with one name the first counts.
LinkData ParseLinkQuery(const std::string& url);

class PendingDeepLinkTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit PendingDeepLinkTask(IDeepLinkService& links) : links(links) {}

  void Execute() override {
    TimedAbstractTask::Execute();
    links.ExecutePendingLink({this, &PendingDeepLinkTask::Complete});
  }

 private:
  IDeepLinkService& links;
};

class DeepLinkPendingCondition final : public Plinth::Orchestration::AbstractCondition {
 public:
  DeepLinkPendingCondition(bool checkForNonPending, IDeepLinkService& links)
      : checkForNonPending(checkForNonPending), links(links) {}

  bool isMet() override { return links.AreLinksPending() != checkForNonPending; }

 private:
  bool checkForNonPending;
  IDeepLinkService& links;
};

class DeepLinkServiceInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Services::DeepLinks
