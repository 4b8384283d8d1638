// Fire one of these to have the shell do something. Its callback tells when that is over.
#pragma once

#include <cstdint>
#include <string>

#include "app/deep_links/link_source.h"
#include "core/callback.h"

namespace Qor::Services::AppCommands {

struct OpenGameSignal {
  std::string gameId;
  Core::Action<> OnCompletedCallback;
};

struct OpenSubLobbySignal {
  std::string sublobby;
  Core::Action<> OnCompletedCallback;
};

struct OpenStoreSignal {
  Core::Action<> OnStoreOpenedCallback;
  Core::Action<> OnStoreClosedCallback;
};

// The app's page in the platform's store.
struct OpenNativeStoreSignal {
  Core::Action<> OnCompletedCallback;
};

struct OpenURLSignal {
  // "%USERID%" stands for the player's id.
  std::string URL;
  Core::Action<> OnCompletedCallback;
};

struct PurchaseProductSignal {
  std::string ProductSKU;
  Core::Action<> OnCompletedCallback;
  DeepLinks::DeepLinkSource SingalSource{};
  std::string SourceName;
  std::int32_t CampaignId = 0;
};

struct RedeemGiftSignal {
  std::string GiftCode;
  DeepLinks::DeepLinkSource Source{};
  std::string SourceName;
  std::int32_t CampaingId = 0;
  Core::Action<> OnCompletedCallback;
};

}  // namespace Qor::Services::AppCommands
