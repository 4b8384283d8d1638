// What the shop reports, for the analytics.
#pragma once

#include <cstdint>
#include <string>

#include "app/analytics/lobby_signals.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Analytics {

struct ShopDisplayedSignal {};
struct ShopClosedSignal {
  // A purchase in this store has completed: the player leaves having bought.
  bool AfterPurchase = false;
};

struct ShopElementSelectedSignal {
  std::int32_t RowNumber = 0;
  Plinth::Purchases::ProductPtr Product;
  // "row" or "button".
  std::string TapArea;
  // Of the promotion's countdown.
  std::int64_t TimeLeft = 0;
};

struct ShopPurchaseBeginSignal {
  PurchaseBeginSignal PurchaseSignal;
  std::int64_t TimeLeft = 0;
};

struct ShopPurchaseCompletedSignal {
  PurchaseSuccessSignal PurchaseSignal;
  std::int64_t TimeLeft = 0;
};

struct ShopPurchaseCancelledSignal {
  std::int64_t TimeLeft = 0;
};

struct ShopPurchaseFailSignal {
  PurchaseFailSignal PurchaseSignal;
  std::int64_t TimeLeft = 0;
};

}  // namespace Qor::Modules::Analytics

namespace Qor::Modules::Shop {

struct ShopCrashAnalyticsFlow {
  static constexpr Plinth::Logger::CrashAnalytics::CrashAnalyticsFlow Shopping{"SHOPPING"};
};

}  // namespace Qor::Modules::Shop
