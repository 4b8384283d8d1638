/*
 * Carries window events to the handlers in the scene. Events wait until the runtime's input phase,
 * where BeginFrame clears the one-frame state and handles them in order. A press looks up which
 * node handles presses, taps and drags, and keeps these as targets; later moves and the release go
 * to those targets, not to whatever lies under the pointer by then. Handlers are called first and
 * the public pointer events raised afterwards, also while the input is disabled.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <stdexcept>

#include "core/runtime.h"
#include "engine/render/renderer.h"

namespace Engine {
namespace {

// In design pixels.
constexpr float kDragThreshold = 10;

struct CurrentInputSlot {
  Core::Ref<Input> input;
};

// Calls the enabled handlers on exactly this node. One that throws does not keep the touch from going on.
template <class Handler, class Method, class... Arguments>
void NotifyHandlers(Node* node, Method method, const Arguments&... arguments) {
  // HandlingNode searches upward. If the target's handlers were disabled since it was chosen, the
  // search ends at an ancestor or at null, and an ancestor must not get calls meant for this node.
  if (node == nullptr || HandlingNode<Handler>(node) != node) return;
  for (Handler* handler : HandlersFrom<Handler>(node))
    Core::Guarded([&] { (handler->*method)(arguments...); });
}

}  // namespace

Vec2 Pointer::In(const Node& node) const {
  return Input::Current().GetRenderer().ScreenToLocal(node, position).value_or(Vec2(0));
}

Input::Input(Renderer& renderer) : renderer(renderer) {
  Core::Runtime& runtime = Core::Runtime::Current();
  runtime.Local<CurrentInputSlot>().input = this;
  runtime.On(Core::Phase::Input).Add(this, &Input::BeginFrame);
}

Input& Input::Current() {
  Input* input = TryCurrent();
  if (input == nullptr) throw std::logic_error("There is no input");
  return *input;
}

Input* Input::TryCurrent() {
  Core::Runtime* runtime = Core::Runtime::TryCurrent();
  return runtime == nullptr ? nullptr : runtime->Local<CurrentInputSlot>().input.Get();
}

void Input::SetEnabled(bool isEnabled) {
  // Goes on only when the switch turns from on to off. Handlers in the middle of a touch still get
  // their closing calls, but held stays true, so Released is raised when the finger lifts.
  if (std::exchange(enabled, isEnabled) == isEnabled || enabled) return;
  tapTarget = nullptr;
  EndPress();
  EndDrag();
  SetHovered(nullptr);
}

bool Input::KeyPressed(std::string_view key) const {
  return std::ranges::find(keysThisFrame, key) != keysThisFrame.end();
}

Node* Input::NodeAt(Vec2 screenPoint) const {
  const auto hits = renderer.HitTest(screenPoint);
  return hits.empty() ? nullptr : &hits.front()->GetNode();
}

float Input::PixelsPerUnit() const {
  return DesignScale(ScreenSize());
}

void Input::SetFocus(Core::Ref<IKeyboardHandler> handler) {
  if (focus == handler) return;
  // The focus changes before the old handler hears of it, so a SetFocus(nullptr) from OnFocusLost
  // can't notify it again.
  if (const Core::Ref<IKeyboardHandler> previous = std::exchange(focus, handler)) previous->OnFocusLost();
}

void Input::BeginFrame() {
  pressedThisFrame = false;
  releasedThisFrame = false;
  keysThisFrame.clear();
  // The list is emptied before the loop, so events that a handler posts wait for the next frame
  // and don't disturb the iteration.
  for (const WindowEvent& event : std::exchange(waiting, {})) Core::Guarded([&] { Handle(event); });
}

void Input::Handle(const WindowEvent& event) {
  using Kind = WindowEvent::Kind;
  switch (event.kind) {
    case Kind::PointerDown:
      // A touch that is still held ends without a tap. Move then runs while nothing is held, so it
      // updates position and hover without raising Moved.
      Release(false);
      Move(event.position);
      return Press();
    case Kind::PointerMove:
      return Move(event.position);
    case Kind::PointerUp:
      // Lets a drag cover the last stretch before it ends.
      Move(event.position);
      return Release(true);
    case Kind::FocusLost:
      return Release(false);
    case Kind::Wheel:
      if (!enabled) return;
      return NotifyHandlers<IWheelHandler>(HandlingNode<IWheelHandler>(NodeAt(pointer.position)),
                                           &IWheelHandler::OnWheel, event.wheel);
    case Kind::KeyDown:
      return HandleKey(event.text);
    case Kind::Text:
      if (enabled && focus) focus->OnText(event.text);
      return;
    default:
      return;
  }
}

// While the player types, the back key only ends the typing.
void Input::HandleKey(const std::string& key) {
  if (focus) {
    // Keys that go to a focused handler never enter keysThisFrame, so KeyPressed and BackPressed
    // stay false for them.
    if (key == kBackKey) return SetFocus(nullptr);
    if (enabled) focus->OnKey(key);
    return;
  }
  keysThisFrame.push_back(key);
  if (key == kBackKey) BackKeyPressed.RaiseGuarded();
}

void Input::Press() {
  held = true;
  pressedThisFrame = true;
  pointer.pressPosition = pointer.position;
  pointer.delta = Vec2(0);
  // While disabled the hit is null, which leaves every target null and takes the focus away, but
  // Pressed is still raised.
  Node* hit = enabled ? NodeAt(pointer.position) : nullptr;
  pointer.pressedNode = hit;
  pressTarget = HandlingNode<IPressHandler>(hit);
  tapTarget = HandlingNode<ITapHandler>(hit);
  dragTarget = HandlingNode<IDragHandler>(hit);

  // Pressing the focused handler's own node, or a child of it, keeps the focus.
  if (hit == nullptr || hit->GetInParents<IKeyboardHandler>() != focus.Get()) SetFocus(nullptr);
  NotifyHandlers<IPressHandler>(pressTarget.Get(), &IPressHandler::OnPress, pointer);
  Pressed.RaiseGuarded(pointer);
}

void Input::Move(Vec2 position) {
  if (position == pointer.position) return;
  pointer.delta = position - pointer.position;
  pointer.position = position;
  if (enabled) SetHovered(HandlingNode<IHoverHandler>(NodeAt(position)));
  if (!held) return;

  // The straight distance from the press, in design pixels: at 2 screen pixels per unit a drag
  // starts after 20 of them.
  const float travel = glm::distance(position, pointer.pressPosition) / PixelsPerUnit();
  if (dragTarget && !pointer.dragging && travel >= kDragThreshold) StartDrag();
  // The move that starts a drag also sends its first OnDrag, right after OnDragStart.
  if (pointer.dragging) NotifyHandlers<IDragHandler>(dragTarget.Get(), &IDragHandler::OnDrag, pointer);
  Moved.RaiseGuarded(pointer);
}

// A list that starts to scroll takes the touch away from the button it began on.
void Input::StartDrag() {
  pointer.dragging = true;
  tapTarget = nullptr;
  // A node that handles both keeps its press until the release.
  if (pressTarget != dragTarget) EndPress();
  NotifyHandlers<IDragHandler>(dragTarget.Get(), &IDragHandler::OnDragStart, pointer);
}

void Input::Release(bool mayTap) {
  // Makes a release without a touch harmless, as when the window loses focus or a new press comes
  // in.
  if (!std::exchange(held, false)) return;
  releasedThisFrame = true;
  const Core::Ref<Node> tapped = std::exchange(tapTarget, nullptr);
  // Settled before any handler runs, because OnRelease may move or hide the node. A drag has
  // already cleared tapTarget, so it can't end in a tap.
  const bool isTap = mayTap && tapped && tapped == HandlingNode<ITapHandler>(NodeAt(pointer.position));
  EndPress();
  if (isTap) NotifyHandlers<ITapHandler>(tapped.Get(), &ITapHandler::OnTap, pointer);
  EndDrag();
  Released.RaiseGuarded(pointer);
}

void Input::EndPress() {
  // The target is cleared before the call, so a press that a drag already ended gets no second
  // OnRelease.
  NotifyHandlers<IPressHandler>(std::exchange(pressTarget, nullptr).Get(), &IPressHandler::OnRelease,
                                pointer);
}

void Input::EndDrag() {
  Node* target = std::exchange(dragTarget, nullptr).Get();
  // The target is given up in any case, but OnDragEnd is sent only if the drag had started.
  if (std::exchange(pointer.dragging, false))
    NotifyHandlers<IDragHandler>(target, &IDragHandler::OnDragEnd, pointer);
}

void Input::SetHovered(Node* node) {
  if (hovered.Get() == node) return;
  // The old node hears that it is left before the new one hears that it is entered.
  NotifyHandlers<IHoverHandler>(std::exchange(hovered, node).Get(), &IHoverHandler::OnHover, false);
  NotifyHandlers<IHoverHandler>(node, &IHoverHandler::OnHover, true);
}

}  // namespace Engine
