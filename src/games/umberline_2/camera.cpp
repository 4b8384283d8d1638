/*
 * Switches the camera between three framings, the reels, the pay board and the jackpot, by firing
 * animator triggers, and hides or brings back the keypad around these moves. A click on the pay
 * table button toggles between the first two, while camStates remembers the current framing and
 * makes the click do nothing during a jackpot. Returning from the pay board schedules the keypad
 * by method name for a second later, and a new move away cancels that call. The paged paytable
 * checks its symbols and amounts for duplicates before the kit's own Populate runs.
 */
#include "games/umberline_2/camera.h"

#include <set>
#include <stdexcept>

#include "core/format.h"
#include "core/text.h"
#include "core/type_registry.h"

namespace Qor::Slots::Umberline {

void PayTableHandler::Describe(Core::TypeTable<PayTableHandler>& type) {
  using Self = PayTableHandler;
  // CallLater and CancelCalls pass EnableKeyPad as a string, so the name registered here and those
  // strings must change together.
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("payTableButton", &Self::payTableButton)
      .Field("payTableCloseButton", &Self::payTableCloseButton)
      .Field("paytableViewSymbols", &Self::paytableViewSymbols)
      .Field("animator", &Self::animator)
      .Field("defaultCamPos", &Self::defaultCamPos)
      .Field("payTableCamPos", &Self::payTableCamPos)
      .Field("jackpotCamPos", &Self::jackpotCamPos)
      .Field("showStr", &Self::showStr)
      .Field("keypadObject", &Self::keypadObject)
      .Field("toasterObject", &Self::toasterObject)
      .Field("payTableCloseObject", &Self::payTableCloseObject)
      .Method("OnClickPayTableButton", &Self::OnClickPayTableButton)
      .Method("OnClickCloseButton", &Self::OnClickCloseButton)
      .Method("EnableDefaultCamAnimation", &Self::EnableDefaultCamAnimation)
      .Method("EnableDefaultCamAnimationFromJackpot", &Self::EnableDefaultCamAnimationFromJackpot)
      .Method("ToggleKeypadToaster", &Self::ToggleKeypadToaster)
      .Method("EnableKeyPad", &Self::EnableKeyPad);
}

void PayTableHandler::Init(GameFeatures::Paytable::IPaytablePM& paytablePM,
                           Audio::IAnimationDrivenAudioPlayerController& audioPlayer) {
  pm = paytablePM;
  audio = audioPlayer;
}

void PayTableHandler::OnStart() {
  if (payTableButton) payTableButton->onClick.Add(this, &PayTableHandler::OnClickPayTableButton);
  if (payTableCloseButton) payTableCloseButton->onClick.Add(this, &PayTableHandler::OnClickCloseButton);
  if (toasterObject) toasterAnimator = toasterObject->Get<Engine::Animator>();
  // The search starts from the top node, so the view need not sit under the handler. If there is
  // no Paytable node, _paytableView stays empty and EnableKeyPad skips the page reset.
  if (Engine::Node* paytable = GetNode().TopNode().FindDescendant("Paytable"))
    _paytableView = paytable->Get<ULPaytableView>();
}

void PayTableHandler::FillPays() {
  paysFilled = true;
  const GameFeatures::Paytable::PaysBySymbol& info = pm->GetPaytableInfo();
  for (PaytableViewSymbol& symbol : paytableViewSymbols) {
    // A symbol without pays keeps the text it already has. For the others only the first entry
    // counts: pays of 500, 100 and 20 in that order show 500.
    if (!info.contains(symbol.Id) || info.at(symbol.Id).empty()) continue;
    symbol.textField.SetText(Core::ToText(info.at(symbol.Id).front().Pay));
  }
}

void PayTableHandler::OnClickPayTableButton() {
  // Pays are written on the first click rather than at start, and paysFilled keeps later clicks
  // from writing them again.
  if (!paysFilled) FillPays();
  switch (camStates) {
    case CameraStates::PayTable:
      camStates = CameraStates::Default;
      EnbaleAnimation(defaultCamPos);
      ToggleKeypadToasterPayTable(true);
      break;
    case CameraStates::Default:
      EnablePayTableCamAnimation();
      break;
    case CameraStates::Jackpot:
      break;
  }
}

void PayTableHandler::EnablePayTableCamAnimation() {
  audio->PlayOneShotClip(AudioID);
  // Without an assigned close object the close button's parent takes its place, and is kept for
  // later openings.
  if (!payTableCloseObject && payTableCloseButton && payTableCloseButton->GetNode().Parent() != nullptr)
    payTableCloseObject = *payTableCloseButton->GetNode().Parent();
  if (payTableCloseObject) payTableCloseObject->SetActive(true);
  // A keypad still due from an earlier return would come back over the pay board.
  CancelCalls("EnableKeyPad");
  camStates = CameraStates::PayTable;
  EnbaleAnimation(payTableCamPos);
  if (keypadObject) keypadObject->SetActive(false);
}

void PayTableHandler::EnableJackpotCamAnimation() {
  CancelCalls("EnableKeyPad");
  camStates = CameraStates::Jackpot;
  EnbaleAnimation(jackpotCamPos);
  if (keypadObject) keypadObject->SetActive(false);
}

void PayTableHandler::EnableDefaultCamAnimation() {
  camStates = CameraStates::Default;
  EnbaleAnimation(defaultCamPos);
  ToggleKeypadToasterPayTable(true);
}

void PayTableHandler::EnableDefaultCamAnimationFromJackpot() {
  // The keypad is not scheduled here, because JackpotAnimatorView brings it back itself half a
  // second after this call.
  camStates = CameraStates::Default;
  EnbaleAnimation(defaultCamPos);
}

void PayTableHandler::EnbaleAnimation(Engine::NameId hash) {
  if (!animator) return;
  const Engine::NameId framing[] = {defaultCamPos, payTableCamPos, jackpotCamPos};
  bool known = false;
  for (const Engine::NameId& one : framing) known = known || one.hash == hash.hash;
  // A trigger set earlier and not yet consumed could fire after the new one and pull the camera
  // away, so the other two framings are reset first. A name outside the three is set without
  // touching them.
  if (known) {
    for (const Engine::NameId& one : framing) {
      if (one.hash != hash.hash) animator->ResetTrigger(one);
    }
  }
  animator->SetTrigger(hash);
}

void PayTableHandler::ToggleKeypadToasterPayTable(bool enabled) {
  // The keypad returns whatever the flag says; enabled reaches only the toaster.
  CallLater("EnableKeyPad", 1);
  ToggleKeypadToaster(enabled);
}

void PayTableHandler::ToggleKeypadToaster(bool enabled) {
  if (toasterObject) toasterObject->SetActive(enabled);
  if (toasterAnimator && !showStr.empty()) toasterAnimator->SetBool(showStr, enabled);
}

void PayTableHandler::EnableKeyPad() {
  if (keypadObject) keypadObject->SetActive(true);
  if (_paytableView) _paytableView->ResetPaytBlePagePage();
}

void ULPaytableView::Populate(const GameFeatures::Paytable::PaysBySymbol& info) {
  std::set<std::string> ids;
  for (const GameFeatures::Paytable::PaytableViewSymbol& symbol : paytableViewSymbols) {
    if (!ids.insert(symbol.Id).second)
      throw std::invalid_argument("The paytable lists the symbol " + symbol.Id + " twice");
    // Amounts are collected afresh for each symbol, so two symbols may both list 3, but one symbol
    // listing 3 twice throws.
    std::set<std::int32_t> amounts;
    for (const GameFeatures::Paytable::PaytableViewPayTexts& text : symbol.texts) {
      if (!amounts.insert(text.amount).second) {
        throw std::invalid_argument(Core::Format("The paytable lists the amount {0} of the symbol {1} twice",
                                                 text.amount, symbol.Id));
      }
    }
  }
  for (const auto& [id, pays] : info) {
    std::set<std::int32_t> amounts;
    for (const GameFeatures::Paytable::PaytableSymbolVO& pay : pays) {
      if (!amounts.insert(pay.Amount).second) {
        throw std::invalid_argument(
            Core::Format("The paytable info has the amount {0} of the symbol {1} twice", pay.Amount, id));
      }
    }
  }
  // The base class gets the info only after both lists have passed, so a throw above comes before
  // it fills anything.
  PaytableView::Populate(info);
}

void RegisterCamera(Core::TypeRegistry& registry) {
  registry.AddAs<ULPaytableView>("ULPaytableView");
  registry.AddAs<PayTableHandler>("PayTableHandler");
}

}  // namespace Qor::Slots::Umberline
