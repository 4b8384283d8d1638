/*
 * Groups bundle names by the part before the first dot and chooses which variant of a bundle to
 * use. Adding and choosing work on the one list that Describe also exposes to the type table.
 */
#include "plinth/assets/asset_catalog.h"

#include <algorithm>

#include "core/text.h"

namespace Plinth::AssetLoading {

void AssetCatalogEntry::Describe(Core::TypeTable<AssetCatalogEntry>& type) {
  type.Field("Name", &AssetCatalogEntry::Name).Field("Variants", &AssetCatalogEntry::Variants);
}

void AssetCatalog::Describe(Core::TypeTable<AssetCatalog>& type) {
  type.Field("AssetCatalogEntries", &AssetCatalog::AssetCatalogEntries);
}

void AssetCatalog::AddEntry(const std::string& fullBundleName) {
  const std::vector<std::string> pieces = Core::Split(fullBundleName, '.');
  auto entry = std::ranges::find(AssetCatalogEntries, pieces[0], &AssetCatalogEntry::Name);
  // The iterator is taken anew from insert, since growing the vector may invalidate the old one.
  if (entry == AssetCatalogEntries.end()) entry = AssetCatalogEntries.insert(entry, {.Name = pieces[0]});
  if (pieces.size() > 1) entry->Variants.push_back(pieces[1]);
}

std::string AssetCatalog::GetBundleIdWithVariation(
    const std::string& bundleId, const std::vector<std::string>& requestedVariations) const {
  const auto entry = std::ranges::find(AssetCatalogEntries, bundleId, &AssetCatalogEntry::Name);
  if (entry == AssetCatalogEntries.end() || entry->Variants.empty()) return bundleId;
  // The order of the request decides, not that of the catalog: asking for sd, hd from a bundle
  // with hd, sd gives ".sd".
  const auto variation = std::ranges::find_first_of(requestedVariations, entry->Variants);
  return bundleId + "." + (variation != requestedVariations.end() ? *variation : "default");
}

}  // namespace Plinth::AssetLoading
