#pragma once

#include <cstdint>

namespace Core {
class TypeRegistry;
class Value;
}  // namespace Core

namespace Qor::Slots::AmberVale {

void Register(Core::TypeRegistry& registry);

// The parts of Register.
void RegisterTasks(Core::TypeRegistry& registry);
void RegisterBetUp(Core::TypeRegistry& registry);

// The reel, from 0, that the metal figure walks to for a reply.
int SlideCorbelinReelFor(const Core::Value& values, std::int64_t paytableSpins);

}  // namespace Qor::Slots::AmberVale
