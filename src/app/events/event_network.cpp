/*
 * Sends the event requests of the achievements family and turns their replies into calls on the
 * app's callbacks. Each method fills a request, takes the current session token and hands the
 * client a reply handler bound to the service. The handler lets ProcessResult choose between two
 * actions: success passes on the payload, failure reports the reply and then runs the error
 * callback. Five operations share the handler that Answer builds, while FetchEvent has its own
 * because it must tell an absent event from a failed call. No state is kept between calls.
 */
#include "app/events/event_network.h"

#include "plinth/authentication/authentication_service.h"
#include "plinth/networking/replies.h"
#include "weft/families/achievements.h"

namespace Qor::Brightwell::Achievements {
namespace {

namespace achievements = Weft::SDK::achievements;
using Plinth::Networking::ReportedError;

// These types serve as template arguments to ReportFailure, one for each operation, so that a
// failure carries the type of the call it came from. The text here is repeated as a literal at the
// call, so the two must be changed together.
struct FetchEventException : ReportedError<"Fetch event failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct UpdateAchievementProgressException
    : ReportedError<"Update achievement progress failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct CollectQuestRewardsException : ReportedError<"Collect quest rewards failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct UpdateEventProgressException : ReportedError<"Update event progress failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct CollectEventRewardsException : ReportedError<"Collect event rewards failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};
struct CollectQuestItemsException : ReportedError<"Collect quest items failed. Check response - {0}"> {
  using ReportedError::ReportedError;
};

// Passes a reply through the app's result processing; a success without its data hands on an empty reply.
// The line is a literal, with the body for its {0}.
template <class Exception, class Result, class Payload>
auto Answer(const char* line, Core::Action<const Payload&> callback, Core::Action<> error) {
  // Everything is captured by value because the reply can come after Answer and its caller have
  // returned. The line is kept as a bare pointer, which is why it has to be a literal.
  return [line, callback, error](const Result& result) {
    // Both actions hold the result by reference, so they may run only while this handler's own
    // call lasts and must not be stored.
    const auto failed = Core::Action<>::Unowned([&result, line, error] {
      Plinth::Networking::ReportFailure<Exception>(line, result);
      if (error) error();
    });
    const auto succeeded = Core::Action<>::Unowned([&result, callback] {
      if (!callback) return;
      // kPayload is a pointer to member through which each result type names the field holding its
      // data; that lets one template serve them all. Payload itself is deduced from the callback's
      // parameter.
      const auto& payload = result.*Result::kPayload;
      // The conditional yields a temporary in both cases, so the reference ends when the callback
      // returns. A receiver that needs the reply later must copy it.
      callback(payload ? *payload : Payload{});
    });
    Plinth::Networking::WEFTTools::ProcessResult(result, succeeded, failed);
  };
}

}  // namespace

// The authentication service is held by reference and must outlive this object.
BaseItemNetworkService::BaseItemNetworkService(const Weft::SDK::WeftEnvironment& environment,
                                               const Weft::SDK::WeftOptions& options,
                                               Plinth::Authentication::IAuthenticationService& authentication)
    : _authenticationService(authentication),
      client(achievements::WeftAchievementsClient::Builder().Build(environment, options)) {}

// Defined here and not in the header, which only forward-declares the client: destroying the owned
// client needs its full type.
BaseItemNetworkService::~BaseItemNetworkService() = default;

std::string BaseItemNetworkService::SessionToken() const {
  return _authenticationService.CurrentSession().SessionToken;
}

void EventNetworkService::FetchEvent(Core::Action<const std::optional<Core::Value>&> callback,
                                     Core::Action<> error) {
  // Written out instead of using Answer, since the callback takes an optional value and not the
  // reply model.
  const auto answered = [callback, error](const achievements::Result::FetchEventResult& result) {
    const auto failed = Core::Action<>::Unowned([&result, error] {
      Plinth::Networking::ReportFailure<FetchEventException>("Fetch event failed. Check response - {0}",
                                                             result);
      if (error) error();
    });
    const auto succeeded = Core::Action<>::Unowned([&result, callback] {
      if (!callback) return;
      const auto& reply = result.AchievementsV1FetchEventResponseModel;
      // A missing reply and an event model that is not a map both count as a success without an
      // event: the callback gets nullopt and the error callback stays silent.
      const bool hasEvent = reply && reply->eventModel.IsMap();
      callback(hasEvent ? std::optional(reply->eventModel) : std::nullopt);
    });
    Plinth::Networking::WEFTTools::ProcessResult(result, succeeded, failed);
  };
  client->fetchEvent(SessionToken(), {this, answered});
}

void EventNetworkService::UpdateAchievementProgress(const std::string& eventId, const std::string& questId,
                                                    const std::string& achievementId,
                                                    std::int64_t progressDelta, bool collectRewards,
                                                    ItemUpdateCallback callback, Core::Action<> error) {
  // The delta goes out as given, with no filter for zero or negative values. Designated
  // initialisers must keep the field order of the request type.
  client->updateAchievementProgress(
      {.eventId = eventId,
       .questId = questId,
       .achievementId = achievementId,
       .progressDelta = progressDelta,
       .collectRewards = collectRewards},
      SessionToken(),
      {this,
       Answer<UpdateAchievementProgressException, achievements::Result::UpdateAchievementProgressResult>(
           "Update achievement progress failed. Check response - {0}", callback, error)});
}

void EventNetworkService::CollectQuestRewards(const std::string& eventId, const std::string& questId,
                                              ItemUpdateCallback callback, Core::Action<> error) {
  client->collectQuestRewards(
      {.eventId = eventId, .questId = questId}, SessionToken(),
      {this, Answer<CollectQuestRewardsException, achievements::Result::CollectQuestRewardsResult>(
                 "Collect quest rewards failed. Check response - {0}", callback, error)});
}

void EventNetworkService::CollectQuestItems(const std::string& eventId, const std::string& questId,
                                            Core::Action<const CollectItemsReply&> callback,
                                            Core::Action<> error) {
  // The one collecting call whose callback takes CollectItemsReply; the others answer with
  // ItemUpdateReply.
  client->collectQuestItems(
      {.eventId = eventId, .questId = questId}, SessionToken(),
      {this, Answer<CollectQuestItemsException, achievements::Result::CollectQuestItemsResult>(
                 "Collect quest items failed. Check response - {0}", callback, error)});
}

void EventNetworkService::UpdateProgress(const std::string& itemId, std::int64_t progressDelta,
                                         bool collectRewards, ItemUpdateCallback callback,
                                         Core::Action<> error) {
  // The general item operation of the base interface is sent as an event operation here, so itemId
  // has to name an event and not a quest or achievement.
  client->updateEventProgress(
      {.itemId = itemId, .progressDelta = progressDelta, .collectRewards = collectRewards}, SessionToken(),
      {this, Answer<UpdateEventProgressException, achievements::Result::UpdateEventProgressResult>(
                 "Update event progress failed. Check response - {0}", callback, error)});
}

void EventNetworkService::CollectRewards(const std::string& itemId, ItemUpdateCallback callback,
                                         Core::Action<> error) {
  client->collectEventRewards(
      {.itemId = itemId}, SessionToken(),
      {this, Answer<CollectEventRewardsException, achievements::Result::CollectEventRewardsResult>(
                 "Collect event rewards failed. Check response - {0}", callback, error)});
}

}  // namespace Qor::Brightwell::Achievements
