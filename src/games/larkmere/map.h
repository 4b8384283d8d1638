/*
 * Separates the map's arithmetic from its display. LMMapPresenter keeps the position and
 * implements the model that other parts call; LMMapView holds the scene nodes and runs the timed
 * routines. Path points and checkpoints share ILMNodeView, so the view can walk one list without
 * knowing which kind stands at an index. Requests go from presenter to view, and completion
 * returns through callbacks.
 */
#pragma once

// The level's map: five steps of nine path points and a checkpoint, unlocked as chests are opened.
#include <cstdint>
#include <vector>

#include "core/routine.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "games/larkmere/models.h"

namespace Qor::Slots::Larkmere {

class ILMNodeView {
 public:
  virtual ~ILMNodeView() = default;
  virtual void Lock() = 0;
  virtual void Dim() = 0;
  virtual void Brighten() = 0;
  virtual void UnLock() = 0;
  virtual void UnLockIdle() = 0;
};

class LMPathNodeView final : public Engine::Component, public ILMNodeView {
 public:
  static void Describe(Core::TypeTable<LMPathNodeView>& type);
  void Lock() override;
  void Dim() override;
  void Brighten() override;
  void UnLock() override;
  void UnLockIdle() override;

  Core::Ref<Engine::Animator> animator;
  Core::Ref<Engine::Image> enablePathImage;
  Engine::Color dimColor{0.35f, 0.35f, 0.4f, 1};
  Engine::Color brightColor{1, 1, 1, 1};

 private:
  // A node keeps its state while the map is hidden.
  void OnCreate() override {
    if (animator) animator->keepState = true;
  }
};

// Reacts to UnLock alone. The other calls are empty so that the view can treat a checkpoint like
// any path point.
class LMCharacterNodeView final : public Engine::Component, public ILMNodeView {
 public:
  static void Describe(Core::TypeTable<LMCharacterNodeView>& type);
  void Lock() override {}
  void Dim() override {}
  void Brighten() override {}
  void UnLock() override;
  void UnLockIdle() override {}

  Core::Ref<Engine::Animator> animator;

 private:
  void OnCreate() override {
    if (animator) animator->keepState = true;
  }
};

class LMMapPresenter final : public Core::Object, public ILMMapModel {
 public:
  explicit LMMapPresenter(ILMPickerModel& picker) : picker(picker) {}
  std::int64_t CurrentNodeIndex() const override { return currentNodeIndex; }
  void RegisterView(LMMapView& view) override;
  void InitMap(std::int32_t stepIndex, std::int32_t chestsRevealed) override;
  void AdvanceToNextMilestone(Core::Action<> onComplete) override;
  void ToggleEnabledMapNodes(bool value) override;
  void ResetMap(Core::Action<> onComplete) override;

 private:
  ILMPickerModel& picker;
  // Empty until a view registers, so each use in the presenter tests it first.
  Core::Ref<LMMapView> mapView;
  std::int32_t currentNodeIndex = 0;
};

class LMMapView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LMMapView>& type);
  void Init(ILMMapModel& model);
  void OnMapUpdated(std::int32_t fromIndex, std::int32_t toIndex, Core::Action<> onComplete);
  void ToggleImageColor(bool value);
  void ResetMap(Core::Action<> onComplete);
  void OnMapInitialised(std::int32_t nodeIndex);

  // Order matters: the position in this list is the node index, ten to a step, so step 1 begins at
  // slot 10.
  std::vector<Core::Ref<Engine::Node>> mapNodes;
  // Seconds between two unlocks.
  float milestoneUnlockDelay = 0.1f;

 private:
  ILMNodeView* NodeAt(std::int32_t index) const;
  Core::Routine Unlock(std::int32_t from, std::int32_t to, Core::Action<> onComplete);
  Core::Routine LockAll(Core::Action<> onComplete);
  void FinishUnlock();

  Core::Ref<ILMMapModel> mapModel;
  // Active while an advance plays; FinishUnlock uses it to tell whether there is anything to
  // finish.
  Core::Handle unlocking;
  Core::Handle resetting;
  // What the running advance still has to do, should another start before it ends.
  std::int32_t pendingFrom = 0;
  // One past the last node to unlock.
  std::int32_t pendingTo = 0;
  // Kept here and not in the routine, so that it can still be called after the routine is
  // cancelled.
  Core::Action<> pendingCallback;
};

void RegisterMap(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Larkmere
