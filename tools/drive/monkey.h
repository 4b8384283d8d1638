/*
 * Declares the function that adds a command to a caller's `CommandTable`.
 */
#pragma once

#include "drive/driver.h"

namespace Drive {

void AddMonkeyCommand(CommandTable& commands);

}  // namespace Drive
