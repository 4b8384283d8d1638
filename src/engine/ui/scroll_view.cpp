/*
 * Moves a content node inside a view by drag, wheel and coasting. The input handlers work out a
 * position in the space of the content's parent, Overshoot gives the correction at the ends, and
 * MoveContent applies the result to the axes that may scroll. Late in the frame the content either
 * coasts or, during a drag, has its speed measured for coasting later. Only then is the position
 * compared with that of the frame before, so one onScrolled covers all moves of a frame.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "core/runtime.h"
#include "engine/ui/collider.h"
#include "engine/ui/layout.h"

namespace Engine {
namespace {

// The share of the speed left after a second of coasting: 1000 falls to 135.
constexpr float kScrollSpeedKeptPerSecond = 0.135f;
constexpr float kScrollSpringSeconds = 0.1f;
constexpr float kScrollRestSpeed = 1;
constexpr float kScrollPerNotch = 80;

// How far content follows a finger that has pulled it `pull` beyond its end: ever less, and never a whole
// view.
float RubberBand(float pull, float viewLength) {
  // An empty view would divide by zero. For a view of 100, a pull of 100 gives 100 * (1 - 1 /
  // 1.55), about 35.
  if (viewLength <= 0) return 0;
  return std::copysign(viewLength * (1 - 1 / (std::abs(pull) * 0.55f / viewLength + 1)), pull);
}

}  // namespace

void ScrollView::Describe(Core::TypeTable<ScrollView>& type) {
  type.Base<Component>()
      .Field("content", &ScrollView::content)
      .Field("viewport", &ScrollView::viewport)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical)
      .Field("movement", &ScrollView::movement)
      .Field("inertia", &ScrollView::inertia)
      .Field("onScrolled", &ScrollView::onScrolled);
}

void ScrollView::OnCreate() {
  Collider::EnsureOn(GetNode());
  // Keeps the first frame from taking the authored position for a move.
  if (content) lastPosition = content->AnchoredPosition();
}

void ScrollView::OnDisable() {
  dragging = false;
  StopMovement();
}

Rect ScrollView::ViewBounds() const {
  const Node& view = viewport ? *viewport : GetNode();
  const Node& space = *content->Parent();
  const Rect rect = view.LocalRect();
  if (&view == &space) return rect;
  const auto convert = [&](Vec2 point) {
    return Vec2(space.WorldToLocal(view.LocalToWorld(Vec3(point, 0))));
  };
  return Rect::FromCorners(convert(rect.Min()), convert(rect.Max()));
}

// Content smaller than the view counts as filling it, grown around its pivot.
Rect ScrollView::ContentBounds() const {
  const Vec2 size = glm::max(content->Size() * Vec2(content->LocalScale()), ViewBounds().Size());
  const Vec2 corner = Vec2(content->LocalPosition()) - size * content->Pivot();
  return {corner.x, corner.y, size.x, size.y};
}

Vec2 ScrollView::Overshoot(Vec2 shift) const {
  if (movement == ScrollMovement::Unrestricted) return Vec2(0);
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  // The bounds are at least as large as the view, so on each axis at most one of the two is not 0.
  // With a view from 0 to 100 and content from 20 to 220, `back` is -20.
  const Vec2 back = glm::min(view.Min() - bounds.Min() - shift, Vec2(0));
  const Vec2 forward = glm::max(view.Max() - bounds.Max() - shift, Vec2(0));
  return back + forward;
}

Vec2 ScrollView::NormalizedPosition() const {
  if (!content) return Vec2(0);
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const Vec2 range = bounds.Size() - view.Size();
  const Vec2 scrolled = view.Min() - bounds.Min();
  // An axis with nothing to scroll reads as left or top instead of dividing by zero.
  return {range.x > 0 ? scrolled.x / range.x : 0, range.y > 0 ? scrolled.y / range.y : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  if (!content) return;
  auto* layout = content->Get<Layout>();
  // The range below depends on the content's size, which would otherwise be out of date until the
  // layout's turn before drawing.
  if (layout != nullptr && layout->Enabled()) layout->Arrange();
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const Vec2 corner = view.Min() - (bounds.Size() - view.Size()) * position;
  MoveContent(content->AnchoredPosition() + corner - bounds.Min());
  StopMovement();
}

void ScrollView::MoveContent(Vec2 position) {
  const Vec2 present = content->AnchoredPosition();
  content->SetAnchoredPosition({horizontal ? position.x : present.x, vertical ? position.y : present.y});
}

void ScrollView::OnDragStart(const Pointer& pointer) {
  if (!content) return;
  dragging = true;
  // From where the pointer was before this move, so that a single long move is not lost.
  Pointer before = pointer;
  before.position -= pointer.delta;
  dragPointerStart = before.In(*content->Parent());
  dragContentStart = content->AnchoredPosition();
}

void ScrollView::OnDrag(const Pointer& pointer) {
  if (!dragging || !content) return;
  // Counted from the start of the drag, so corrections at the ends do not add up from move to
  // move.
  const Vec2 wanted = dragContentStart + pointer.In(*content->Parent()) - dragPointerStart;
  const Vec2 overshoot = Overshoot(wanted - content->AnchoredPosition());
  Vec2 position = wanted + overshoot;
  // The overshoot points back inside, so taking away its shortened form lets the content stick
  // out: in a view of 100, by about 10 for a pull of 20.
  if (movement == ScrollMovement::Elastic) {
    const Rect view = ViewBounds();
    position -= Vec2(RubberBand(overshoot.x, view.width), RubberBand(overshoot.y, view.height));
  }
  MoveContent(position);
}

// A mouse has one wheel, so it also moves a list that only runs sideways.
void ScrollView::OnWheel(Vec2 notches) {
  if (!content) return;
  const Vec2 shift = Vec2(vertical ? -notches.x : notches.y - notches.x, -notches.y) * kScrollPerNotch;
  // Overshoot is asked about the shift in advance, so the wheel stops at the ends in Elastic too.
  MoveContent(content->AnchoredPosition() + shift + Overshoot(shift));
  StopMovement();
}

void ScrollView::OnLateUpdate() {
  const float seconds = Core::Time().unscaledDelta;
  if (!content || seconds <= 0) return;
  if (!dragging) {
    Coast(seconds);
  } else if (inertia) {
    // Blended over several frames, so that one jerky move does not decide the coasting speed. At
    // 60 frames a second, each frame takes in a sixth of the difference.
    velocity = Lerp(velocity, (content->AnchoredPosition() - lastPosition) / seconds, seconds * 10);
  }
  const Vec2 position = content->AnchoredPosition();
  if (std::exchange(lastPosition, position) != position) onScrolled.Raise();
}

void ScrollView::Coast(float seconds) {
  const Vec2 overshoot = Overshoot();
  Vec2 shift(0);
  for (int axis = 0; axis < 2; ++axis) {
    // Decided for each axis: one may spring back while the other coasts on.
    if (movement == ScrollMovement::Elastic && std::abs(overshoot[axis]) > 0.01f) {
      shift[axis] = Damp(0, overshoot[axis], velocity[axis], kScrollSpringSeconds, seconds);
      continue;
    }
    // The power makes the loss per second the same at any frame rate.
    velocity[axis] *= std::pow(kScrollSpeedKeptPerSecond, seconds);
    if (!inertia || std::abs(velocity[axis]) < kScrollRestSpeed) velocity[axis] = 0;
    shift[axis] = velocity[axis] * seconds;
  }
  if (movement == ScrollMovement::Clamped) shift += Overshoot(shift);
  MoveContent(content->AnchoredPosition() + shift);
}

}  // namespace Engine
