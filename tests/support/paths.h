#pragma once

#include <filesystem>

namespace Testing {

// The root of this checkout.
std::filesystem::path SourceDir();

// The folder of the preset that this test was built in.
std::filesystem::path BuildDir();

}  // namespace Testing
