/*
 * Slides the parts of the top bar in and out and settles which of them belong to the current
 * screen. While enabled, TopBarView listens to the HUD controller and passes shows, hides and
 * screen changes on to its items. An item keeps two flags, active for belonging to the screen and
 * hidden for the bar being away, and its Show, Hide and SetActive animate only when a flag
 * changes. The sale badge stands apart and just feeds its countdown.
 */
#include "app/top_bar/top_bar.h"

#include <algorithm>

#include "engine/render/canvas.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::TopBar {

void TopBarItem::Describe(Core::TypeTable<TopBarItem>& type) {
  type.Base<Component>()
      .Inject(&TopBarItem::InitItem)
      .Field("animator", &TopBarItem::animator)
      .Field("hiddenState", &TopBarItem::hiddenState)
      .Field("idleState", &TopBarItem::idleState)
      .Field("showState", &TopBarItem::showState)
      .Field("hideState", &TopBarItem::hideState);
}

void TopBarItem::Show() {
  // An inactive item returns before hidden is updated, so that flag can go stale until SetActive
  // reads it afresh.
  if (!active || !hidden) return;
  hidden = false;
  AnimateShow(true);
}

void TopBarItem::Hide() {
  if (!active || hidden) return;
  hidden = true;
  AnimateHide(true);
}

void TopBarItem::SetActive(bool isActive) {
  hidden = !topBarController->IsVisible();
  // Both tests need the old value of active, so it is assigned last. With the bar visible, false
  // to true slides the item in, and a repeated true does nothing. With the bar away only the flag
  // changes, and the next Show slides the item in.
  if (!hidden && isActive && !active) AnimateShow(true);
  if (!hidden && !isActive && active) AnimateHide(true);
  active = isActive;
}

void TopBarItem::AnimateShow(bool needAnimate, Core::Action<> completed) {
  SetTakesHits(true);
  // Without animation the item jumps straight to its resting state and skips the slide.
  animator->Play(needAnimate ? showState : idleState);
  OnAnimateShow();
  StartRoutine(AwaitRest(needAnimate, std::move(completed)));
}

void TopBarItem::AnimateHide(bool needAnimate, Core::Action<> completed) {
  SetTakesHits(false);
  animator->Play(needAnimate ? hideState : hiddenState);
  OnAnimateHide();
  StartRoutine(AwaitRest(needAnimate, std::move(completed)));
}

// An item on its way out lets taps through at once: the bar leaves over screens, such as the login, that
// its buttons must not open panels on.
void TopBarItem::SetTakesHits(bool takesHits) {
  GetNode().GetOrAdd<Engine::Group>().blocksHits = takesHits;
}

void TopBarItem::Reset() {
  // AnimateShow and AnimateHide leave hidden alone, so it still tells where the item belongs after
  // they have moved it.
  if (hidden) return AnimateHide(false);
  AnimateShow(false);
}

Core::Routine TopBarItem::AwaitRest(bool needAnimate, Core::Action<> completed) {
  // Waits out the frame in which Play was called, when the animator could still report the old
  // resting state and end the wait too early. It also means completed does not run inside the
  // AnimateShow or AnimateHide call, even without animation.
  co_await Core::EndOfFrame();
  if (needAnimate) co_await Core::Until([this] { return IsAtRest(); });
  completed();
}

// Either end counts, so that a slide which is turned round midway still completes.
bool TopBarItem::IsAtRest() const {
  // If a show is turned into a hide midway, both waiting routines finish once the item rests in
  // hiddenState.
  const Engine::StateInfo state = animator->CurrentState();
  return !animator->IsInTransition() && (state.IsName(idleState) || state.IsName(hiddenState));
}

void ActiveItems::Describe(Core::TypeTable<ActiveItems>& type) {
  type.Field("screenName", &ActiveItems::screenName).Field("items", &ActiveItems::items);
}

void TopBarView::Describe(Core::TypeTable<TopBarView>& type) {
  type.Base<Component>()
      .Inject(&TopBarView::Init)
      .Field("dynamicItems", &TopBarView::dynamicItems)
      .Field("activeDynamicItems", &TopBarView::activeDynamicItems);
}

void TopBarView::Init(Hud::IHudController& controller, Hud::IHudModel& model) {
  hudController = controller;
  currentScreen = model.CurrentScreenId();
}

void TopBarView::OnEnable() {
  // The screen may have been named before the bar existed.
  if (!currentScreen.empty()) UpdateActiveObjects();
  // These listeners belong to whileEnabled, which OnDisable clears, so enabling the bar again does
  // not add them twice.
  hudController->ShowRequested.Add(&whileEnabled, [this] { Show(); });
  hudController->HideRequested.Add(&whileEnabled, [this] { Hide(); });
  hudController->ScreenChanged.Add(&whileEnabled,
                                   [this](const std::string& id, const std::string&) { SetScreen(id); });
}

void TopBarView::Show() {
  for (const auto& item : dynamicItems) item->Show();
}

void TopBarView::Hide() {
  for (const auto& item : dynamicItems) item->Hide();
}

void TopBarView::SetScreen(const std::string& id) {
  currentScreen = id;
  UpdateActiveObjects();
}

void TopBarView::UpdateActiveObjects() {
  const auto entry = std::ranges::find(activeDynamicItems, currentScreen, &ActiveItems::screenName);
  // A screen with no entry leaves the items as the previous screen set them.
  if (entry == activeDynamicItems.end()) {
    return Plinth::QorLog::LogError("Unable to find topbar objects for screen {0}", currentScreen);
  }
  // Goes through all of dynamicItems, so those absent from the entry are switched off. With items
  // A, B and C and an entry listing A and C, B gets false. An item listed only in the entry is not
  // reached.
  for (const auto& item : dynamicItems) item->SetActive(std::ranges::count(entry->items, item) > 0);
}

void BuyButtonSaleBadgeView::Describe(Core::TypeTable<BuyButtonSaleBadgeView>& type) {
  type.Base<Component>()
      .Inject(&BuyButtonSaleBadgeView::Init)
      .Field("animator", &BuyButtonSaleBadgeView::animator)
      .Field("hiddenBool", &BuyButtonSaleBadgeView::hiddenBool)
      .Field("promoTimer", &BuyButtonSaleBadgeView::promoTimer);
}

void BuyButtonSaleBadgeView::SetPromoView(const Plinth::Promotions::Promotion& promotion) {
  // All three times pass through DateToMs, so they share one unit and one origin; the present is
  // taken in UTC.
  promoTimer.UpdateValues(DateToMs(promotion.From), DateToMs(promotion.To), DateToMs(Core::UtcNow()));
}

}  // namespace Qor::Modules::TopBar
