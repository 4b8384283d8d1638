// The app draws every marketing message itself: a configurator lays a message's format out on a fixed set of
// image slots, any of which may act as a button, in the campaign pop-up and in the lobby's carousel.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/deep_links/link_source.h"
#include "core/signal_bus.h"
#include "core/type_registry.h"
#include "engine/device/marketing_messages.h"
#include "engine/render/image.h"
#include "engine/scene/authored_event.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "plinth/screens/popup_view.h"

namespace Qor::Modules::Messaging {

// The pictures of the messages on one surface, loaded once each.
class SwrvePopupResourceContainer final : public Core::Object {
 public:
  explicit SwrvePopupResourceContainer(Engine::MarketingMessages& sdk) : sdk(sdk) {}

  // Empty when the picture could not be had; that is remembered too.
  Core::Own<Engine::Sprite> LoadTexture(const std::string& cachedFileName);
  void FreeResources() { textures.clear(); }
  std::size_t Count() const { return textures.size(); }

 private:
  Engine::MarketingMessages& sdk;
  std::map<std::string, Core::Own<Engine::Sprite>> textures;
};

namespace Swrve {

class SwrveMessagingService;

CORE_ENUM(PopupScalingMode, DefaultSwrveImplementation, FitScreen);

// One image slot of a surface, which can also act as a button.
class SwrveCampaignPopupButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SwrveCampaignPopupButton>& type);

  void ConfigureAsButton(const Engine::MarketingButton& button, SwrvePopupResourceContainer& container,
                         Services::DeepLinks::DeepLinkSource source, Core::Action<> onDeepLinkCompleted);
  void ConfigureAsImage(const std::string& file, Engine::Vec2 position,
                        SwrvePopupResourceContainer& container);
  void ConfigureAsImage(const Engine::MarketingImage& image, SwrvePopupResourceContainer& container) {
    ConfigureAsImage(image.file, Engine::Vec2(image.x, image.y), container);
  }
  void SetImage(const std::string& file, Engine::Vec2 position);
  void Reset();
  bool IsButton() const { return buttonComponent && buttonComponent->Enabled(); }
  Engine::Vec2 Size() const;
  void ButtonClicked();
  const std::optional<Engine::MarketingButton>& Button() const { return button; }

  Core::Ref<Engine::Image> image;
  Core::Ref<Engine::Button> buttonComponent;
  Engine::AuthoredEvent<> OnClick;

 private:
  void Init(Core::SignalBus& bus, SwrveMessagingService& service);
  void OnCreate() override { GetNode().SetActive(false); }
  void OnDestroy() override { Reset(); }

  std::optional<Engine::MarketingButton> button;
  Core::Ref<SwrvePopupResourceContainer> resourceContainer;
  Services::DeepLinks::DeepLinkSource deepLinkSource = Services::DeepLinks::DeepLinkSource::PromoPopup;
  Core::Action<> onDeepLinkCompletedCallback;
  Core::Ref<Core::SignalBus> bus;
  Core::Ref<Engine::MarketingMessages> sdk;
  Core::Ref<SwrveMessagingService> service;
};

class SwrvePopupScaler final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SwrvePopupScaler>& type);

  void Scale(Engine::Vec2 targetSize);

  std::int32_t baseWidth = 1280;
  std::int32_t baseHeight = 720;
  float scaleMultiplier = 1;
};

// Lays a format out: the background first, then the other images and the buttons in the content slots.
class SwrvePopupConfigurator {
 public:
  static constexpr char BackgroundName[] = "Background";

  static void Describe(Core::TypeTable<SwrvePopupConfigurator>& type);

  void SetMessage(const Engine::MarketingFormat& format, SwrvePopupResourceContainer& container,
                  Services::DeepLinks::DeepLinkSource source, Core::Action<> onCompleted);
  void Reset();
  void CleanButtons();
  void ButtonClicked() { ButtonClickedEvent.Raise(); }

  Core::Ref<SwrveCampaignPopupButton> background;
  std::vector<Core::Ref<SwrveCampaignPopupButton>> popupButtons;
  bool allowBackgroundAsButton = false;
  Core::Ref<SwrvePopupScaler> popupScaler;
  PopupScalingMode _scalingMode = PopupScalingMode::DefaultSwrveImplementation;
  Core::Event<> ButtonClickedEvent;

 private:
  // Slots past the last take nothing: a format with more images and buttons than slots loses the rest.
  SwrveCampaignPopupButton* NextSlot();

  std::optional<Engine::MarketingFormat> currentFormat;
  Services::DeepLinks::DeepLinkSource _deepLinkSource = Services::DeepLinks::DeepLinkSource::PromoPopup;
  std::size_t _lastImageIndex = 0;
  std::size_t _lastButtonIndex = 0;
};

// The pop-up in which a campaign's message is shown.
class SwrveCampaignPopupView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<SwrveCampaignPopupView>& type);

  void SetParams(const std::any& paramsObject) override;
  void CloseCampaignPopup();
  void ClosePopup() override;

  SwrvePopupConfigurator configurator;

 private:
  void Init(Engine::MarketingMessages& sdk, SwrveMessagingService& service);
  void OnStart() override;
  void OnDestroy() override;

  Core::Own<SwrvePopupResourceContainer> resources;
  Core::Ref<SwrveMessagingService> service;
  bool dismissed = false;
};

}  // namespace Swrve

void RegisterCampaignPopups(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::Messaging
