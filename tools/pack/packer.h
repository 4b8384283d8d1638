#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/type_registry.h"

namespace Pack {

struct Options {
  // The folder of content folders, then any others whose folders it may use.
  std::vector<std::filesystem::path> roots;
  std::filesystem::path output;
  // Empty for the user's own.
  std::filesystem::path cache;
  // Also writes the atlas pages as PNG files, to be looked at.
  bool writePages = false;
};

// Packs one content folder and returns the files and folders that it was made from. Throws
// std::runtime_error with a line for each mistake.
std::vector<std::filesystem::path> PackFolder(const std::string& name, const Options& options,
                                              const Core::TypeRegistry& types);

// Turns each YAML file of a folder that is no bundle into a JSON file, and copies the rest.
std::vector<std::filesystem::path> PackPlainData(const std::filesystem::path& folder,
                                                 const std::filesystem::path& output);

}  // namespace Pack
