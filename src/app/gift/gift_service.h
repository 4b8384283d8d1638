#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/deep_links/link_source.h"
#include "core/callback.h"
#include "engine/scene/context.h"

namespace Plinth::Authentication {
class IAuthenticationService;
}
namespace Weft::SDK {
struct WeftEnvironment;
class WeftOptions;
namespace gift {
class WeftGift;
class WeftGiftClient;
namespace Result {
struct ClaimGiftResult;
}
}  // namespace gift
}  // namespace Weft::SDK

namespace Qor::Services::DeepLinks {

struct DeeplinkGiftDTO {
  std::optional<std::int32_t> Amount;
  // "token" or "medallion".
  std::string Type;
};

struct DeepLinkGiftError {
  // The backend's.
  std::int32_t ErrorCode = 0;
};

}  // namespace Qor::Services::DeepLinks

namespace Qor::Modules::Analytics {

struct GiftBaseSignal {
  Services::DeepLinks::DeepLinkSource Source{};
  std::string SourceName;
  std::int32_t CampaignId = 0;
};

struct GiftClaimedSignal : GiftBaseSignal {
  std::string GiftCode;
  std::string GiftCurrency;
  std::optional<std::int32_t> GiftAmount;
};

struct GiftClaimFailedSignal : GiftBaseSignal {
  std::string GiftCode;
  std::string Reason;
};

}  // namespace Qor::Modules::Analytics

namespace Qor::Modules::Gift {

namespace GiftClaimMessage {
inline constexpr char GiftClaimSuccess[] = "Gift claim successfully";
}

// Claims gift codes on the backend, and hands their rewards to the caller, who credits them.
class IGiftService {
 public:
  using GiftList = std::vector<Services::DeepLinks::DeeplinkGiftDTO>;
  using ErrorCallback = Core::Action<Services::DeepLinks::DeepLinkGiftError, std::string>;

  virtual ~IGiftService() = default;

  virtual void RedeemFromDeepLink(const std::string& giftCode, Services::DeepLinks::DeepLinkSource source,
                                  const std::string& sourceName, std::int32_t campaignId,
                                  Core::Action<GiftList> successCallback,
                                  Core::Action<Services::DeepLinks::DeepLinkGiftError> errorCallback) = 0;
  // Every reward of the gift.
  virtual void Redeem(const std::string& giftCode, Core::Action<GiftList> successCallback,
                      ErrorCallback errorCallback) = 0;
  // Only the gift's top reward.
  virtual void Redeem(const std::string& giftCode,
                      Core::Action<Services::DeepLinks::DeeplinkGiftDTO> successCallback,
                      ErrorCallback errorCallback) = 0;
  // For the debug tools: the user may claim a test gift again. It signs as master, with a client of its own.
  virtual void CleanAssignTest(const std::string& giftCode, const std::string& userId) = 0;
};

class GiftService final : public Core::Object, public IGiftService {
 public:
  GiftService(Core::SignalBus& signalBus, const Weft::SDK::WeftEnvironment& environment,
              const Weft::SDK::WeftOptions& options,
              Plinth::Authentication::IAuthenticationService& authentication);
  ~GiftService() override;

  void RedeemFromDeepLink(const std::string& giftCode, Services::DeepLinks::DeepLinkSource source,
                          const std::string& sourceName, std::int32_t campaignId,
                          Core::Action<GiftList> successCallback,
                          Core::Action<Services::DeepLinks::DeepLinkGiftError> errorCallback) override;
  void Redeem(const std::string& giftCode, Core::Action<GiftList> successCallback,
              ErrorCallback errorCallback) override;
  void Redeem(const std::string& giftCode, Core::Action<Services::DeepLinks::DeeplinkGiftDTO> successCallback,
              ErrorCallback errorCallback) override;
  void CleanAssignTest(const std::string& giftCode, const std::string& userId) override;

 private:
  // Gets the list of rewards, or the error.
  void Claim(const std::string& giftCode,
             Core::Action<GiftList, Services::DeepLinks::DeeplinkGiftDTO> onSuccess,
             ErrorCallback errorCallback);
  // A claim that the result processing does not count as a success.
  static void OnGiftClaimFailure(const Weft::SDK::gift::Result::ClaimGiftResult& result,
                                 const ErrorCallback& errorCallback);

  Core::SignalBus& signalBus;
  Plinth::Authentication::IAuthenticationService& authentication;
  Core::Own<Weft::SDK::gift::WeftGift> client;
  // Signs as master; only the debug tools' test reset uses it, so no player's claim ever goes out with it.
  Core::Own<Weft::SDK::gift::WeftGiftClient> masterClient;
};

class GiftInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::Gift
