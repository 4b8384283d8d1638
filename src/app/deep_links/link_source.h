#pragma once

#include <cstdint>

namespace Qor::Services::DeepLinks {

// Where a link or a command came from, for analytics.
enum class DeepLinkSource : std::int32_t {
  Jumbotron,
  PushNotification,
  PromoPopup,
  AppInternal,
  DynamicLinks
};

}  // namespace Qor::Services::DeepLinks
