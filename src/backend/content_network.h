#pragma once

#include <filesystem>
#include <vector>

#include "backend/http.h"

namespace Backend {

// Answers what is not signed: downloads of bundles and their hash files, and the connectivity probe. A file
// comes from the first of the folders that has it.
Reply ServeContent(const Request& request, const std::vector<std::filesystem::path>& bundleFolders);

}  // namespace Backend
