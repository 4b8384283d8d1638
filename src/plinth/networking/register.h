#pragma once

namespace Core {
class TypeRegistry;
}

namespace Plinth {

// The backend installer, and what content may name of the account, device and configuration services.
void RegisterAccounts(Core::TypeRegistry& registry);

}  // namespace Plinth
