// Small scene components of the older casual games: placement and size by the screen's shape, one-time
// anchoring, animation starters and pausers, shines, an image button, a text that shrinks to fit, the frame
// rate, a registry of dialog panels, a mover along a polyline, and the adjustments for the host's layouts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/clip_player.h"
#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/scene_singleton.h"
#include "engine/ui/widgets.h"
#include "games/shared/aspect_placement.h"
#include "games/shared/event_manager.h"

namespace Games::JuniperBingo {

using Shared::AspectTier;
using Shared::ScreenAspect;
using Shared::TierOf;

class PhoneAdjustment final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PhoneAdjustment>& type);
  Engine::Vec3 offset{0};
  Engine::Vec3 scale{1};

 private:
  void OnCreate() override;
};

class PositionByAspect final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PositionByAspect>& type);
  float ratio = 1.34f;
  float ratioWider = 0;
  Engine::Vec3 squarePosition{0};
  Engine::Vec3 widePosition{0};
  Engine::Vec3 widerPosition{0};
  bool setX = false;
  bool setY = false;
  bool setZ = false;
  bool isLocal = true;

 private:
  void OnCreate() override;
};

class ScaleByAspect final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ScaleByAspect>& type);
  float ratio = 1.34f;
  float ratioWider = 0;
  float squareScale = 1;
  float wideScale = 1;
  float widerScale = 1;
  bool scaleZ = false;

 private:
  void OnCreate() override;
};

CORE_ENUM(AnchorSide, BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center);

// Places its object once, as it starts, at a side of a panel's rectangle (its clip, or the screen), of a
// widget's rectangle, or of its camera's view; not at all while a clip of its own is playing then.
class LazyAnchor final : public Engine::Component {
 public:
  using Side = AnchorSide;

  static void Describe(Core::TypeTable<LazyAnchor>& type);
  // The point of the rectangle that the side names, moved by the offset's share of its size.
  static Engine::Vec2 PointOf(const Engine::Rect& area, AnchorSide side, Engine::Vec2 relativeOffset);

  Core::Ref<Engine::Camera> uiCamera;
  Core::Ref<Engine::Node> widgetContainer;
  Core::Ref<Engine::Node> panelContainer;
  AnchorSide side = AnchorSide::Center;
  bool halfPixelOffset = true;
  Engine::Vec2 relativeOffset{0};

 private:
  void OnStart() override;
};

// Starts the clips of its object (and its children) some time after a named event.
class ActivateTweens final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ActivateTweens>& type);
  void Activate();
  std::string triggerEvent;
  float delay = 0;
  bool activateChildren = false;

 private:
  void OnCreate() override;
  void OnTriggered(const Shared::EventParams&) { CallLater("Activate", delay); }
};

class PauseWidgetTweens final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PauseWidgetTweens>& type);
  void ClockPaused(bool paused);
  bool pauseChildren = false;

 private:
  void OnStart() override;
  std::vector<Core::Ref<Engine::ClipPlayer>> players;
};

class PauseTween final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PauseTween>& type);
  void ClockPaused(bool paused);
  bool pauseChildren = false;
};

class PeriodicAnimation final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PeriodicAnimation>& type);
  float time = 5;
  float delay = 0;

 private:
  void OnCreate() override { count = -delay; }
  void OnUpdate() override;
  float count = 0;
};

class IconBounce final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<IconBounce>& type);
  Engine::Vec3 direction{0};
  float time = 0.5f;
  float delay = 0;
  Engine::Ease easeOutBounce = Engine::Ease::OutQuad;
  Engine::Ease easeInBounce = Engine::Ease::InQuad;

 private:
  void OnStart() override;
};

class MovingShine final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MovingShine>& type);
  void Animate();
  Engine::Vec3 moveTo{0};
  float time = 3;
  float fadeTime = 0.5f;

 private:
  void OnCreate() override { start = GetNode().LocalPosition(); }
  Core::Routine Run();
  Engine::Vec3 start{0};
};

class PulseShine final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PulseShine>& type);
  void Animate();
  float fadeTime = 0.5f;
  float holdTime = 0;

 private:
  void OnCreate() override;
  Core::Routine Run();
  float targetAlpha = 1;
};

// An image button that shows a sprite for each of its looks.
class UIImageButtonExtended final : public Engine::Component,
                                    public Engine::IPressHandler,
                                    public Engine::IHoverHandler {
 public:
  static void Describe(Core::TypeTable<UIImageButtonExtended>& type);
  bool Disabled() const { return disabled; }
  void SetDisabled(bool value);
  void OnPress(const Engine::Pointer&) override;
  void OnRelease(const Engine::Pointer&) override;
  void OnHover(bool isOver) override;

  Core::Ref<Engine::Image> target;
  Core::Own<Engine::Sprite> normalSprite;
  Core::Own<Engine::Sprite> hoverSprite;
  Core::Own<Engine::Sprite> pressedSprite;
  Core::Own<Engine::Sprite> disabledSprite;
  bool disabled = false;

 private:
  void OnStart() override;
  void OnEnable() override { Refresh(); }
  void Show(const Core::Own<Engine::Sprite>& sprite);
  void Refresh();
  bool over = false;
};

// Shrinks its label one step of scale at a time until its text fits the label's width.
class TextResizer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TextResizer>& type);

 private:
  void OnStart() override;
  void OnUpdate() override;
  Core::Ref<Engine::Label> label;
  Engine::Vec3 initialScale{1};
  std::string lastText;
};

class SetTargetFramerate final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SetTargetFramerate>& type);
  void Init(Engine::Application& application) { app = &application; }
  std::int32_t targetFPS = 60;

 private:
  void OnStart() override;
  Core::Ref<Engine::Application> app;
};

class DialogsManager final : public Engine::SceneSingleton<DialogsManager> {
 public:
  static void Describe(Core::TypeTable<DialogsManager>& type) { type.Base<Engine::Component>(); }
  // A name that is registered already is refused.
  static void RegisterDialog(const std::string& id, Engine::Node& panel);
  static void RemoveDialog(const std::string& id);
  static Engine::Node* GetDialog(const std::string& id);
  static void ShowDialog(const std::string& id);
  static void HideDialog(const std::string& id);

 private:
  std::map<std::string, Core::Ref<Engine::Node>> dialogs;
};

class DialogInitializer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DialogInitializer>& type);
  std::vector<std::string> dialogNames;
  std::vector<Core::Ref<Engine::Node>> dialogPanels;
  bool hidePanels = true;

 private:
  void OnStart() override;
  Core::Routine HideAtEndOfFrame();
};

class LinearPathMover final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LinearPathMover>& type);
  void Begin();
  std::vector<Engine::Vec3> path;
  float speed = 0;
  bool isLocal = true;
  std::int32_t index = 0;

 private:
  void Next();
};

namespace TweenExt {
// Moves the object along the points at one speed, so that the whole path takes `time` seconds.
void LinearPathMove(Engine::Node& object, const std::vector<Engine::Vec3>& points, float time, bool isLocal);
}  // namespace TweenExt

// The host's layouts.

using Shared::CasinoEnv;
using Shared::GlobalHudDetector;
using Shared::LodestarHide;
using Shared::PositionByAspectPlus;
using Shared::ScaleByAspectPlus;
namespace GlobalHudHelper = Shared::GlobalHudHelper;

class AnchorByAspectPlus final : public GlobalHudDetector {
 public:
  static void Describe(Core::TypeTable<AnchorByAspectPlus>& type);
  void Apply() override;
  float ratio = GlobalHudHelper::STANDARD_ASPECT_RATIO;
  float ratioWider = GlobalHudHelper::WIDEST_ASPECT_RATIO;
  Engine::Vec2 squareAnchorOffset{0};
  Engine::Vec2 wideAnchorOffset{0};
  Engine::Vec2 widerAnchorOffset{0};
};

class ScaleCameraByAspectPlus final : public GlobalHudDetector {
 public:
  static void Describe(Core::TypeTable<ScaleCameraByAspectPlus>& type);
  void Apply() override;
  float ratio = GlobalHudHelper::STANDARD_ASPECT_RATIO;
  float ratioWider = GlobalHudHelper::WIDEST_ASPECT_RATIO;
  float squareSize = 1;
  float wideSize = 1;
  float widerSize = 1;
  std::vector<Core::Ref<Engine::Camera>> camera;
};

class LodestarSpriteSwap final : public GlobalHudDetector {
 public:
  static void Describe(Core::TypeTable<LodestarSpriteSwap>& type);
  void Apply() override;
  Core::Own<Engine::Sprite> replacementSprite;
};

class LodestarUISpriteSwap final : public GlobalHudDetector {
 public:
  static void Describe(Core::TypeTable<LodestarUISpriteSwap>& type);
  void Apply() override;
  Core::Own<Engine::Sprite> newSprite;
  std::vector<Core::Ref<Engine::Image>> sprites;
};

class LodestarStringSwap final : public GlobalHudDetector {
 public:
  static void Describe(Core::TypeTable<LodestarStringSwap>& type);
  void Apply() override;
  std::vector<Core::Ref<Engine::Label>> labels;
  std::vector<std::string> newStrings;
};

}  // namespace Games::JuniperBingo
