// Small components with which authored screens act without code of their own.
#pragma once

#include <string>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "plinth/authentication/user.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/screens/popup_service.h"

namespace Plinth::Utils {

// Whether the feature's switch is on. When it is off or missing, a dialog tells the player so.
bool RequireFeature(const FeatureConfig::IFeatureConfigModel& featureConfig,
                    ScreenManagement::IPopupService& popupService, const std::string& isActiveKey,
                    const std::string& featureName);

struct OpenPopupParams {
  static void Describe(Core::TypeTable<OpenPopupParams>& type);

  // The title of the dialog that shows when the popup is switched off.
  std::string FeatureName;
  // Empty for a popup that is always on.
  std::string IsActiveKey;
  std::string PopupName;
  bool Enqueue = true;
  bool HasOwnDarkOverlay = false;
  bool ShowSpinner = false;
};

// Opens a popup from a control.
class OpenPopupProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<OpenPopupProxy>& type);
  void Init(ScreenManagement::IPopupService& popups, FeatureConfig::IFeatureConfigModel& features);

  void OpenPopup();

  OpenPopupParams popup;
  // The popup gets this text as its parameter object.
  std::string analyticsOpenTrigger;
  bool enqueueOnlyOnce = false;

 private:
  Core::Ref<ScreenManagement::IPopupService> popupService;
  Core::Ref<FeatureConfig::IFeatureConfigModel> featureConfig;
};

CORE_ENUM(UserCheckCause, WhenTheUserHasFacebook, WhenTheUserDoesNotHasFacebook, WhenTheUserIsGuest,
          WhenTheUserIsNotGuest, WhenTheUserHasApple, WhenTheUserDoesNotHasApple);
CORE_ENUM(UserCheckEffect, DestroySelf, Disable, Enable);

// Shows, hides or removes its node by the kind of account the player has, once, when it is injected.
class UserCheckerProxy final : public Engine::Component {
 public:
  struct Check {
    static void Describe(Core::TypeTable<Check>& type);

    UserCheckCause Cause{};
    UserCheckEffect Effect{};
  };

  static void Describe(Core::TypeTable<UserCheckerProxy>& type);
  void Init(Authentication::IUserModel& userModel);

  // Applied in order, up to the first whose cause does not hold.
  std::vector<Check> checks;

 private:
  void Apply(UserCheckEffect effect);
};

// Opens the address of a tapped `<link="address">text</link>`.
class RichTextLink final : public Engine::Component, public Engine::ITapHandler {
 public:
  static void Describe(Core::TypeTable<RichTextLink>& type);

  void OnTap(const Engine::Pointer& pointer) override;

  // The label of this node, when not set.
  Core::Ref<Engine::Label> pRichText;

 private:
  void OnStart() override;
};

}  // namespace Plinth::Utils
