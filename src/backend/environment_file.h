// How an app finds and signs for a backend.
#pragma once

#include <filesystem>

#include "weft/environment.h"

namespace Backend {

// The local backend's environment, without its end point. The secrets are made at the first call and kept in
// the folder, readable only by the user.
Weft::SDK::WeftEnvironment LocalEnvironment(const std::filesystem::path& dataFolder);

// The master secret is left out.
void WriteEnvironmentFile(const std::filesystem::path& file, const Weft::SDK::WeftEnvironment& environment);
// Throws, with a message meant for the player, when the file is unreadable or lacks something.
Weft::SDK::WeftEnvironment ReadEnvironmentFile(const std::filesystem::path& file);

}  // namespace Backend
