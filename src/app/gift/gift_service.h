#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/deep_links/link_source.h"
#include "core/callback.h"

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

namespace Qor::Modules::Gift {

// Claims gift codes on the backend.
class IGiftService {
 public:
  using GiftList = std::vector<Services::DeepLinks::DeeplinkGiftDTO>;

  virtual ~IGiftService() = default;

  virtual void RedeemFromDeepLink(const std::string& giftCode, Services::DeepLinks::DeepLinkSource source,
                                  const std::string& sourceName, std::int32_t campaignId,
                                  Core::Action<GiftList> successCallback,
                                  Core::Action<Services::DeepLinks::DeepLinkGiftError> errorCallback) = 0;
};

}  // namespace Qor::Modules::Gift
