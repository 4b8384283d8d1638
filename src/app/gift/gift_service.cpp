/*
 * Claims gift codes on the backend and turns the reply into plain reward records. The two Redeem
 * overloads wrap the caller's callback and go through Claim, which sends the player's session
 * token and splits the answer into success or failure. RedeemFromDeepLink builds on the list
 * overload of Redeem and fires analytics signals before it calls back. The debug reset takes a
 * separate path through the master client, and the installer binds the service to its interface.
 */
#include "app/gift/gift_service.h"

#include "core/format.h"
#include "core/signal_bus.h"
#include "core/type_registry.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/weft_tools.h"
#include "weft/environment.h"
#include "weft/families/gift.h"

namespace Qor::Modules::Gift {
namespace {

using Plinth::QorLog;
using Plinth::Networking::WEFTTools;
using Services::DeepLinks::DeeplinkGiftDTO;
using Services::DeepLinks::DeepLinkGiftError;
namespace gift = Weft::SDK::gift;

struct GiftClaimException : std::runtime_error {
  explicit GiftClaimException(const std::string& message)
      : runtime_error(Core::Format("Gift claim failed. Check response - {0}", message)) {}
};

// Copies just the amount and the type. The nested rewards of the model are dropped here, so Claim
// has to walk them itself.
DeeplinkGiftDTO RewardOf(const gift::Model::RewardGiftV1Model& reward) {
  return {.Amount = reward.amount, .Type = reward.type};
}

}  // namespace

// Both clients are built from the same environment and options; the master secret goes into the
// second one alone, which keeps it out of the client that Claim uses.
GiftService::GiftService(Core::SignalBus& signalBus, const Weft::SDK::WeftEnvironment& environment,
                         const Weft::SDK::WeftOptions& options,
                         Plinth::Authentication::IAuthenticationService& authentication)
    : signalBus(signalBus),
      authentication(authentication),
      client(gift::WeftGiftClient::Builder().Build(environment, options)),
      masterClient(
          gift::WeftGiftClient::Builder().Build(environment, options, Weft::SDK::MasterSecret::With)) {}

// Defined here because the header merely forward-declares the client types, while this file sees
// their full definitions.
GiftService::~GiftService() = default;

// onSuccess is called without a check, so it must be set; both Redeem overloads pass a lambda of
// their own and test the caller's callback inside it. errorCallback may be empty, as
// OnGiftClaimFailure checks it.
void GiftService::Claim(const std::string& giftCode, Core::Action<GiftList, DeeplinkGiftDTO> onSuccess,
                        ErrorCallback errorCallback) {
  QorLog::LeaveBreadcrumbTrail("Claiming a gift");
  // The callbacks and the result are captured by value, so they remain valid if the answer arrives
  // after Claim has returned.
  const auto answered = [this, onSuccess, errorCallback](const gift::Result::ClaimGiftResult& result) {
    const auto succeeded = [onSuccess, result] {
      QorLog::LogDebug("Gift Claim Response :: -  response: {0}", result.getResponseJson());
      QorLog::LeaveBreadcrumbTrail(GiftClaimMessage::GiftClaimSuccess);
      // A reply without its reward pays nothing here.
      GiftList gifts;
      // Stays without an amount and with an empty type when the reply has no reward. onSuccess
      // still runs then, with an empty list.
      DeeplinkGiftDTO top;
      if (result.GiftV1Claimed && result.GiftV1Claimed->reward) {
        const gift::Model::RewardGiftV1Model& reward = *result.GiftV1Claimed->reward;
        top = RewardOf(reward);
        // A gift without nested rewards is itself the one entry of the list. Otherwise the list
        // holds the nested rewards and leaves out the top one: a top of 500 with nested 200 and
        // 300 gives a list of 200 and 300, while top stays 500. Adding top as well would pay such
        // a gift twice.
        if (reward.rewards.empty()) {
          gifts.push_back(top);
        } else {
          for (const gift::Model::RewardGiftV1Model& each : reward.rewards) gifts.push_back(RewardOf(each));
        }
      }
      onSuccess(gifts, top);
    };
    const auto failed = [errorCallback, result] { OnGiftClaimFailure(result, errorCallback); };
    WEFTTools::ProcessResult(result, Core::Action<>(this, succeeded), Core::Action<>(this, failed));
  };
  client->claimGift({.key = giftCode}, authentication.CurrentSession().SessionToken, {this, answered});
}

// Reports a failure to the log first and then to the caller, who gets the code in the error record
// and the text as a separate argument.
void GiftService::OnGiftClaimFailure(const gift::Result::ClaimGiftResult& result,
                                     const ErrorCallback& errorCallback) {
  const Weft::SDK::WeftError error = result.WeftError();
  QorLog::LogError("@GiftService::ClaimGift failed :: - code: {0} - response: {1}", error.code,
                   error.message);
  // The exception is built just to be logged as handled; it is not thrown, so control goes on to
  // the callback.
  QorLog::LogHandledException(GiftClaimException(error.message));
  if (errorCallback) errorCallback(DeepLinkGiftError{.ErrorCode = error.code}, error.message);
}

void GiftService::Redeem(const std::string& giftCode, Core::Action<GiftList> successCallback,
                         ErrorCallback errorCallback) {
  Claim(giftCode,
        {this,
         [successCallback](const GiftList& gifts, const DeeplinkGiftDTO&) {
           if (successCallback) successCallback(gifts);
         }},
        std::move(errorCallback));
}

// Passes on the top reward and ignores the list, so a caller who needs the nested rewards must use
// the list overload.
void GiftService::Redeem(const std::string& giftCode, Core::Action<DeeplinkGiftDTO> successCallback,
                         ErrorCallback errorCallback) {
  Claim(giftCode,
        {this,
         [successCallback](const GiftList&, const DeeplinkGiftDTO& top) {
           if (successCallback) successCallback(top);
         }},
        std::move(errorCallback));
}

// The source, its name and the campaign are copied into one base record, which both outcomes
// share, so a claim and a failure carry the same origin.
void GiftService::RedeemFromDeepLink(const std::string& giftCode, Services::DeepLinks::DeepLinkSource source,
                                     const std::string& sourceName, std::int32_t campaignId,
                                     Core::Action<GiftList> successCallback,
                                     Core::Action<DeepLinkGiftError> errorCallback) {
  const Analytics::GiftBaseSignal base{.Source = source, .SourceName = sourceName, .CampaignId = campaignId};
  // Naming the action's type selects the list overload of Redeem; the two overloads differ in
  // nothing but this parameter.
  Redeem(giftCode,
         Core::Action<GiftList>(this,
                                [this, base, giftCode, successCallback](const GiftList& gifts) {
                                  // One signal goes out for each reward, so a gift with three
                                  // rewards fires three with the same code, and an empty list
                                  // fires none. The caller's callback follows once, after the
                                  // signals.
                                  for (const DeeplinkGiftDTO& each : gifts) {
                                    Analytics::GiftClaimedSignal claimed{base};
                                    claimed.GiftCode = giftCode;
                                    claimed.GiftCurrency = each.Type;
                                    claimed.GiftAmount = each.Amount;
                                    signalBus.Fire(claimed);
                                  }
                                  if (successCallback) successCallback(gifts);
                                }),
         {this,
          [this, base, giftCode, errorCallback](const DeepLinkGiftError& error, const std::string& message) {
            // The base fills the shared origin fields, and the rest are set below. The backend's
            // message goes into the signal as the reason, while the caller of this method receives
            // just the error code.
            Analytics::GiftClaimFailedSignal failed{base};
            failed.GiftCode = giftCode;
            failed.Reason = message;
            signalBus.Fire(failed);
            if (errorCallback) errorCallback(error);
          }});
}

void GiftService::CleanAssignTest(const std::string& giftCode, const std::string& userId) {
  QorLog::LeaveBreadcrumbTrail("Resetting a test gift");
  // A named local, so that it lives until the function ends and spans the call below; an unnamed
  // temporary would be gone before the call.
  const Weft::SDK::MasterSigning asMaster(*masterClient);
  // No callback is given, so the caller does not learn the outcome.
  masterClient->cleanAssignTest({.key = giftCode, .userId = userId}, nullptr);
}

// Users ask for the interface and receive this service. The two signals declared are the ones that
// RedeemFromDeepLink fires.
void GiftInstaller::InstallBindings(Core::Container& container) {
  container.Bind<GiftService>().As<IGiftService>();
  container.DeclareSignal<Analytics::GiftClaimedSignal, Analytics::GiftClaimFailedSignal>();
}

}  // namespace Qor::Modules::Gift
