#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Pack {

// The entries of a bundle by name.
using BundleEntries = std::map<std::string, std::string>;

// Writes the bundle and its hash file, unless the same bundle is there already.
void WriteBundle(const std::filesystem::path& path, const BundleEntries& entries);

}  // namespace Pack
