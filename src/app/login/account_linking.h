// Fire one of these signals to offer a guest to link their account.
#pragma once

#include <string>

#include "engine/scene/context.h"

namespace Qor::Brightwell::Login {

struct BaseLinkGuestSignal {
  // Where the request came from.
  std::string Trigger;
  Core::Action<> OnComplete;
};

struct FacebookConnectSignal : BaseLinkGuestSignal {};
struct AppleSignInSignal : BaseLinkGuestSignal {};

class LoginInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Brightwell::Login
