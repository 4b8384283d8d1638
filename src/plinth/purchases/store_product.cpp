/*
 * Supplies the parts of the product types that need more than a field read. Attribute getters look
 * a name up in the backend's attributes and fall back to a neutral value, so callers cannot tell a
 * missing attribute from a stored zero.
 */
#include "plinth/purchases/store_product.h"

namespace Plinth::Purchases {
namespace {

// An unknown name comes back as a view of the argument, so the result must be copied while the
// argument lives, as the constructor below does.
std::string_view PlatformStoreName(std::string_view backendStore) {
  if (backendStore == "APP_STORE") return "AppleAppStore";
  if (backendStore == "GOOGLE_PLAY") return "GooglePlay";
  if (backendStore == "AMAZON") return "AmazonApps";
  return backendStore;
}

}  // namespace

NativeStoreProductId::NativeStoreProductId(std::string id, std::string_view backendStore)
    : Id(std::move(id)), NativeStore(PlatformStoreName(backendStore)) {}

const ProductPrice* BaseStoreProduct::Price() const {
  return details.prices.empty() ? nullptr : &details.prices.front();
}

// Promo data with an empty list of promotions counts as no promo.
bool BaseStoreProduct::HasPromo() const {
  return details.promoData && !details.promoData->PromotionsApplied.empty();
}

bool BaseStoreProduct::GetBoolAttribute(std::string_view name) const {
  return details.attributes[name].TryBool().value_or(false);
}

std::int32_t BaseStoreProduct::GetIntAttribute(std::string_view name) const {
  return details.attributes[name].TryInt32().value_or(0);
}

std::int64_t BaseStoreProduct::GetLongAttribute(std::string_view name) const {
  return details.attributes[name].TryInt64().value_or(0);
}

std::string BaseStoreProduct::GetStringAttribute(std::string_view name) const {
  return details.attributes[name].TryText().value_or("");
}

float BaseStoreProduct::GetFloatAttribute(std::string_view name) const {
  return details.attributes[name].TryFloat().value_or(0);
}

double BaseStoreProduct::GetDecimalAttribute(std::string_view name) const {
  return details.attributes[name].TryDouble().value_or(0);
}

// Gives null both when there is no original data and when it is of another kind. The qualified
// call matters: an unqualified one would call this override again without end.
const VirtualCurrencyOriginalData* VirtualCurrencyProduct::OriginalData() const {
  return dynamic_cast<const VirtualCurrencyOriginalData*>(BaseStoreProduct::OriginalData());
}

}  // namespace Plinth::Purchases
