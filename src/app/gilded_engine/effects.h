// Small pieces of the big-prize machine's board and of its jackpot celebration.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/curve.h"
#include "engine/content/template.h"
#include "engine/physics/bodies.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"

namespace Qor::Modules::GildedEngine {

class IGildedEngineService;
class IGildedEngineModel;

// Throws its coins and gathers them again.
class WhirlboxCoins final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WhirlboxCoins>& type);
  void Burst();

  float upwardForce = 0;
  float randomForce = 0;
  float randomTorque = 0;

 private:
  Core::Routine Gather();
};

// Stops whatever body comes in.
class WhirlboxDeadZone final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WhirlboxDeadZone>& type);

 private:
  void OnCreate() override;
  void OnEnter(Engine::Node& body);
};

// A pocket's detector: the first ball in reports its slot, and the screen turns every detector off.
class WhirlboxDetectBall final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WhirlboxDetectBall>& type);
  void Init(IGildedEngineService& service);

  // From 1 at the left.
  std::int32_t SlotNumber = 0;

 private:
  void OnCreate() override;
  void OnEnter(Engine::Node& body);

  Core::Ref<IGildedEngineService> service;
};

// Lights the text of the slot that the ball landed in for a while.
class GldnSlotVFX final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GldnSlotVFX>& type);
  void SwitchWinningFont(std::int32_t index, float time);

  Engine::Color JackpotFont{1, 0.35f, 0.75f, 1};
  Engine::Color WinFont{1, 0.95f, 0.55f, 1};
  Engine::Color Original{1, 1, 1, 1};

 private:
  Core::Routine LastingWinningTime(std::int32_t index, float time);
};

// Shows one sprite, then the other, on each call.
class GenericSpriteSwap final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GenericSpriteSwap>& type);
  void SwapSprite();

  Core::Own<Engine::Sprite> Original;
  Core::Own<Engine::Sprite> Target;

 private:
  void OnStart() override;

  bool swapped = false;
  Core::Ref<Engine::Image> image;
};

// The jackpot's celebration: lit letters that blink, bursts of chips, and its own end.
class JackpotFXWaitAndShine final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<JackpotFXWaitAndShine>& type);

  float WaitTime = 0;
  float ShiningTime = 0.25f;
  float BurstChipsTime = 1.5f;
  float CelebrationTime = 7.3f;
  std::int32_t burstTime = 3;
  std::vector<Engine::Color> ShadowColor{Engine::Color{0.55f, 0.1f, 0.3f, 1},
                                         Engine::Color{1, 0.8f, 0.2f, 1}};
  std::vector<Core::Ref<GenericSpriteSwap>> Letters;
  std::vector<Core::Ref<Engine::Image>> ShadowMats;
  Core::Own<Engine::Template> fxTemplate;
  std::vector<Core::Ref<Engine::Node>> FXAnchor;

 private:
  void OnCreate() override;
  void SwapLights();
  Core::Routine Celebrate();
  Core::Routine Shine();
  Core::Routine BurstChips();

  bool lightOn = false;
};

// After a while, shows its first child and swaps its sprite once.
class JackpotFXWaitAndShow final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<JackpotFXWaitAndShow>& type);

  float WaitTime = 0;

 private:
  void OnCreate() override;
  Core::Routine Show();
};

// Tells who comes into an area and goes out of it.
class GenericPhysicsTrigger final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GenericPhysicsTrigger>& type);

  Core::Event<Engine::Node&> onEnter;
  Core::Event<Engine::Node&> onExit;

 private:
  void OnCreate() override;
};

// Moves its node to a target after a delay.
class TweenTransitionTo final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TweenTransitionTo>& type);
  void Transition();

  Core::Ref<Engine::Node> target;
  bool position = true;
  bool rotation = false;
  bool scale = false;
  float time = 1;
  float delay = 0;
  Engine::Ease easeType = Engine::Ease::Linear;

 private:
  void OnCreate() override;
};

// The screen's help, welcome and free-drop popups, one at a time over a dimmed background.
class WhirlboxPopups final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WhirlboxPopups>& type);
  // The one that is running, or null.
  static WhirlboxPopups* Inst();
  void Init(IGildedEngineModel& model);

  void ShowFreeDrop() { Display(PopupFreeDrop); }
  void ShowWelcome();
  void ShowHelp() { Display(PopupHelpDialog); }
  void Hide();
  void PlayNow() { Hide(); }

  Core::Ref<Engine::Node> PopupFreeDrop;
  Core::Ref<Engine::Node> PopupWelcome;
  Core::Ref<Engine::Node> PopupHelpDialog;
  Core::Ref<Engine::Label> WelcomeText;
  std::string playNowMessage;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void Display(const Core::Ref<Engine::Node>& popup);
  Core::Routine Hiding();

  Core::Ref<Engine::Node> CurrentPopup;
  Core::Ref<Engine::Image> dimmedBG;
};

}  // namespace Qor::Modules::GildedEngine

namespace Qor::Modules::GildedEngine::LVL {

// Makes copies of a template in place, with an optional cap on how many live at once.
class Spawner final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<Spawner>& type);
  void Spawn();
  std::int32_t GetSpawnObjectCount();

  Core::Own<Engine::Template> template_;
  // -1: no cap, and nothing is tracked.
  std::int32_t maxObjects = -1;
  bool destroySpawnedObjectsOnDisable = false;
  bool doSpawn = false;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void DropDestroyed();

  std::vector<Core::Ref<Engine::Node>> instantiatedObjects;
};

}  // namespace Qor::Modules::GildedEngine::LVL
