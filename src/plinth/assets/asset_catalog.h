#pragma once

#include <string>
#include <vector>

#include "core/type_table.h"

namespace Plinth::AssetLoading {

struct AssetCatalogEntry {
  static void Describe(Core::TypeTable<AssetCatalogEntry>& type);

  std::string Name;
  std::vector<std::string> Variants;
};

// The bundles that come in variants, such as "reels.hd" and "reels.sd".
struct AssetCatalog {
  static void Describe(Core::TypeTable<AssetCatalog>& type);

  void AddEntry(const std::string& fullBundleName);
  // The id with the first requested variant that the bundle has, or with ".default". A bundle without
  // variants keeps its id.
  std::string GetBundleIdWithVariation(const std::string& bundleId,
                                       const std::vector<std::string>& requestedVariations) const;

  std::vector<AssetCatalogEntry> AssetCatalogEntries;
};

}  // namespace Plinth::AssetLoading
