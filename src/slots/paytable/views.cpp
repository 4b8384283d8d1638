/*
 * Shows the paytable's pages and turns taps and swipes into calls on the executor. A tap does not
 * touch the pages itself: the presenter raises an event, and PaytableView, subscribed in Init,
 * shows, turns or closes in answer. Show fills in the pays before it makes the node active, and
 * does so again only if that failed or had nothing to work on. Page changes end in ShowPage, which
 * keeps the current index, the arrows and the progress text in step.
 */
#include "slots/paytable/views.h"

#include <algorithm>
#include <stdexcept>

#include "core/format.h"
#include "core/routine.h"

namespace Qor::Slots::GameFeatures::Paytable {

using Keypad::UserInteractionSFX;

void DynamicPaytableText::Describe(Core::TypeTable<DynamicPaytableText>& type) {
  type.Field("id", &DynamicPaytableText::id).Field("textField", &DynamicPaytableText::textField);
}

void PaytableViewPayTexts::Describe(Core::TypeTable<PaytableViewPayTexts>& type) {
  type.Field("amount", &PaytableViewPayTexts::amount).Field("pay", &PaytableViewPayTexts::pay);
}

void PaytableViewSymbol::Describe(Core::TypeTable<PaytableViewSymbol>& type) {
  type.Field("Id", &PaytableViewSymbol::Id).Field("texts", &PaytableViewSymbol::texts);
}

void PaytableView::Describe(Core::TypeTable<PaytableView>& type) {
  using Self = PaytableView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("pages", &Self::pages)
      .Field("arrowLeft", &Self::arrowLeft)
      .Field("arrowRight", &Self::arrowRight)
      .Field("cyclePages", &Self::cyclePages)
      .Field("playOpenPlayTableSFX", &Self::playOpenPlayTableSFX)
      .Field("progressText", &Self::progressText)
      .Field("dynamicPaytableTexts", &Self::dynamicPaytableTexts)
      .Field("paytableViewSymbols", &Self::paytableViewSymbols)
      .Field("keypadModeOnOpen", &Self::keypadModeOnOpen)
      .Field("keypadModeOnClose", &Self::keypadModeOnClose)
      .Field("animator", &Self::animator)
      .Field("animationTriggerOpen", &Self::animationTriggerOpen)
      .Field("animationTriggerClose", &Self::animationTriggerClose)
      .Method("ClosePaytable", &Self::ClosePaytable);
}

void PaytableView::Init(IPaytablePM& paytablePM, Audio::IAudioClipModel& clips, Audio::IAudioSources& sources,
                        IPaytableDynamicTextResolver* dynamicTextResolver,
                        Keypad::IGlobalKeypadExecutor* globalKeypadExecutor) {
  pm = paytablePM;
  keypad = globalKeypadExecutor;
  sounds = {clips, sources};
  pm->OnShowPaytableRequested.Add(this, [this] { Show(); });
  pm->OnClosePaytableRequested.Add(this, &PaytableView::CloseAnimated);
  pm->OnPageBackwardRequested.Add(this, [this] { Turn(-1, UserInteractionSFX::PaytableBackward); });
  pm->OnPageForwardRequested.Add(this, [this] { Turn(1, UserInteractionSFX::PaytableForward); });
  // The resolver is optional. Registering here rather than in Show lets its check at the first
  // opening see the texts.
  if (dynamicTextResolver == nullptr) return;
  for (const auto& [id, textField] : dynamicPaytableTexts)
    dynamicTextResolver->RegisterDynamicText(id, textField);
}

void PaytableView::Show() {
  // Populate comes first because it may throw: the node is then still inactive, so when the
  // presenter closes again CloseAnimated returns early and the keypad's mode stays as it was.
  if (!populated) Populate(pm->GetPaytableInfo());
  GetNode().SetActive(true);
  ShowPage(0);
  if (playOpenPlayTableSFX) StartRoutine(PlayOpeningSound());
  SetKeypadMode(keypadModeOnOpen);
  if (animator && !animationTriggerOpen.empty()) animator->SetTrigger(animationTriggerOpen);
}

Core::Routine PaytableView::PlayOpeningSound() {
  co_await Core::EndOfFrame();
  sounds.Play(UserInteractionSFX::PaytableOpenButtonTouched);
}

void PaytableView::Populate(const PaysBySymbol& info) {
  if (paytableViewSymbols.empty() && info.empty()) return;
  for (auto& [id, texts] : paytableViewSymbols) {
    if (!info.contains(id))
      throw std::out_of_range("The paytable info does not contain info for symbol: " + id);
    const std::vector<PaytableSymbolVO>& pays = info.at(id);
    for (auto& [amount, text] : texts) {
      // Pays are matched by amount, not by position: with info of 3 for 50 and 4 for 200, a text
      // with amount 4 shows 200. A missing amount throws with earlier texts already written, and
      // as populated is still false the next opening starts over.
      const auto pay = std::ranges::find(pays, amount, &PaytableSymbolVO::Amount);
      if (pay == pays.end()) {
        throw std::out_of_range(Core::Format(
            "The paytable info does not contain info in symbol: {0} for the amount: {1}", id, amount));
      }
      text.SetText(Core::ToText(pay->Pay));
    }
  }
  populated = true;
}

void PaytableView::CloseAnimated() {
  // A paytable that never opened has nothing to close, and must leave the keypad's mode alone.
  if (!GetNode().ActiveSelf()) return;
  // Without an animator or a closing trigger no animation would call ClosePaytable later, so it
  // runs now.
  if (!animator || animationTriggerClose.empty()) return ClosePaytable();
  animator->SetTrigger(animationTriggerClose);
}

void PaytableView::ClosePaytable() {
  GetNode().SetActive(false);
  SetKeypadMode(keypadModeOnClose);
}

bool PaytableView::CanTurn(int step) const {
  const int page = currentPageIndex + step;
  // With three pages and index 2, a step of 1 gives page 3, which passes only when cyclePages is
  // set.
  return !pages.empty() && (cyclePages || (page >= 0 && page < std::ssize(pages)));
}

void PaytableView::Turn(int step, UserInteractionSFX sound) {
  if (!CanTurn(step)) return;
  const int count = static_cast<int>(pages.size());
  // Adding count keeps the left side of % from going negative, which would give a negative index:
  // from page 0 of 4, a step of -1 gives (0 - 1 + 4) % 4 = 3.
  ShowPage((currentPageIndex + step + count) % count);
  sounds.Play(sound);
}

void PaytableView::ShowPage(int index) {
  // Set before the arrows are worked out, because CanTurn reads it.
  currentPageIndex = index;
  for (const auto& page : pages) page->SetActive(std::ranges::find(pages, page) - pages.begin() == index);
  Keypad::SetActiveIfPresent(arrowLeft, CanTurn(-1));
  Keypad::SetActiveIfPresent(arrowRight, CanTurn(1));
  progressText.SetText(Core::Format("{0} / {1}", index + 1, pages.size()));
}

void PaytableView::SetKeypadMode(const std::string& mode) {
  // An empty mode name or a missing keypad leaves the mode as it is.
  if (keypad && !mode.empty()) keypad->SetMode(mode);
}

void PaytableButtonView::Describe(Core::TypeTable<PaytableButtonView>& type) {
  using Self = PaytableButtonView;
  type.Base<Engine::Component>().Inject(&Self::Init).Method("OnTouch", &Self::OnTouch);
}

void PaytableOpenButtonView::Describe(Core::TypeTable<PaytableOpenButtonView>& type) {
  using Self = PaytableOpenButtonView;
  // This Init hides the base's instead of replacing it; the base's is what sets executor, so Base
  // must stay in the chain.
  type.Base<PaytableButtonView>().Inject(&Self::Init);
}

void PaytableOpenButtonView::Init(IPaytableOpenButtonPM& pm) {
  pm.EnabledUpdated.Add(
      this, [this](bool enabled) { GetNode().Require<Keypad::ButtonSwitch>().SetDisabledState(!enabled); });
}

void PaytableCloseButtonView::Describe(Core::TypeTable<PaytableCloseButtonView>& type) {
  using Self = PaytableCloseButtonView;
  type.Base<PaytableButtonView>().Inject(&Self::Init);
}

void PaytableCloseButtonView::OnTouch() {
  executor->ClosePaytable();
  // PaytableView plays no sound for a closing, so it comes from the button.
  sounds.Play(UserInteractionSFX::PaytableClosedButtonTouched);
}

void PaytableSwipeCanvas::Describe(Core::TypeTable<PaytableSwipeCanvas>& type) {
  using Self = PaytableSwipeCanvas;
  type.Base<Engine::Component>().Inject(&Self::Init);
}

void PaytableSwipeCanvas::Init(IPaytableExecutor& executor, IPaytablePM& pm) {
  recognizer = Core::Make<Engine::SwipeRecognizer>();
  // The handler holds the executor by reference, so the executor must outlive the recognizer. A
  // swipe to the left goes forward.
  recognizer->Recognized.Add(this, [&executor](const Engine::SwipeDirections& swipe) {
    if (swipe.left) executor.PageForward();
    if (swipe.right) executor.PageBackward();
  });
  pm.OnShowPaytableRequested.Add(this, [this] { recognizer->Start(); });
  pm.OnClosePaytableRequested.Add(this, [this] { recognizer->Stop(); });
}

}  // namespace Qor::Slots::GameFeatures::Paytable

namespace Qor::Slots::Keypad {

void PaytableButton::Describe(Core::TypeTable<PaytableButton>& type) {
  using Self = PaytableButton;
  type.Base<BaseButtonElement>().Inject(&Self::Init).Method("OpenPaytable", &Self::OpenPaytable);
}

}  // namespace Qor::Slots::Keypad
