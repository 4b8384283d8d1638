// What the stand-alone host shows in place of the app's popups.
#pragma once

#include <string>
#include <utility>

#include "slots/standalone/memory_services.h"

namespace Qor::Slots::Standalone {

// One button in the middle of the screen, which takes its own node away when it is pressed.
class DebugDialogue : public Engine::Component {
 public:
  Core::Event<> RetryPressed;

 protected:
  explicit DebugDialogue(std::string caption) : caption(std::move(caption)) {}

 private:
  void OnCreate() override;
  void OnPressed();

  std::string caption;
};

class DebugOutOfCoinsDialogue final : public DebugDialogue {
 public:
  DebugOutOfCoinsDialogue() : DebugDialogue("You don't have enough coins, click to add coins") {}
};

class DebugRetryDialogue final : public DebugDialogue {
 public:
  DebugRetryDialogue() : DebugDialogue("Lost connection. Try again.") {}
};

class DebugReturnToDashboardDialogueService final : public Core::Object,
                                                    public Modules::Games::IReturnToDashboardDialogueService {
 public:
  void ShowReconnectOrReturnToDashboardDialogue(Core::Action<> retryCallback) override;
  void ShowReturnToDashboardDialogue() override { ThrowNotImplemented(); }
};

}  // namespace Qor::Slots::Standalone
