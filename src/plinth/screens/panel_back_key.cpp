/*
 * Lets the back key tap a control. While enabled, the component keeps a callback registered with
 * the back button proxy; on the key it finds the middle of the control's graphic on screen, asks
 * the input which node is there, and taps it if it lies within this control. The result says
 * whether a tap was delivered.
 */
#include "plinth/screens/panel_back_key.h"

#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/graphic.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"

namespace Plinth::ScreenManagement {

void PanelBackKey::Describe(Core::TypeTable<PanelBackKey>& type) {
  type.Base<Component>().Inject(&PanelBackKey::Init);
}

void PanelBackKey::Init(Utils::IBackButtonProxy* proxy) {
  // Without a proxy the component stays idle, as OnEnable and OnDisable both check for it.
  if (proxy != nullptr) backButtonProxy = *proxy;
  // Built once, so that RemovePanel is given the same callback as AddPanel.
  close = {this, &PanelBackKey::TapControl};
}

void PanelBackKey::OnEnable() {
  if (backButtonProxy) backButtonProxy->AddPanel(close);
}

void PanelBackKey::OnDisable() {
  if (backButtonProxy) backButtonProxy->RemovePanel(close);
}

bool PanelBackKey::TapControl() {
  Engine::Input* input = Engine::Input::TryCurrent();
  const std::optional<Engine::Vec2> middle = ScreenMiddle();
  if (input == nullptr || !middle) return false;
  Engine::Node* hit = input->NodeAt(*middle);
  // Something else covers the middle, so the key is left to others.
  if (hit == nullptr || !hit->IsWithin(GetNode())) return false;
  const Engine::Pointer pointer{.position = *middle, .pressPosition = *middle, .pressedNode = *hit};
  bool tapped = false;
  for (Engine::ITapHandler* handler : Engine::HandlersFrom<Engine::ITapHandler>(hit)) {
    // A handler that refuses taps does not count; if all refuse, the result is false.
    if (!handler->AcceptsTap()) continue;
    handler->OnTap(pointer);
    tapped = true;
  }
  return tapped;
}

std::optional<Engine::Vec2> PanelBackKey::ScreenMiddle() const {
  const Engine::Graphic* graphic = GetNode().GetInChildren<Engine::Graphic>();
  Engine::Input* input = Engine::Input::TryCurrent();
  if (graphic == nullptr || input == nullptr) return std::nullopt;
  const Engine::Node& node = graphic->GetNode();
  // Uses the centre of the bounds rather than the node's origin: bounds from (0, 0) to (100, 40)
  // give (50, 20).
  const Engine::Vec3 world = node.LocalToWorld({graphic->LocalBounds().Center(), 0});
  const Engine::Vec2 point = input->GetRenderer().WorldToScreen(node, world);
  const Engine::Rect screen = Engine::Rect::FromCorners(Engine::Vec2(0), Engine::ScreenSize());
  if (!screen.Contains(point)) return std::nullopt;
  return point;
}

}  // namespace Plinth::ScreenManagement
