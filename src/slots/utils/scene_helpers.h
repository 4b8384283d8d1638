// Small components for authored animations and events to drive.
#pragma once

#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/node.h"

namespace Qor::Slots::Utils {

namespace GameObjectUtils {

void ChangeSortingLayer(const Engine::Node& node, Engine::SortLayer layer, int orderInLayer,
                        bool includeChildren);

}  // namespace GameObjectUtils

class RuntimeLifecycleEvents final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RuntimeLifecycleEvents>& type);

  Engine::AuthoredEvent<> onEnable;
  Engine::AuthoredEvent<> onDisable;

 private:
  void OnEnable() override { onEnable.Raise(); }
  void OnDisable() override { onDisable.Raise(); }
};

namespace Animators {

class GameObjectEnablerForAnimation final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GameObjectEnablerForAnimation>& type);

  void EnableGameObject() { target->SetActive(true); }
  void DisableGameObject() { target->SetActive(false); }

  Core::Ref<Engine::Node> target;
};

// Keeps the shapes that mask some pictures at this node, which an animation moves.
class MaskPositionUpdate final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MaskPositionUpdate>& type);

  std::vector<Core::Ref<Engine::Graphic>> maskedSprites;

 private:
  void OnLateUpdate() override;
};

// Writes one text into several labels.
class MeshLabelSetter final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MeshLabelSetter>& type);

  void SetText(const std::string& text);

  std::vector<Core::Ref<Engine::Label>> meshLabels;
};

}  // namespace Animators

// Scrolls its picture as a drum turns: by two heights of its parent for each half turn. The parent clips it.
class ReelLinkedRotation final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ReelLinkedRotation>& type);

  Core::Ref<Engine::Node> ReelRotateAnimation;
  float tilingOffset = 1;
  // From 0 to 1, how far `manualOffset` takes the place of the drum's angle.
  float weightManual = 0;
  float manualOffset = 0;

 private:
  void OnLateUpdate() override;
};

// With SpinAnim, a bench for trying out a drum's spin animations. Shows the chosen one in its label.
class GetSpinType final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GetSpinType>& type);

  Core::Ref<Engine::Node> mainGame;

 private:
  void OnUpdate() override;
};

class SpinAnim final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SpinAnim>& type);

  void StartAnim();
  void AddEndType() { ChangeEndType(1); }
  void SubEndType() { ChangeEndType(-1); }

 private:
  void ChangeEndType(int step);
};

}  // namespace Qor::Slots::Utils
