#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/callback.h"
#include "engine/device/sign_in.h"
#include "engine/scene/component.h"

namespace Engine {
class Device;
}

namespace Plinth::Authentication {

using AppleLoginCallback = Core::Action<Engine::PlatformAccount>;

// The sign-in with Apple, which this platform does not offer: it answers at once with a test account.
class AppleLoginService final : public Core::Object {
 public:
  explicit AppleLoginService(Engine::Device& device);

  void Login(AppleLoginCallback onComplete, Core::Action<std::string> onError = {},
             Core::Action<> onCancel = {});
  // There is no dialogue, so none of the callbacks runs.
  void PresentLoginDialogue(AppleLoginCallback onComplete, Core::Action<std::string> onError = {},
                            Core::Action<> onCancel = {});

  // "Alpha Beta Gamma" gives "Alpha B.G.".
  static std::string ParseAppleName(std::string_view displayName);

  // Made up from the device's id, unless it is set.
  Engine::PlatformAccount TestAccount;
};

// Carries the result of a native sign-in into the next frame. A second dispatch replaces the first.
class AppleLoginDispatcher final : public Engine::Component {
 public:
  void DispatchAppleLogin(Engine::PlatformAccount account, AppleLoginCallback loginEvent);

 private:
  void OnUpdate() override;

  std::optional<Engine::PlatformAccount> pending;
  AppleLoginCallback onLogin;
};

}  // namespace Plinth::Authentication
