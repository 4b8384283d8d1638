// What the big-prize machine tells the rest of the app, mostly for its analytics.
#pragma once

#include <cstdint>

#include "app/analytics/lobby_signals.h"

namespace Qor::Modules::GildedEngine {

// The advert's reward popup has added a medallion; the open machine drops it at once.
struct DropMedallionSignal {};

}  // namespace Qor::Modules::GildedEngine

namespace Qor::Modules::Analytics {

// The machine knows its jackpot and its last winner.
struct GldnConfigSignal {};
struct GldnDropRequestedSignal {};
struct GldnCollectedSignal {
  std::int64_t Reward = 0;
};
struct GldnEnterSignal {
  bool IsAdEligible = false;
};
struct GldnCloseSignal {};
struct GldnPurchaseBeginSignal : PurchaseBeginSignal {
  std::string TapArea;
};
struct GldnPurchaseSuccessSignal : PurchaseSuccessSignal {};
struct GldnPurchaseCancelledSignal {};
struct GldnPurchaseFailSignal : PurchaseFailSignal {};

}  // namespace Qor::Modules::Analytics
