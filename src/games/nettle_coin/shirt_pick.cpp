/*
 * Runs the free-spin pick from the task that starts it to the callback that ends it. The task
 * reads the awarded count and passes it, with its own completion, through the presenter to the
 * view. On a touch the view hands the completion on to the shirts, and the picked one runs it two
 * seconds after its turn animation ends. The count is known before the touch, which settles only
 * the shirt that shows it.
 */
#include "games/nettle_coin/shirt_pick.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"

namespace Qor::Slots::NettleCoin {

void FSCherryPickerPresenter::Start(std::int32_t noOfFreeSpin, Core::Action<> onCompelete) {
  // The view must have registered itself through its Init by now, because it is the view that
  // keeps the callback and passes it on.
  if (View) View->ActiavteCherryPicker(noOfFreeSpin, std::move(onCompelete));
}

void NTTshirtController::Describe(Core::TypeTable<NTTshirtController>& type) {
  using Self = NTTshirtController;
  type.Base<Component>()
      .Method("FlipAnimationStartEvent", &Self::FlipAnimationStartEvent)
      .Method("FlipAnimationCompleteEvent", &Self::FlipAnimationCompleteEvent)
      .Field("EnableText", &Self::EnableText)
      .Field("disableText", &Self::disableText)
      .Field("buttonAnimator", &Self::buttonAnimator)
      .Field("DisableTextObject", &Self::DisableTextObject)
      .Field("EnaleTextObject", &Self::EnaleTextObject)
      .Field("CherryPickerObject", &Self::CherryPickerObject);
}

void NTTshirtController::SetEnableText(const std::string& value) {
  if (EnableText) EnableText->text = value;
}

void NTTshirtController::SetDisabelText(const std::string& value) {
  if (disableText) disableText->text = value;
}

// Only stores the callback, before the trigger starts the animation whose end will need it.
void NTTshirtController::SetTriggerForButton(const std::string& trigger, Core::Action<> onCompelete) {
  _onComplete = std::move(onCompelete);
  if (buttonAnimator) buttonAnimator->SetTrigger(trigger);
}

void NTTshirtController::EnableCherryPicker(bool value) {
  if (CherryPickerObject) CherryPickerObject->SetActive(value);
}

// The picked shirt ends the whole pick after two seconds. The others drop their copy of the
// callback at once, so that only one shirt can finish the pick, and go back to rest after the same
// time. The mark is then cleared for the next pick.
void NTTshirtController::FlipAnimationCompleteEvent() {
  if (isSelected) {
    Core::After(2, {&later, [this] { TurnOfCherryPicker(); }});
  } else {
    _onComplete = nullptr;
    Core::After(2, {&later, [this] { ResetTshirt(); }});
  }
  isSelected = false;
}

void NTTshirtController::ResetTshirt() {
  if (buttonAnimator) buttonAnimator->SetTrigger("TriggerStop");
}

void NTTshirtController::TurnOfCherryPicker() {
  // Moved out of the field before it runs, so that the shirt keeps no copy to run again.
  const Core::Action<> done = std::exchange(_onComplete, nullptr);
  done();
  EnableCherryPicker(false);
}

void FSCherryPickerView::Describe(Core::TypeTable<FSCherryPickerView>& type) {
  using Self = FSCherryPickerView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("OnTshirtSelect", &Self::OnTshirtSelect)
      .Method("OnCherryPickingDone", &Self::OnCherryPickingDone)
      .Field("CherryPickerObject", &Self::CherryPickerObject)
      .Field("_MTshirtControllerList", &Self::_MTshirtControllerList)
      .Field("triggerList", &Self::triggerList)
      .Field("TriggerNoWin", &Self::TriggerNoWin)
      .Field("animationDelay", &Self::animationDelay);
}

void FSCherryPickerView::Init(FSCherryPickerPresenter& presenter) {
  presenter.View = Core::Ref<FSCherryPickerView>(this);
}

void FSCherryPickerView::EnableCherryPicker(bool value) {
  if (!CherryPickerObject) return;
  // Cleared on showing and on hiding alike, so each pick starts open to one touch.
  touchEventAlreadyTaken = false;
  CherryPickerObject->SetActive(value);
}

void FSCherryPickerView::ActiavteCherryPicker(std::int32_t noOfFreeSpin, Core::Action<> onCompelete) {
  EnableCherryPicker(true);
  _onComplete = std::move(onCompelete);
  noofFreeSpinRecieved = noOfFreeSpin;
}

void FSCherryPickerView::OnTshirtSelect(std::int32_t tshirtNo) {
  if (touchEventAlreadyTaken) return;
  touchEventAlreadyTaken = true;
  std::vector<std::int32_t> others(std::begin(kFreeSpinCounts), std::end(kFreeSpinCounts));
  // Leaves the counts for the shirts not picked: an award of 10 leaves 8 and 12. An award outside
  // the list removes nothing, and the shirts then take the counts from the front.
  if (const auto awarded = std::ranges::find(others, noofFreeSpinRecieved); awarded != others.end())
    others.erase(awarded);
  std::size_t next = 0;
  for (std::int32_t index = 0; index < Core::Count(_MTshirtControllerList); ++index) {
    const Core::Ref<NTTshirtController>& shirt = _MTshirtControllerList[static_cast<std::size_t>(index)];
    if (!shirt) continue;
    if (index == tshirtNo) {
      shirt->SetEnableText(std::to_string(noofFreeSpinRecieved));
      shirt->isSelected = true;
      // Each position can have its own winning trigger; one beyond the list uses the common name.
      shirt->SetTriggerForButton(Core::HasIndex(triggerList, index)
                                     ? triggerList[static_cast<std::size_t>(index)]
                                     : std::string("TriggerWin"),
                                 _onComplete);
      continue;
    }
    // The index moves on only for shirts not picked. With an award of 10 on shirt 1, shirt 0 gets
    // 8 and shirt 2 gets 12; a shirt beyond the remaining counts gets an empty text.
    const std::string count = next < others.size() ? std::to_string(others[next++]) : std::string();
    // The delay lets the picked shirt turn first. The shirt is tested again inside, as it may be
    // gone by the time the timer runs.
    Core::After(animationDelay, {&later, [this, shirt, count] {
                                   if (!shirt) return;
                                   shirt->SetDisabelText(count);
                                   shirt->SetTriggerForButton(TriggerNoWin, _onComplete);
                                 }});
  }
}

void FSCherryPickerView::OnCherryPickingDone() {
  const Core::Action<> done = std::exchange(_onComplete, nullptr);
  done();
  EnableCherryPicker(false);
}

void FSCherryPickerTask::Execute() {
  const SpinResultPtr result = spinData.CurrentSpinResult();
  // The value is read as text and then parsed, and a missing result counts as 0 spins.
  const std::int32_t spins = result ? Core::ParseInt32(result->GameSpecificValues["freespins"].ToText()) : 0;
  presenter.Start(spins, {this, [this] { Complete(); }});
}

}  // namespace Qor::Slots::NettleCoin
