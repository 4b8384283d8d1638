// Nettle Coin's free-spin pick: three shirts lie face down, the one picked turns over to show the free spins
// that the backend awarded, and the other two then show the two other counts. The pick decides nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/callback.h"
#include "core/object.h"
#include "core/timer.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "slots/providers/providers.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::NettleCoin {

class FSCherryPickerView;

class IFSCherryPickerPresenter {
 public:
  virtual ~IFSCherryPickerPresenter() = default;
  // Shows the pick, whose end runs onComplete once.
  virtual void Start(std::int32_t noOfFreeSpin, Core::Action<> onCompelete) = 0;
};

class FSCherryPickerPresenter final : public Core::Object, public IFSCherryPickerPresenter {
 public:
  void Start(std::int32_t noOfFreeSpin, Core::Action<> onCompelete) override;

  Core::Ref<FSCherryPickerView> View;
};

// One shirt. Its turn animation ends by calling FlipAnimationCompleteEvent.
class NTTshirtController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NTTshirtController>& type);

  void SetEnableText(const std::string& value);
  void SetDisabelText(const std::string& value);
  void SetTriggerForButton(const std::string& trigger, Core::Action<> onCompelete);
  void EnableCherryPicker(bool value);
  void FlipAnimationStartEvent() {}
  void FlipAnimationCompleteEvent();
  void ResetTshirt();
  void TurnOfCherryPicker();

  Core::Ref<Engine::Label> EnableText;
  Core::Ref<Engine::Label> disableText;
  Core::Ref<Engine::Animator> buttonAnimator;
  Core::Ref<Engine::Node> DisableTextObject;
  Core::Ref<Engine::Node> EnaleTextObject;
  Core::Ref<Engine::Node> CherryPickerObject;
  bool isSelected = false;

 private:
  Core::Action<> _onComplete;
  Core::Scope later{this};
};

class FSCherryPickerView final : public Engine::Component {
 public:
  static constexpr std::int32_t kFreeSpinCounts[] = {8, 10, 12};

  static void Describe(Core::TypeTable<FSCherryPickerView>& type);
  void Init(FSCherryPickerPresenter& presenter);
  void OnStart() override { EnableCherryPicker(false); }

  void EnableCherryPicker(bool value);
  void ActiavteCherryPicker(std::int32_t noOfFreeSpin, Core::Action<> onCompelete);
  // A second pick does nothing.
  void OnTshirtSelect(std::int32_t tshirtNo);
  void OnCherryPickingDone();

  Core::Ref<Engine::Node> CherryPickerObject;
  std::vector<Core::Ref<NTTshirtController>> _MTshirtControllerList;
  std::vector<std::string> triggerList;
  std::string TriggerNoWin = "TriggerNoWin";
  float animationDelay = 0.5f;
  std::int32_t noofFreeSpinRecieved = 0;
  bool touchEventAlreadyTaken = false;

 private:
  Core::Action<> _onComplete;
  Core::Scope later{this};
};

// Completes once the pick is over.
class FSCherryPickerTask final : public Sequences::AbstractTask {
 public:
  FSCherryPickerTask(IFSCherryPickerPresenter& presenter, ISpinDataProvider& spinData)
      : presenter(presenter), spinData(spinData) {}
  void Execute() override;

 private:
  IFSCherryPickerPresenter& presenter;
  ISpinDataProvider& spinData;
};

}  // namespace Qor::Slots::NettleCoin
