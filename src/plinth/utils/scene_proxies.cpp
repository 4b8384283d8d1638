/*
 * Implements the components that scenes configure through described fields: one opens a popup, one
 * adapts its node to the player's account, and one opens tapped links. Injection hands each its
 * services through Init, so the authored fields must be filled in before the account checks run
 * there. Opening a popup passes the feature gate, then the queue check, and then goes to the popup
 * service.
 */
#include "plinth/utils/scene_proxies.h"

#include <stdexcept>

#include "engine/device/device.h"
#include "engine/scene/node.h"

namespace Plinth::Utils {
namespace {

// Answers from the linked Facebook and Apple accounts alone. A guest has neither, so a player with
// only Apple is no guest, yet still counts as one without Facebook.
bool UserCheckHolds(UserCheckCause cause, const Authentication::IUser& user) {
  switch (cause) {
    case UserCheckCause::WhenTheUserHasFacebook:
      return user.HasFacebook();
    case UserCheckCause::WhenTheUserDoesNotHasFacebook:
      return !user.HasFacebook();
    case UserCheckCause::WhenTheUserIsGuest:
      return !user.HasFacebook() && !user.HasApple();
    case UserCheckCause::WhenTheUserIsNotGuest:
      return user.HasFacebook() || user.HasApple();
    case UserCheckCause::WhenTheUserHasApple:
      return user.HasApple();
    case UserCheckCause::WhenTheUserDoesNotHasApple:
      return !user.HasApple();
  }
  // Reached only by a value outside the enumeration, as every named cause returns above.
  throw std::out_of_range("Unknown cause " + Core::EnumName(cause));
}

}  // namespace

bool RequireFeature(const FeatureConfig::IFeatureConfigModel& featureConfig,
                    ScreenManagement::IPopupService& popupService, const std::string& isActiveKey,
                    const std::string& featureName) {
  bool isActive = false;
  // Both the lookup and the value must be true, so a key that can't be read as a bool counts as
  // switched off.
  if (featureConfig.TryGetConfigValueAsBool(isActiveKey, isActive) && isActive) return true;
  popupService.ShowMessageDialog(featureName, "Feature not available.");
  return false;
}

void OpenPopupParams::Describe(Core::TypeTable<OpenPopupParams>& type) {
  type.Field("FeatureName", &OpenPopupParams::FeatureName)
      .Field("IsActiveKey", &OpenPopupParams::IsActiveKey)
      .Field("PopupName", &OpenPopupParams::PopupName)
      .Field("Enqueue", &OpenPopupParams::Enqueue)
      .Field("HasOwnDarkOverlay", &OpenPopupParams::HasOwnDarkOverlay)
      .Field("ShowSpinner", &OpenPopupParams::ShowSpinner);
}

void OpenPopupProxy::Describe(Core::TypeTable<OpenPopupProxy>& type) {
  type.Base<Component>()
      .Inject(&OpenPopupProxy::Init)
      .Field("popup", &OpenPopupProxy::popup)
      .Field("analyticsOpenTrigger", &OpenPopupProxy::analyticsOpenTrigger)
      .Field("enqueueOnlyOnce", &OpenPopupProxy::enqueueOnlyOnce)
      .Method("OpenPopup", &OpenPopupProxy::OpenPopup);
}

// Only keeps the services. OpenPopup dereferences them, so it must not be called before injection.
void OpenPopupProxy::Init(ScreenManagement::IPopupService& popups,
                          FeatureConfig::IFeatureConfigModel& features) {
  popupService = popups;
  featureConfig = features;
}

void OpenPopupProxy::OpenPopup() {
  const bool isGated = !popup.IsActiveKey.empty();
  // The gate comes before the queue check, so a switched-off feature shows its dialog on every
  // press, even while its popup is queued.
  if (isGated && !RequireFeature(*featureConfig, *popupService, popup.IsActiveKey, popup.FeatureName)) return;
  // Without enqueueOnlyOnce, a second press asks for the same popup again.
  if (enqueueOnlyOnce && popupService->IsEnqueued(popup.PopupName)) return;
  popupService->ShowModalScreen(popup.PopupName, {.enqueue = popup.Enqueue,
                                                  .paramsObject = analyticsOpenTrigger,
                                                  .hasOwnDarkOverlay = popup.HasOwnDarkOverlay,
                                                  .showSpinner = popup.ShowSpinner});
}

void UserCheckerProxy::Check::Describe(Core::TypeTable<Check>& type) {
  type.Field("Cause", &Check::Cause).Field("Effect", &Check::Effect);
}

void UserCheckerProxy::Describe(Core::TypeTable<UserCheckerProxy>& type) {
  type.Base<Component>().Inject(&UserCheckerProxy::Init).Field("checks", &UserCheckerProxy::checks);
}

void UserCheckerProxy::Init(Authentication::IUserModel& userModel) {
  for (const Check& check : checks) {
    // Ends the whole list, not just this check. With HasFacebook to Disable followed by HasApple
    // to Enable, a player who has only Apple gets neither effect.
    if (!UserCheckHolds(check.Cause, userModel.User())) return;
    Apply(check.Effect);
  }
}

void UserCheckerProxy::Apply(UserCheckEffect effect) {
  switch (effect) {
    case UserCheckEffect::DestroySelf:
      // The loop in Init goes on after this, so checks listed after a DestroySelf are still
      // evaluated and applied.
      return GetNode().Destroy();
    case UserCheckEffect::Disable:
      return GetNode().SetActive(false);
    case UserCheckEffect::Enable:
      return GetNode().SetActive(true);
  }
  throw std::out_of_range("Unknown effect " + Core::EnumName(effect));
}

void RichTextLink::Describe(Core::TypeTable<RichTextLink>& type) {
  type.Base<Component>().Field("pRichText", &RichTextLink::pRichText);
}

void RichTextLink::OnStart() {
  // Stays empty when the node has no label, and taps are then ignored.
  if (!pRichText) pRichText = GetNode().Get<Engine::Label>();
}

void RichTextLink::OnTap(const Engine::Pointer& pointer) {
  if (!pRichText) return;
  // The tap is converted to the label's own node, which may differ from this one when pRichText
  // was authored. A tap beside any link does nothing.
  if (const auto link = pRichText->LinkAt(pointer.In(pRichText->GetNode()))) {
    Engine::Device::Current().OpenUrl(link->id);
  }
}

}  // namespace Plinth::Utils
