/*
 * Places, scales, animates and swaps parts of a scene through small components that mostly act
 * once, in OnCreate or OnStart, while a few poll in OnUpdate or wait for an event or a call. Each
 * Describe publishes fields and methods under string names, which content and delayed calls depend
 * on. Components that depend on the screen's shape pick one of three values with TierOf and
 * ByTier, and those derived from GlobalHudDetector do their work in Apply. The shines share the
 * Fade and SetAlpha helpers. Dialog panels go through one map in DialogsManager, which
 * DialogInitializer must fill before a panel can be shown by name.
 */
#include "games/juniper_bingo/scene_parts.h"

#include <cmath>
#include <stdexcept>

#include "engine/animation/tweens.h"
#include "games/juniper_bingo/common.h"

namespace Games::JuniperBingo {

using Shared::ByTier;
using Shared::DescribeAspectPosition;
using Shared::PlaceByAspect;

void PhoneAdjustment::Describe(Core::TypeTable<PhoneAdjustment>& type) {
  type.Base<Engine::Component>()
      .Field("offset", &PhoneAdjustment::offset)
      .Field("scale", &PhoneAdjustment::scale);
}

// An aspect of 4:3 (1.333) falls below the limit and leaves the node as it is, while 16:9 (1.778)
// is adjusted. The offset adds to the node's position, but the scale replaces its scale. A scale
// of 1 means "keep": a node scaled by 2 stays at 2.
void PhoneAdjustment::OnCreate() {
  if (ScreenAspect() < 1.34f) return;
  GetNode().SetLocalPosition(GetNode().LocalPosition() + offset);
  if (scale != Engine::Vec3(1)) GetNode().SetLocalScale(scale);
}

void PositionByAspect::Describe(Core::TypeTable<PositionByAspect>& type) {
  DescribeAspectPosition<PositionByAspect>(type.Base<Engine::Component>());
}

void PositionByAspect::OnCreate() {
  PlaceByAspect(*this, GetNode());
}

void ScaleByAspect::Describe(Core::TypeTable<ScaleByAspect>& type) {
  using Self = ScaleByAspect;
  type.Base<Engine::Component>()
      .Field("ratio", &Self::ratio)
      .Field("ratioWider", &Self::ratioWider)
      .Field("squareScale", &Self::squareScale)
      .Field("wideScale", &Self::wideScale)
      .Field("widerScale", &Self::widerScale)
      .Field("scaleZ", &Self::scaleZ);
}

void ScaleByAspect::OnCreate() {
  const float s = ByTier(TierOf(ScreenAspect(), ratio, ratioWider), squareScale, wideScale, widerScale);
  // Overwrites the node's own scale on all three axes. With scaleZ off, z becomes 1, so a factor
  // of 0.8 gives (0.8, 0.8, 1).
  GetNode().SetLocalScale(Engine::Vec3(s, s, scaleZ ? s : 1));
}

void LazyAnchor::Describe(Core::TypeTable<LazyAnchor>& type) {
  using Self = LazyAnchor;
  type.Base<Engine::Component>()
      .Field("uiCamera", &Self::uiCamera)
      .Field("widgetContainer", &Self::widgetContainer)
      .Field("panelContainer", &Self::panelContainer)
      .Field("side", &Self::side)
      .Field("halfPixelOffset", &Self::halfPixelOffset)
      .Field("relativeOffset", &Self::relativeOffset);
}

// Fractions count from the bottom left corner, with y going up. For a 200 by 100 area at the
// origin, TopRight with an offset of (-0.1, 0) gives (200, 100) + (-20, 0) = (180, 100).
Engine::Vec2 LazyAnchor::PointOf(const Engine::Rect& area, AnchorSide side, Engine::Vec2 relativeOffset) {
  Engine::Vec2 fraction{0.5f};
  switch (side) {
    case AnchorSide::BottomLeft:
      fraction = {0, 0};
      break;
    case AnchorSide::Left:
      fraction = {0, 0.5f};
      break;
    case AnchorSide::TopLeft:
      fraction = {0, 1};
      break;
    case AnchorSide::Top:
      fraction = {0.5f, 1};
      break;
    case AnchorSide::TopRight:
      fraction = {1, 1};
      break;
    case AnchorSide::Right:
      fraction = {1, 0.5f};
      break;
    case AnchorSide::BottomRight:
      fraction = {1, 0};
      break;
    case AnchorSide::Bottom:
      fraction = {0.5f, 0};
      break;
    case AnchorSide::Center:
      break;
  }
  return area.Min() + area.Size() * fraction + area.Size() * relativeOffset;
}

namespace {

// The half-pixel shift is for graphics drawn with an older shader model on a few desktop and console
// players; this engine never draws that way, phones included, so the shift is never needed.
constexpr bool kNeedsHalfPixelCorrection = false;

// Under the default rounding mode, halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4.
Engine::Vec2 Rounded(Engine::Vec2 point) {
  return {std::nearbyint(point.x), std::nearbyint(point.y)};
}

// The camera that draws the node's layer.
Engine::Camera* CameraDrawing(const Engine::Node& node) {
  // The first match in the scene's order wins. Layer 5 tests bit 32 of the mask; the "& 31" keeps
  // the shift within the width of an int.
  for (Engine::Camera* camera : Engine::Scene::Current().Cameras()) {
    if ((camera->cullingMask & (1 << (node.layer & 31))) != 0) return camera;
  }
  return nullptr;
}

}  // namespace

void LazyAnchor::OnStart() {
  Engine::Node& node = GetNode();
  // The test is made once. A clip that ends later does not bring the anchoring back.
  if (const auto* clips = node.Get<Engine::ClipPlayer>();
      clips != nullptr && clips->Enabled() && clips->IsPlaying())
    return;
  if (!uiCamera) uiCamera = CameraDrawing(node);
  Engine::Vec3 at = node.Position();
  // A panel wins over a widget, and a widget over the camera. A widget without a rectangle falls
  // through to the camera.
  if (panelContainer || (widgetContainer && widgetContainer->HasRect())) {
    Engine::Rect area;
    const Engine::Node* space = nullptr;
    if (panelContainer) {
      space = panelContainer.Get();
      if (const auto* clip = panelContainer->Get<Engine::Clip>()) {
        area = clip->LocalBounds();
      } else {
        // The whole screen, in the units of the design that the root lays out.
        const Engine::Vec2 screen = Engine::ScreenSize();
        const float rootHeight = Engine::Scene::Current().Root().Size().y;
        // With a root height of 720 on a 1920 by 1080 screen, half is 720 / 1080 * 0.5 = 0.333,
        // and the area is (-640, -360, 1280, 720), centred on the panel's origin. If either height
        // is zero, one unit counts as one pixel.
        const float half = rootHeight > 0 && screen.y > 0 ? rootHeight / screen.y * 0.5f : 0.5f;
        area = {-half * screen.x, -half * screen.y, 2 * half * screen.x, 2 * half * screen.y};
      }
    } else {
      // The widget's rectangle in its parent's space.
      const Engine::Vec3 scale = widgetContainer->LocalScale();
      const Engine::Rect own = widgetContainer->LocalRect();
      const Engine::Vec3 position = widgetContainer->LocalPosition();
      // A widget at (10, 20) with scale 2 and a rectangle of (-50, -25, 100, 50) gives (-90, -30,
      // 200, 100).
      area = {position.x + own.x * scale.x, position.y + own.y * scale.y, own.width * scale.x,
              own.height * scale.y};
      // The area is in the parent's space, so the parent converts it. A widget without a parent is
      // in world space already.
      space = widgetContainer->Parent();
    }
    const Engine::Vec2 point = Rounded(PointOf(area, side, relativeOffset));
    const Engine::Vec3 world =
        space != nullptr ? space->LocalToWorld(Engine::Vec3(point, 0)) : Engine::Vec3(point, 0);
    // Only x and y come from the container. The node keeps its own depth, and so its drawing order
    // by z.
    at = {world.x, world.y, at.z};
  } else if (uiCamera) {
    Engine::Vec2 point = PointOf(uiCamera->PixelRect(), side, relativeOffset);
    // Rounding to whole pixels is for flat views; under a perspective camera the point keeps its
    // fraction.
    if (uiCamera->orthographic) {
      point = Rounded(point);
      if (kNeedsHalfPixelCorrection && halfPixelOffset) point += Engine::Vec2(-0.5f, 0.5f);
    }
    // The node's present screen depth goes back into the conversion, so it moves across the view
    // without coming nearer or going farther.
    at = uiCamera->ScreenToWorld(Engine::Vec3(point, uiCamera->WorldToScreen(at).z));
  } else {
    return;
  }
  // A node that is already in place is not written to.
  if (at != node.Position()) node.SetPosition(at);
}

void ActivateTweens::Describe(Core::TypeTable<ActivateTweens>& type) {
  // OnTriggered reaches Activate through CallLater by this string, so the two names must stay the
  // same.
  type.Base<Engine::Component>()
      .Field("triggerEvent", &ActivateTweens::triggerEvent)
      .Field("delay", &ActivateTweens::delay)
      .Field("activateChildren", &ActivateTweens::activateChildren)
      .Method("Activate", &ActivateTweens::Activate);
}

void ActivateTweens::OnCreate() {
  // Without an event name nothing is registered, and the clips wait for a direct call to Activate.
  if (!triggerEvent.empty())
    Shared::EventManager::RegisterEvent(triggerEvent, {this, &ActivateTweens::OnTriggered}, 0);
}

void ActivateTweens::Activate() {
  std::vector<Engine::ClipPlayer*> players =
      activateChildren ? GetNode().GetAllInChildren<Engine::ClipPlayer>(Engine::Inactive::Include)
                       : GetNode().GetAll<Engine::ClipPlayer>();
  for (Engine::ClipPlayer* player : players) {
    // Enabling comes before Play, because the player may have been switched off, for example by
    // PauseWidgetTweens. Each player restarts its own playOnEnable clip.
    player->SetEnabled(true);
    player->Play(player->playOnEnable);
  }
}

void PauseWidgetTweens::Describe(Core::TypeTable<PauseWidgetTweens>& type) {
  type.Base<Engine::Component>()
      .Field("pauseChildren", &PauseWidgetTweens::pauseChildren)
      .Method("ClockPaused", &PauseWidgetTweens::ClockPaused);
}

// The list is taken once, inactive children included, so players added after the start are not
// paused. PauseTween differs in searching its children at each call.
void PauseWidgetTweens::OnStart() {
  const std::vector<Engine::ClipPlayer*> found =
      pauseChildren ? GetNode().GetAllInChildren<Engine::ClipPlayer>(Engine::Inactive::Include)
                    : GetNode().GetAll<Engine::ClipPlayer>();
  for (Engine::ClipPlayer* player : found) players.emplace_back(player);
}

void PauseWidgetTweens::ClockPaused(bool paused) {
  for (const Core::Ref<Engine::ClipPlayer>& player : players) {
    // A player may have been destroyed since the list was taken, hence the test.
    if (player) player->SetEnabled(!paused);
  }
}

void PauseTween::Describe(Core::TypeTable<PauseTween>& type) {
  type.Base<Engine::Component>()
      .Field("pauseChildren", &PauseTween::pauseChildren)
      .Method("ClockPaused", &PauseTween::ClockPaused);
}

void PauseTween::ClockPaused(bool paused) {
  Engine::Tweens::SetPaused(GetNode(), paused);
  if (!pauseChildren) return;
  for (Engine::Node* node : GetNode().GetAllInChildren<Engine::Node>(Engine::Inactive::Include))
    Engine::Tweens::SetPaused(*node, paused);
}

void PeriodicAnimation::Describe(Core::TypeTable<PeriodicAnimation>& type) {
  type.Base<Engine::Component>()
      .Field("time", &PeriodicAnimation::time)
      .Field("delay", &PeriodicAnimation::delay);
}

// The count starts at -delay, so a time of 5 and a delay of 2 give the first play after 7 seconds
// and then one every 5.
void PeriodicAnimation::OnUpdate() {
  count += Core::Time().delta;
  if (count < time) return;
  // Subtracting keeps the overshoot, so the period doesn't drift: 5.02 leaves 0.02. A single 12
  // second frame leaves 7, which plays again on the next frame.
  count -= time;
  if (auto* player = GetNode().Get<Engine::ClipPlayer>()) player->Play(player->playOnEnable);
}

void IconBounce::Describe(Core::TypeTable<IconBounce>& type) {
  using Self = IconBounce;
  type.Base<Engine::Component>()
      .Field("direction", &Self::direction)
      .Field("time", &Self::time)
      .Field("delay", &Self::delay)
      .Field("easeOutBounce", &Self::easeOutBounce)
      .Field("easeInBounce", &Self::easeInBounce);
}

// Both moves are set up at once, and the second one's delay makes it begin as the first ends. With
// a time of 0.5 and a delay of 1, the node goes out from 1 to 1.25 seconds and returns by 1.5.
void IconBounce::OnStart() {
  const Engine::Vec3 start = GetNode().LocalPosition();
  Engine::Tweens::MoveLocal(GetNode(), start + direction, time / 2).WithDelay(delay).WithEase(easeOutBounce);
  Engine::Tweens::MoveLocal(GetNode(), start, time / 2).WithDelay(time / 2 + delay).WithEase(easeInBounce);
}

namespace {
// Each graphic on the node itself, not on its children, fades from its present alpha. Going from
// 0.2 to 1, the halfway value is 0.2 + 0.8 * 0.5 = 0.6. The reference is tested at each step
// because the graphic may be destroyed during the fade.
void Fade(Engine::Node& node, float alpha, float seconds) {
  for (Engine::Graphic* graphic : node.GetAll<Engine::Graphic>()) {
    const float from = graphic->alpha;
    const Core::Ref<Engine::Graphic> target = graphic;
    Engine::Tweens::Start(node, seconds, nullptr, [target, from, alpha](float t) {
      if (target) target->alpha = from + (alpha - from) * t;
    });
  }
}
void SetAlpha(Engine::Node& node, float alpha) {
  for (Engine::Graphic* graphic : node.GetAll<Engine::Graphic>()) graphic->alpha = alpha;
}
}  // namespace

void MovingShine::Describe(Core::TypeTable<MovingShine>& type) {
  using Self = MovingShine;
  type.Base<Engine::Component>()
      .Field("moveTo", &Self::moveTo)
      .Field("time", &Self::time)
      .Field("fadeTime", &Self::fadeTime)
      .Method("Animate", &Self::Animate);
}

void MovingShine::Animate() {
  // Ends a run that is still waiting, so its late fade-out cannot cut into the new one.
  StopAllRoutines();
  StartRoutine(Run());
}

Core::Routine MovingShine::Run() {
  GetNode().SetLocalPosition(start);
  // Hidden before the wait, so the jump back to the start is not seen.
  SetAlpha(GetNode(), 0);
  co_await Core::EndOfFrame();
  Fade(GetNode(), 1, fadeTime);
  Engine::Tweens::MoveLocal(GetNode(), moveTo, time);
  co_await Core::Seconds(time - fadeTime);
  Fade(GetNode(), 0, fadeTime);
}

void PulseShine::Describe(Core::TypeTable<PulseShine>& type) {
  using Self = PulseShine;
  type.Base<Engine::Component>()
      .Field("fadeTime", &Self::fadeTime)
      .Field("holdTime", &Self::holdTime)
      .Method("Animate", &Self::Animate);
}

void PulseShine::OnCreate() {
  // The designed opacity is read before the node is hidden. Without a graphic the target stays 1.
  if (const auto* sprite = GetNode().Get<Engine::Graphic>()) targetAlpha = sprite->color.a;
  SetAlpha(GetNode(), 0);
}

void PulseShine::Animate() {
  StopAllRoutines();
  StartRoutine(Run());
}

Core::Routine PulseShine::Run() {
  Fade(GetNode(), targetAlpha, fadeTime);
  // The wait counts from the start of the fade-in, so holdTime is the time spent at full strength.
  co_await Core::Seconds(fadeTime + holdTime);
  Fade(GetNode(), 0, fadeTime);
}

void UIImageButtonExtended::Describe(Core::TypeTable<UIImageButtonExtended>& type) {
  using Self = UIImageButtonExtended;
  type.Base<Engine::Component>()
      .Field("target", &Self::target)
      .Field("normalSprite", &Self::normalSprite)
      .Field("hoverSprite", &Self::hoverSprite)
      .Field("pressedSprite", &Self::pressedSprite)
      .Field("disabledSprite", &Self::disabledSprite)
      .Property("disabled", &Self::Disabled, &Self::SetDisabled);
}

void UIImageButtonExtended::OnStart() {
  if (!target) target = GetNode().GetInChildren<Engine::Image>(Engine::Inactive::Include);
  // An earlier Refresh from OnEnable does nothing while no target is set, so the look is applied
  // again here.
  Refresh();
}

void UIImageButtonExtended::Show(const Core::Own<Engine::Sprite>& sprite) {
  // A look without a sprite leaves the previous picture in place.
  if (!target || !sprite) return;
  target->sprite = sprite;
  // The looks may differ in size, so the image takes the size of the new sprite instead of
  // stretching it.
  target->SetNativeSize();
}

void UIImageButtonExtended::Refresh() {
  // Disabled outranks hover. The pressed look is not kept as state; it comes from OnPress alone.
  Show(disabled ? disabledSprite : over ? hoverSprite : normalSprite);
}

void UIImageButtonExtended::SetDisabled(bool value) {
  disabled = value;
  Refresh();
}

void UIImageButtonExtended::OnPress(const Engine::Pointer&) {
  if (!disabled) Show(pressedSprite);
}

void UIImageButtonExtended::OnRelease(const Engine::Pointer&) {
  if (!disabled) Show(normalSprite);
}

void UIImageButtonExtended::OnHover(bool isOver) {
  // Recorded even while disabled, so a button enabled again under the pointer shows its hover look
  // at once.
  over = isOver;
  if (!disabled) Show(isOver ? hoverSprite : normalSprite);
}

void TextResizer::Describe(Core::TypeTable<TextResizer>& type) {
  type.Base<Engine::Component>();
}

void TextResizer::OnStart() {
  label = GetNode().Get<Engine::Label>();
  initialScale = GetNode().LocalScale();
}

// Works only when the text has changed. It goes back to the initial scale first, so a shorter text
// can grow again after a long one.
void TextResizer::OnUpdate() {
  if (!label || label->text == lastText) return;
  Engine::Node& node = GetNode();
  if (node.LocalScale() != initialScale) node.SetLocalScale(initialScale);
  const float maxWidth = node.HasRect() ? node.Size().x : 0;
  const auto measured = [&] { return std::nearbyint(label->PreferredSize().x * node.LocalScale().x); };
  // Scale acts as a size in whole steps. From scale 40, a text 10 units wide in a label of 350
  // measures 400, 390 and so on, and stops at 35, where 350 fits. A scale of 1 or less is not
  // reduced further, and a label without a rectangle counts as width 0 and shrinks to that limit.
  while (node.LocalScale().x > 1 && maxWidth < measured()) {
    const Engine::Vec3 scale = node.LocalScale();
    node.SetLocalScale(Engine::Vec3(scale.x - 1, scale.y - 1, initialScale.z));
  }
  lastText = label->text;
}

void SetTargetFramerate::Describe(Core::TypeTable<SetTargetFramerate>& type) {
  type.Base<Engine::Component>()
      .Inject(&SetTargetFramerate::Init)
      .Field("targetFPS", &SetTargetFramerate::targetFPS);
}

void SetTargetFramerate::OnStart() {
  if (app) app->targetFrameRate = targetFPS;
}

void DialogsManager::RegisterDialog(const std::string& id, Engine::Node& panel) {
  // emplace leaves an existing entry untouched, so the first panel keeps the name when a second
  // registration throws.
  if (!Instance().dialogs.emplace(id, &panel).second)
    throw std::invalid_argument("The dialog " + id + " is registered already");
}

void DialogsManager::RemoveDialog(const std::string& id) {
  // Tests for the manager first, so a removal when there is none does nothing.
  if (Exists()) Instance().dialogs.erase(id);
}

// Returns null when there is no manager or the name is unknown; ShowDialog and HideDialog then do
// nothing.
Engine::Node* DialogsManager::GetDialog(const std::string& id) {
  if (!Exists()) return nullptr;
  const auto& dialogs = Instance().dialogs;
  const auto found = dialogs.find(id);
  return found == dialogs.end() ? nullptr : found->second.Get();
}

void DialogsManager::ShowDialog(const std::string& id) {
  if (Engine::Node* panel = GetDialog(id)) panel->SetActive(true);
}

void DialogsManager::HideDialog(const std::string& id) {
  if (Engine::Node* panel = GetDialog(id)) panel->SetActive(false);
}

void DialogInitializer::Describe(Core::TypeTable<DialogInitializer>& type) {
  type.Base<Engine::Component>()
      .Field("dialogNames", &DialogInitializer::dialogNames)
      .Field("dialogPanels", &DialogInitializer::dialogPanels)
      .Field("hidePanels", &DialogInitializer::hidePanels);
}

void DialogInitializer::OnStart() {
  // Names and panels pair up by index, and the surplus of the longer list is not registered. A
  // name used twice throws out of this loop.
  for (std::size_t i = 0; i < dialogNames.size() && i < dialogPanels.size(); ++i) {
    if (dialogPanels[i]) DialogsManager::RegisterDialog(dialogNames[i], *dialogPanels[i]);
  }
  if (hidePanels) StartRoutine(HideAtEndOfFrame());
}

Core::Routine DialogInitializer::HideAtEndOfFrame() {
  // The panels stay active until the end of the frame, then all of them are hidden, including
  // those without a name.
  co_await Core::EndOfFrame();
  for (const Core::Ref<Engine::Node>& panel : dialogPanels) SetShown(panel, false);
}

void LinearPathMover::Describe(Core::TypeTable<LinearPathMover>& type) {
  type.Base<Engine::Component>()
      .Field("path", &LinearPathMover::path)
      .Field("speed", &LinearPathMover::speed)
      .Field("isLocal", &LinearPathMover::isLocal)
      .Field("index", &LinearPathMover::index);
}

// Puts the node on the first point and heads for the second. An empty path changes nothing, and a
// path of one point places the node and ends at once.
void LinearPathMover::Begin() {
  if (path.empty()) return;
  if (isLocal) {
    GetNode().SetLocalPosition(path.front());
  } else {
    GetNode().SetPosition(path.front());
  }
  index = 1;
  Next();
}

void LinearPathMover::Next() {
  if (index >= static_cast<std::int32_t>(path.size())) {
    // Removes the mover and leaves the node at the last point.
    DestroyComponent();
    return;
  }
  const Engine::Vec3 to = path[static_cast<std::size_t>(index)];
  const Engine::Vec3 from = isLocal ? GetNode().LocalPosition() : GetNode().Position();
  // A distance of 300 at speed 100 takes 3 seconds. A speed of 0 means a jump, not a standstill.
  const float seconds = speed > 0 ? glm::length(to - from) / speed : 0;
  // Advanced before the move starts, since the completion calls Next again and must find the
  // following point.
  ++index;
  Engine::Tween& move = isLocal ? Engine::Tweens::MoveLocal(GetNode(), to, seconds)
                                : Engine::Tweens::Move(GetNode(), to, seconds);
  move.OnComplete({this, &LinearPathMover::Next});
}

// For points (0,0,0), (3,4,0) and (3,10,0) in 2 seconds, the length is 5 + 6 = 11 and the speed
// 5.5, so the legs take about 0.91 and 1.09 seconds. A time of 0 gives speed 0, which runs through
// the points without delay.
void TweenExt::LinearPathMove(Engine::Node& object, const std::vector<Engine::Vec3>& points, float time,
                              bool isLocal) {
  float length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::length(points[i] - points[i - 1]);
  auto& mover = object.Add<LinearPathMover>();
  mover.path = points;
  mover.isLocal = isLocal;
  mover.speed = time > 0 ? length / time : 0;
  // Comes last, because Begin reads the fields set above.
  mover.Begin();
}

// The host's layouts.

void AnchorByAspectPlus::Describe(Core::TypeTable<AnchorByAspectPlus>& type) {
  using Self = AnchorByAspectPlus;
  type.Base<GlobalHudDetector>()
      .Field("ratio", &Self::ratio)
      .Field("ratioWider", &Self::ratioWider)
      .Field("squareAnchorOffset", &Self::squareAnchorOffset)
      .Field("wideAnchorOffset", &Self::wideAnchorOffset)
      .Field("widerAnchorOffset", &Self::widerAnchorOffset);
}

// The chosen value replaces the anchored position and is not added to it, so applying it twice
// gives the same place.
void AnchorByAspectPlus::Apply() {
  const AspectTier tier = TierOf(ScreenAspect(), ratio, ratioWider);
  GetNode().SetAnchoredPosition(ByTier(tier, squareAnchorOffset, wideAnchorOffset, widerAnchorOffset));
}

void ScaleCameraByAspectPlus::Describe(Core::TypeTable<ScaleCameraByAspectPlus>& type) {
  using Self = ScaleCameraByAspectPlus;
  type.Base<GlobalHudDetector>()
      .Field("ratio", &Self::ratio)
      .Field("ratioWider", &Self::ratioWider)
      .Field("squareSize", &Self::squareSize)
      .Field("wideSize", &Self::wideSize)
      .Field("widerSize", &Self::widerSize)
      .Field("camera", &Self::camera);
}

void ScaleCameraByAspectPlus::Apply() {
  // An empty list falls back to the node's own camera. That camera stays in the list, so a later
  // Apply goes straight to the sizing. If the node has none, nothing is resized.
  if (camera.empty()) {
    Core::LogError("Set to self");
    if (auto* own = GetNode().Get<Engine::Camera>()) camera.emplace_back(own);
  }
  const float size = ByTier(TierOf(ScreenAspect(), ratio, ratioWider), squareSize, wideSize, widerSize);
  for (const Core::Ref<Engine::Camera>& each : camera) {
    if (each) each->orthographicSize = size;
  }
}

void LodestarSpriteSwap::Describe(Core::TypeTable<LodestarSpriteSwap>& type) {
  type.Base<GlobalHudDetector>().Field("replacementSprite", &LodestarSpriteSwap::replacementSprite);
}

void LodestarSpriteSwap::Apply() {
  // The replacement is assigned without a test for being set, unlike in
  // UIImageButtonExtended::Show.
  if (auto* image = GetNode().Get<Engine::Image>()) image->sprite = replacementSprite;
}

void LodestarUISpriteSwap::Describe(Core::TypeTable<LodestarUISpriteSwap>& type) {
  type.Base<GlobalHudDetector>()
      .Field("newSprite", &LodestarUISpriteSwap::newSprite)
      .Field("sprites", &LodestarUISpriteSwap::sprites);
}

void LodestarUISpriteSwap::Apply() {
  for (const Core::Ref<Engine::Image>& image : sprites) {
    if (image) image->sprite = newSprite;
  }
}

void LodestarStringSwap::Describe(Core::TypeTable<LodestarStringSwap>& type) {
  type.Base<GlobalHudDetector>()
      .Field("labels", &LodestarStringSwap::labels)
      .Field("newStrings", &LodestarStringSwap::newStrings);
}

void LodestarStringSwap::Apply() {
  // Labels and strings pair up by index: with three labels and two strings, the third label keeps
  // its text.
  for (std::size_t i = 0; i < labels.size() && i < newStrings.size(); ++i) SetText(labels[i], newStrings[i]);
}

}  // namespace Games::JuniperBingo
