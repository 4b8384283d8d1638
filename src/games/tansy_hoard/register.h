/*
 * Declares the game's registration entry point and its parts; TypeRegistry is only
 * forward-declared, so a file that calls its methods must include the full header.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::TansyHoard {

void Register(Core::TypeRegistry& registry);

// The parts of Register.
void RegisterScarabTasks(Core::TypeRegistry& registry);
void RegisterSuperBonusTasks(Core::TypeRegistry& registry);
void RegisterBetZoneTasks(Core::TypeRegistry& registry);
void RegisterReelTasks(Core::TypeRegistry& registry);
void RegisterWinTiers(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::TansyHoard
