// The promotions that run now: the store's sales, and the pop-ups of campaigns with their bundles.
#include <algorithm>

#include "backend/routes/routes.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::Value;

// "{weekEnd}" in a promotion's dates is the end of the backend's UTC week (Monday, 00:00), so that a sale
// that runs all the time still ends each week and starts again.
Value Dated(const Services& services, const Value& promotion) {
  const Core::DateTime now = services.clock.Now();
  const int daysLeft = 7 - (now.DayOfWeek() + 6) % 7;
  const std::string weekEnd = now.Date().AddDays(daysLeft).ToIso8601();
  Value record = promotion.Clone();
  for (const char* field : {"from", "to"}) {
    if (promotion[field].IsText())
      record.Set(field, Core::Replace(promotion[field].Text(), "{weekEnd}", weekEnd));
  }
  return record;
}

bool IsRunning(const Value& promotion, Core::DateTime now) {
  return promotion["enabled"] == Value(true) && Core::DateTime::Parse(promotion["from"].Text()) <= now &&
         now < Core::DateTime::Parse(promotion["to"].Text());
}

// Texts of a value with the backend's own address in place of "{backend}".
Value WithAddress(const Services& services, const Value& value) {
  if (value.IsText()) return Value(Core::Replace(value.Text(), "{backend}", services.address));
  if (!value.IsMap()) return value;
  Value result = Value::Map();
  for (const auto& [key, member] : value.Members()) result.Set(key, WithAddress(services, member));
  return result;
}

// A pop-up's bundle, and the picture of its announcement, lie on this backend's content network, whose
// address the data cannot know.
Value ToWire(const Services& services, const Value& promotion) {
  Value record = promotion.Clone();
  if (promotion["images"].IsMap()) record.Set("images", WithAddress(services, promotion["images"]));
  if (promotion["meta"]["featureData"].IsMap()) {
    Value meta = promotion["meta"].Clone();
    meta.Set("featureData", WithAddress(services, promotion["meta"]["featureData"]));
    record.Set("meta", meta);
  }
  if (!promotion["assetBundleUrls"].IsMap()) return record;
  Value urls = Value::Map();
  for (const auto& [platform, url] : promotion["assetBundleUrls"].Members()) {
    urls.Set(platform, url.IsText() ? Value(Core::Replace(url.Text(), "{backend}", services.address)) : url);
  }
  record.Set("assetBundleUrls", urls);
  return record;
}

Reply GetCurrentPromotions(Services& services, const Call&) {
  Value running = Value::Array();
  for (const Value& listed : services.data.promotions.Items()) {
    const Value promotion = Dated(services, listed);
    if (IsRunning(promotion, services.clock.Now())) running.Add(ToWire(services, promotion));
  }
  return Reply::Json(running);
}

Reply GetPromotion(Services& services, const Call& call) {
  for (const Value& promotion : services.data.promotions.Items()) {
    if (promotion["_id"] == Value(call.Path("id")))
      return Reply::Json(ToWire(services, Dated(services, promotion)));
  }
  throw Refusal(404, "There is no such promotion.");
}

}  // namespace

Product OnSale(const Services& services, Product product) {
  const Core::DateTime now = services.clock.Now();
  for (const Value& authored : services.data.promotions.Items()) {
    const Value promotion = Dated(services, authored);
    if (promotion["type"] != Value("store") || !IsRunning(promotion, now)) continue;
    const Value& listed = promotion["meta"]["products"];
    if (!listed.IsArray() ||
        std::ranges::none_of(listed.Items(), [&](const Value& sku) { return sku == Value(product.sku); })) {
      continue;
    }
    const std::optional<std::int64_t> amount = product.attributes["balanceAmount"].TryInt64();
    const std::int64_t percent = promotion["action"]["value"].TryInt64().value_or(0);
    if (!amount || percent <= 0) continue;
    // The catalogue's own attributes stay as they are.
    if (!product.attributesBeforeSale) {
      product.attributesBeforeSale = product.attributes.Clone();
      product.attributes = product.attributes.Clone();
    }
    product.attributes.Set("balanceAmount", Core::SaturatingMultiply(*amount, 100 + percent) / 100);
    product.sales.push_back(promotion["_id"].Text());
  }
  return product;
}

void AddPromotionRoutes(Router& router) {
  router.Add("GET", "/promotions/v1/promotions/current", Access::User, GetCurrentPromotions);
  router.Add("GET", "/promotions/v1/promotions/{id}", Access::User, GetPromotion);
}

}  // namespace Backend
