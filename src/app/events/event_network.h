// The event core's one door to the backend: the six event operations of the achievements family.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/callback.h"
#include "core/object.h"
#include "core/value.h"
#include "plinth/authentication/authentication_service.h"
#include "weft/client.h"
#include "weft/environment.h"
#include "weft/families/achievements_models.h"

namespace Weft::SDK::achievements {
class WeftAchievementsClient;
}

namespace Qor::Brightwell::Achievements {

using ItemUpdateReply = Weft::SDK::achievements::Model::AchievementsV1UpdateItemResultModel;
using CollectItemsReply = Weft::SDK::achievements::Model::AchievementsV1CollectQuestItemsResponseModel;
using ItemUpdateCallback = Core::Action<const ItemUpdateReply&>;

class IBaseItemNetworkService {
 public:
  virtual ~IBaseItemNetworkService() = default;

  virtual void UpdateProgress(const std::string& itemId, std::int64_t progressDelta, bool collectRewards,
                              ItemUpdateCallback callback, Core::Action<> error) = 0;
  virtual void CollectRewards(const std::string& itemId, ItemUpdateCallback callback,
                              Core::Action<> error) = 0;
};

class IEventNetworkService : public virtual IBaseItemNetworkService {
 public:
  // The event object, or none when the player has no event.
  virtual void FetchEvent(Core::Action<const std::optional<Core::Value>&> callback, Core::Action<> error) = 0;
  virtual void UpdateAchievementProgress(const std::string& eventId, const std::string& questId,
                                         const std::string& achievementId, std::int64_t progressDelta,
                                         bool collectRewards, ItemUpdateCallback callback,
                                         Core::Action<> error) = 0;
  virtual void CollectQuestRewards(const std::string& eventId, const std::string& questId,
                                   ItemUpdateCallback callback, Core::Action<> error) = 0;
  virtual void CollectQuestItems(const std::string& eventId, const std::string& questId,
                                 Core::Action<const CollectItemsReply&> callback, Core::Action<> error) = 0;
};

// The achievements family's client and the session that signs each request, for the backend calls of any
// item.
class BaseItemNetworkService : public Core::Object, public virtual IBaseItemNetworkService {
 public:
  BaseItemNetworkService(const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
                         Plinth::Authentication::IAuthenticationService& authentication);
  ~BaseItemNetworkService() override;

 protected:
  // Read anew for every request.
  std::string SessionToken() const;

  Plinth::Authentication::IAuthenticationService& _authenticationService;
  Core::Own<Weft::SDK::achievements::WeftAchievementsClient> client;
};

// Nothing here retries or queues: each call is one request, and any number may be in flight. A failure is
// logged with the body of its reply before the error callback runs.
class EventNetworkService final : public BaseItemNetworkService, public IEventNetworkService {
 public:
  using BaseItemNetworkService::BaseItemNetworkService;

  void FetchEvent(Core::Action<const std::optional<Core::Value>&> callback, Core::Action<> error) override;
  void UpdateAchievementProgress(const std::string& eventId, const std::string& questId,
                                 const std::string& achievementId, std::int64_t progressDelta,
                                 bool collectRewards, ItemUpdateCallback callback,
                                 Core::Action<> error) override;
  void CollectQuestRewards(const std::string& eventId, const std::string& questId,
                           ItemUpdateCallback callback, Core::Action<> error) override;
  void CollectQuestItems(const std::string& eventId, const std::string& questId,
                         Core::Action<const CollectItemsReply&> callback, Core::Action<> error) override;
  void UpdateProgress(const std::string& itemId, std::int64_t progressDelta, bool collectRewards,
                      ItemUpdateCallback callback, Core::Action<> error) override;
  void CollectRewards(const std::string& itemId, ItemUpdateCallback callback, Core::Action<> error) override;
};

}  // namespace Qor::Brightwell::Achievements
