/*
 * Lends cameras from two pools to the animation states of stacked symbols and fits each one to the
 * visible part of its stack. The injector measures the stack in the main camera's view and hands
 * the rectangle, the group and the lender to the states of the animator. An animation event then
 * makes the provider ask its state for a camera, which the state keeps until it is exited, asks
 * again or the injector is disabled. The measuring has to come before the request, since a state
 * without a lender shows nothing.
 */
#include "games/kestrel_spin/character_effects.h"

#include <vector>

#include "core/container.h"
#include "core/timer.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/context.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Slots::KestrelSpin {

// Cuts the symbol at the reels' edges and narrows the view by the same share, so the picture keeps
// its scale. With y 0.2, height 0.4, bottom 0.3 and top 0.9, the visible height is 0.3 and the
// share 0.75: the field of view becomes 45, the local height 1.25, and the viewport starts at 0.3.
CameraFit FitCamera(Engine::Rect symbol, float top, float bottom) {
  CameraFit fit;
  const float y = symbol.y;
  const float h = symbol.height;
  float visible = h;
  // The top is cut first, so that y + visible is the upper end of what remains and the cut at the
  // bottom also holds for a symbol that crosses both edges.
  if (y + h > top) visible = top - y;
  if (y < bottom) visible = y + visible - bottom;
  const float share = h > 0 ? visible / h : 0;
  fit.fieldOfView = share * 60;
  // The camera shifts up when the bottom is cut and down when the top is; a symbol that crosses
  // both edges counts as cut at the bottom.
  const float side = y < bottom ? 1.0f : y + h > top ? -1.0f : 0.0f;
  fit.localY = side * (1 - share) * 0.5f * 10;
  fit.viewport = {symbol.x, y < bottom ? bottom : y, symbol.width, visible};
  return fit;
}

namespace {

// The names matter as well as the values: ShowEffect writes the name on the lent node, and
// RemoveEffect compares it with "Boy".
CORE_ENUM(StackedCamerasGroup, Boy, Girl);

Engine::Camera* MainCamera() {
  const auto cameras = Engine::Scene::Current().Cameras();
  return cameras.empty() ? nullptr : cameras.front();
}

// Gives 0 when the node or the camera is missing, so callers need no test of their own.
float ViewportY(const Engine::Node* node) {
  Engine::Camera* camera = MainCamera();
  return node && camera ? camera->WorldToViewport(node->Position()).y : 0;
}

class ICharacterItemEffectExecutor {
 public:
  virtual ~ICharacterItemEffectExecutor() = default;
  // The camera's node, or none when the pool is empty.
  virtual Engine::Node* ShowEffect(StackedCamerasGroup tag, Engine::Rect viewRect) = 0;
  virtual void RemoveEffect(Engine::Node* effect) = 0;
};

// Lends the cameras found under the game's "StackedCameras_boys" and "StackedCameras_girls", and fits them
// between its "Reels_Top" and "Reels_Bottom".
class CharacterItemEffectPM final : public Core::Object, public ICharacterItemEffectExecutor {
 public:
  explicit CharacterItemEffectPM(Core::Container& game) : game(game) {}

  // Takes a camera from the back of the group's pool, after dropping empty references there. The
  // node belongs to the borrower until it comes back through RemoveEffect, and an empty pool gives
  // a warning and null.
  Engine::Node* ShowEffect(StackedCamerasGroup tag, Engine::Rect viewRect) override {
    FindPools();
    std::vector<Core::Ref<Engine::Node>>& pool = tag == StackedCamerasGroup::Boy ? boys : girls;
    while (!pool.empty() && !pool.back()) pool.pop_back();
    if (pool.empty()) {
      Plinth::Logger::QorLog::LogWarning(
          "CharacterItemEffectPM: Requesting more cameras than are available.");
      return nullptr;
    }
    Engine::Node& camera = *pool.back();
    pool.pop_back();
    camera.SetActive(true);
    // The tag remembers the pool, since RemoveEffect is given only the node.
    camera.tag = Core::EnumName(tag);
    const CameraFit fit = FitCamera(viewRect, ViewportY(top.Get()), ViewportY(bottom.Get()));
    if (auto* lens = camera.Get<Engine::Camera>()) {
      lens->fieldOfView = fit.fieldOfView;
      lens->viewport = fit.viewport;
    }
    // Only the height is replaced; the other two coordinates stay as the scene set them.
    Engine::Vec3 at = camera.LocalPosition();
    at.y = fit.localY;
    camera.SetLocalPosition(at);
    return &camera;
  }

  // Hand each lent node back once: a second return would put it in the pool twice, and two stacks
  // could then share one camera. A tag other than "Boy" leads to the girls' pool.
  void RemoveEffect(Engine::Node* effect) override {
    if (effect == nullptr) return;
    effect->SetActive(false);
    (effect->tag == "Boy" ? boys : girls).emplace_back(*effect);
  }

 private:
  // Runs at the first request and searches only once, because the flag is set before the root is
  // looked up. A second search would add cameras again, including those on loan.
  void FindPools() {
    if (found) return;
    found = true;
    Engine::Node* root = Engine::DefaultParent(game);
    if (root == nullptr) return;
    const auto fill = [root](const char* name, std::vector<Core::Ref<Engine::Node>>& pool) {
      if (Engine::Node* parent = root->FindDescendant(name)) {
        for (const Core::Own<Engine::Node>& child : parent->Children()) {
          // Only direct children that carry a camera themselves join the pool.
          if (child->Get<Engine::Camera>() != nullptr) pool.emplace_back(*child);
        }
      }
    };
    fill("StackedCameras_boys", boys);
    fill("StackedCameras_girls", girls);
    top = root->FindDescendant("Reels_Top");
    bottom = root->FindDescendant("Reels_Bottom");
  }

  Core::Container& game;
  std::vector<Core::Ref<Engine::Node>> boys;
  std::vector<Core::Ref<Engine::Node>> girls;
  Core::Ref<Engine::Node> top;
  Core::Ref<Engine::Node> bottom;
  bool found = false;
};

// On a state of a stack's animator: while the state lasts, the stack may be seen through a lent camera.
class StackedSymbolsState final : public Engine::StateBehaviour {
 public:
  static void Describe(Core::TypeTable<StackedSymbolsState>& type) { type.Base<Engine::StateBehaviour>(); }

  // Gives back the camera it holds before asking for another, so repeated calls within one state
  // never hold two.
  void ShowEffect() {
    RemoveEffect();
    if (executor) effect = executor->ShowEffect(group, CameraViewRect);
  }
  // Clearing the reference makes a second call harmless, which matters because both the state's
  // exit and the injector's OnDisable come here.
  void RemoveEffect() {
    if (executor && effect) executor->RemoveEffect(effect.Get());
    effect = nullptr;
  }
  void OnStateExit(Engine::Animator&, const Engine::StateInfo&, int) override { RemoveEffect(); }

  ICharacterItemEffectExecutor* executor = nullptr;
  Engine::Rect CameraViewRect;
  StackedCamerasGroup group = StackedCamerasGroup::Boy;

 private:
  Core::Ref<Engine::Node> effect;
};

// Tells the states of a stack's animator where the stack stands in the main camera's view.
class StackedSymbolAnimationInjector final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<StackedSymbolAnimationInjector>& type) {
    using Self = StackedSymbolAnimationInjector;
    type.Base<Component>()
        .Inject(&Self::Init)
        .Method("InitStackedSymbolAnimation", &Self::InitStackedSymbolAnimation)
        .Field("lowerLeft", &Self::lowerLeft)
        .Field("topRight", &Self::topRight)
        .Field("StackedCamerasGroupTag", &Self::StackedCamerasGroupTag)
        .Field("_animator", &Self::_animator);
  }
  // Repeats the set-up because OnEnable may have run before the lender was known and passed on a
  // null one.
  void Init(ICharacterItemEffectExecutor& effects) {
    executor = &effects;
    InitStackedSymbolAnimation();
  }
  void OnEnable() override { InitStackedSymbolAnimation(); }
  // Returns the cameras even when the stack is hidden in the middle of a state, without waiting
  // for its exit.
  void OnDisable() override {
    for (StackedSymbolsState* state : States()) state->RemoveEffect();
  }

  // The rectangle is a snapshot in viewport units: corners at (0.2, 0.1) and (0.4, 0.7) give x
  // 0.2, y 0.1, width 0.2 and height 0.6. It does not follow a stack that moves afterwards, so
  // this has to be called again.
  void InitStackedSymbolAnimation() {
    Engine::Camera* camera = MainCamera();
    if (camera == nullptr || !lowerLeft || !topRight) return;
    const Engine::Vec3 low = camera->WorldToViewport(lowerLeft->Position());
    const Engine::Vec3 high = camera->WorldToViewport(topRight->Position());
    for (StackedSymbolsState* state : States()) {
      state->executor = executor;
      state->group = StackedCamerasGroupTag;
      state->CameraViewRect = {low.x, low.y, high.x - low.x, high.y - low.y};
    }
  }

  Core::Ref<Engine::Node> lowerLeft;
  Core::Ref<Engine::Node> topRight;
  StackedCamerasGroup StackedCamerasGroupTag = StackedCamerasGroup::Boy;
  Core::Ref<Engine::Node> _animator;

 private:
  // An unset node or one without an animator gives an empty list, so the loops over it do nothing.
  std::vector<StackedSymbolsState*> States() const {
    auto* animator = _animator ? _animator->Get<Engine::Animator>() : nullptr;
    return animator ? animator->Behaviours<StackedSymbolsState>() : std::vector<StackedSymbolsState*>{};
  }
  ICharacterItemEffectExecutor* executor = nullptr;
};

// For the animation events of a stack: shows its state's camera.
class StackedSymbolAnimationProvider final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<StackedSymbolAnimationProvider>& type) {
    type.Base<Component>()
        .Method("ShowEffect", &StackedSymbolAnimationProvider::ShowEffect)
        .Field("_animator", &StackedSymbolAnimationProvider::_animator);
  }
  void ShowEffect() {
    auto* animator = _animator ? _animator->Get<Engine::Animator>() : nullptr;
    // Uses the single state that Behaviour returns, whereas the injector prepares all those that
    // Behaviours returns.
    if (auto* state = animator ? animator->Behaviour<StackedSymbolsState>() : nullptr) state->ShowEffect();
  }
  Core::Ref<Engine::Node> _animator;
};

// Reads where its corners stand a moment after it is shown, and keeps nothing of it.
class CameraReelItemView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CameraReelItemView>& type) {
    type.Base<Component>()
        .Field("lowerLeft", &CameraReelItemView::lowerLeft)
        .Field("topRight", &CameraReelItemView::topRight);
  }
  void OnEnable() override {
    // The handle is kept so that OnDisable can cancel a reading that is still waiting.
    reading = Core::After(0.05, {this, [this] {
                                   ViewportY(lowerLeft.Get());
                                   ViewportY(topRight.Get());
                                 }});
  }
  void OnDisable() override { reading.Cancel(); }
  Core::Ref<Engine::Node> lowerLeft;
  Core::Ref<Engine::Node> topRight;

 private:
  Core::Handle reading;
};

}  // namespace

void RegisterCharacterEffects(Core::TypeRegistry& registry) {
  registry.Add<StackedSymbolsState, StackedSymbolAnimationInjector, StackedSymbolAnimationProvider,
               CameraReelItemView>();
}

// The interface is bound because the injector's Init asks for it, and the binding has to stay in
// this file, where the unnamed namespace hides both types.
void BindCharacterEffects(Core::Container& container) {
  container.Bind<CharacterItemEffectPM>().As<ICharacterItemEffectExecutor, CharacterItemEffectPM>();
}

}  // namespace Qor::Slots::KestrelSpin
