#include "slots/standalone/debug_dialogues.h"

#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"

namespace Qor::Slots::Standalone {

void DebugDialogue::OnCreate() {
  constexpr int kAboveEverything = 30000;
  Engine::Node& node = GetNode();
  node.SetAnchors({0.3f, 0.4f}, {0.7f, 0.6f});
  node.Add<Engine::Canvas>().sortingOrder = kAboveEverything;
  node.Add<Engine::Image>().color = {0.15f, 0.15f, 0.15f, 0.95f};
  node.Add<Engine::Button>().onClick.Add(this, &DebugDialogue::OnPressed);

  Engine::Node& text = node.CreateChild("Caption");
  text.Stretch();
  text.Add<Engine::Label>().text = caption;
}

void DebugDialogue::OnPressed() {
  GetNode().Destroy();
  RetryPressed.RaiseOnce();
}

void DebugReturnToDashboardDialogueService::ShowReconnectOrReturnToDashboardDialogue(
    Core::Action<> retryCallback) {
  Engine::Scene::Current().CreateNode("Retry").Add<DebugRetryDialogue>().RetryPressed.Add(retryCallback);
}

}  // namespace Qor::Slots::Standalone
