#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::TansyHoard {

void Register(Core::TypeRegistry& registry);

// A part of Register.
void RegisterWinTiers(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::TansyHoard
