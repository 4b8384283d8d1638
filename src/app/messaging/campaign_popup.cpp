/*
 * Lays a marketing message out on ready-made image slots and carries out the presses on it. In the
 * pop-up, the view's SetParams hands a format to the configurator, which fills the background and
 * content slots from one shared texture container and then scales the result. A press first runs
 * the slot's own action and then raises its OnClick, which passes through the configurator's
 * ButtonClickedEvent to the view and closes the pop-up. The view's closing paths share the
 * dismissed flag, so that they end the message once between them. A configurator needs a Reset
 * before it takes another format.
 */
#include "app/messaging/campaign_popup.h"

#include "app/analytics/marketing_signals.h"
#include "app/messaging/sdk_listeners.h"
#include "app/messaging/swrve_messaging_service.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Messaging {

using Plinth::Logger::QorLog;
using Services::DeepLinks::DeepLinkSource;

Core::Own<Engine::Sprite> SwrvePopupResourceContainer::LoadTexture(const std::string& cachedFileName) {
  // Tests for the entry and not for the sprite, because a failed load is stored as null; testing
  // the sprite would ask the SDK again at each request.
  const auto known = textures.find(cachedFileName);
  if (known != textures.end()) return known->second;
  return textures[cachedFileName] = sdk.LoadAsset(cachedFileName);
}

namespace Swrve {

void SwrveCampaignPopupButton::Describe(Core::TypeTable<SwrveCampaignPopupButton>& type) {
  type.Base<Engine::Component>()
      .Inject(&SwrveCampaignPopupButton::Init)
      .Field("image", &SwrveCampaignPopupButton::image)
      .Field("buttonComponent", &SwrveCampaignPopupButton::buttonComponent)
      .Field("OnClick", &SwrveCampaignPopupButton::OnClick)
      .Method("ButtonClicked", &SwrveCampaignPopupButton::ButtonClicked);
}

void SwrveCampaignPopupButton::Init(Core::SignalBus& signals, SwrveMessagingService& messaging) {
  bus = &signals;
  service = &messaging;
  sdk = &messaging.Sdk();
}

void SwrveCampaignPopupButton::ConfigureAsButton(const Engine::MarketingButton& shown,
                                                 SwrvePopupResourceContainer& container,
                                                 DeepLinkSource source, Core::Action<> onDeepLinkCompleted) {
  button = shown;
  resourceContainer = &container;
  deepLinkSource = source;
  onDeepLinkCompletedCallback = std::move(onDeepLinkCompleted);
  // IsButton reads this switch, and Reset and CleanButtons go by IsButton when they decide whether
  // there are listeners to remove.
  if (buttonComponent) buttonComponent->SetEnabled(true);
  SetImage(shown.image, Engine::Vec2(shown.x, shown.y));
  if (buttonComponent) buttonComponent->onClick.Add(this, &SwrveCampaignPopupButton::ButtonClicked);
}

void SwrveCampaignPopupButton::ConfigureAsImage(const std::string& file, Engine::Vec2 position,
                                                SwrvePopupResourceContainer& container) {
  if (buttonComponent) buttonComponent->SetEnabled(false);
  resourceContainer = &container;
  SetImage(file, position);
}

void SwrveCampaignPopupButton::SetImage(const std::string& file, Engine::Vec2 position) {
  GetNode().SetActive(true);
  // The format counts y downwards, the pop-up upwards.
  GetNode().SetAnchoredPosition({position.x, -position.y});
  const Core::Own<Engine::Sprite> texture =
      resourceContainer ? resourceContainer->LoadTexture(file) : nullptr;
  if (!texture || !image) return;
  image->sprite = texture;
  image->GetNode().SetSize(texture->Size());
}

Engine::Vec2 SwrveCampaignPopupButton::Size() const {
  return image && image->sprite ? image->sprite->Size() : Engine::Vec2();
}

void SwrveCampaignPopupButton::Reset() {
  GetNode().SetActive(false);
  if (IsButton()) buttonComponent->onClick.RemoveAll(this);
  if (image) image->sprite = nullptr;
  button.reset();
}

void SwrveCampaignPopupButton::ButtonClicked() {
  if (!button) return;
  // Copied because what runs below may reset this slot and empty button, while the later steps
  // still need its values.
  const Engine::MarketingButton pressed = *button;
  QorLog::LeaveBreadcrumbTrail(
      "Swrve campaign button click. Button Name: {0}. CampaignId: {1}. Action Type:{2}", pressed.name,
      pressed.campaignId, Core::EnumName(pressed.action));
  if (sdk) sdk->ButtonWasPressedByUser(pressed);
  // A dismissal is not reported as a click. Of the sources, Jumbotron and PromoPopup each have
  // their own signal, and any other fires none.
  if (pressed.action != Engine::MarketingButtonAction::Dismiss && bus) {
    if (deepLinkSource == DeepLinkSource::Jumbotron) {
      bus->Fire(Analytics::JumbotronButtonClickedSignal{{std::to_string(pressed.campaignId)}, pressed.name});
    } else if (deepLinkSource == DeepLinkSource::PromoPopup) {
      bus->Fire(Analytics::SwrvePopupUserClickSignal{{pressed.campaignId}, pressed.name});
    }
  }
  switch (pressed.action) {
    case Engine::MarketingButtonAction::Install:
      if (service && service->InstallListener() && sdk)
        service->InstallListener()->OnAction(sdk->AppStoreUrlFor(pressed.appId));
      break;
    case Engine::MarketingButtonAction::Dismiss:
      if (sdk && sdk->IsMessageDisplaying() && service && service->TriggeredMessageListener())
        service->TriggeredMessageListener()->DismissCurrentMessage();
      break;
    case Engine::MarketingButtonAction::Custom:
      // A listener is handed the completion callback along with the action; without one the
      // callback runs here, so that the caller still hears of the end.
      if (service && service->ButtonListener()) {
        // The second argument points at a local copy, so it is good only until ButtonClicked
        // returns.
        service->ButtonListener()->OnAction(pressed.actionText, &pressed, deepLinkSource,
                                            onDeepLinkCompletedCallback);
      } else if (onDeepLinkCompletedCallback) {
        onDeepLinkCompletedCallback();
      }
      break;
    default:
      break;
  }
  // Custom is absent because its branch has already passed on or run the callback; adding it here
  // could complete one press twice.
  if (pressed.action == Engine::MarketingButtonAction::Install ||
      pressed.action == Engine::MarketingButtonAction::Dismiss) {
    if (onDeepLinkCompletedCallback) onDeepLinkCompletedCallback();
  }
  // Raised after the action, since in the pop-up it leads to CloseCampaignPopup. The SDK's queue
  // is sent last, so that it takes in events queued during the steps before.
  OnClick.Raise();
  if (sdk) sdk->SendQueuedEvents();
}

void SwrvePopupScaler::Describe(Core::TypeTable<SwrvePopupScaler>& type) {
  type.Base<Engine::Component>()
      .Field("baseWidth", &SwrvePopupScaler::baseWidth)
      .Field("baseHeight", &SwrvePopupScaler::baseHeight)
      .Field("scaleMultiplier", &SwrvePopupScaler::scaleMultiplier);
}

void SwrvePopupScaler::Scale(Engine::Vec2 targetSize) {
  // Keeps both divisors below above zero; a refused call leaves the node at the scale it had.
  if (targetSize.x <= 0 || targetSize.y <= 0 || baseHeight <= 0) return;
  const Engine::Vec2 screen = Engine::Scene::Current().ViewSize();
  const double baseAspect = static_cast<double>(baseWidth) / baseHeight;
  const double screenAspect = screen.y > 0 ? static_cast<double>(screen.x) / screen.y : baseAspect;
  // A screen wider in shape than the base is matched by height, any other by width. With a base of
  // 1280 by 720 and a target of 640 by 480, a 2000 by 1000 screen (aspect 2 against 1.78) gives
  // 720 / 480 = 1.5, and a 1024 by 768 screen (1.33) gives 1280 / 640 = 2.
  const double factor = baseAspect < screenAspect ? baseHeight / targetSize.y : baseWidth / targetSize.x;
  GetNode().SetLocalScale(static_cast<float>(factor * scaleMultiplier));
}

void SwrvePopupConfigurator::Describe(Core::TypeTable<SwrvePopupConfigurator>& type) {
  type.Field("background", &SwrvePopupConfigurator::background)
      .Field("popupButtons", &SwrvePopupConfigurator::popupButtons)
      .Field("allowBackgroundAsButton", &SwrvePopupConfigurator::allowBackgroundAsButton)
      .Field("popupScaler", &SwrvePopupConfigurator::popupScaler)
      .Field("_scalingMode", &SwrvePopupConfigurator::_scalingMode);
}

// Keeps its place between calls and steps over empty references, so images and buttons draw on one
// row of slots until Reset rewinds it.
SwrveCampaignPopupButton* SwrvePopupConfigurator::NextSlot() {
  while (_lastButtonIndex < popupButtons.size()) {
    SwrveCampaignPopupButton* slot = popupButtons[_lastButtonIndex++].Get();
    if (slot != nullptr) return slot;
  }
  return nullptr;
}

// Images take content slots before buttons do. With a background, four slots, three images and no
// button named Background, image 0 becomes the background, images 1 and 2 take slots 0 and 1, and
// the first two buttons take slots 2 and 3.
void SwrvePopupConfigurator::SetMessage(const Engine::MarketingFormat& format,
                                        SwrvePopupResourceContainer& container, DeepLinkSource source,
                                        Core::Action<> onCompleted) {
  currentFormat = format;
  _deepLinkSource = source;
  const auto backgroundButton = std::ranges::find_if(
      format.buttons, [](const Engine::MarketingButton& button) { return button.name == BackgroundName; });
  if (background) {
    if (backgroundButton != format.buttons.end()) {
      // A background with a Custom action is drawn as a plain image even where background buttons
      // are allowed, so pressing it does not start that action.
      if (!allowBackgroundAsButton || backgroundButton->action == Engine::MarketingButtonAction::Custom) {
        background->ConfigureAsImage(backgroundButton->image,
                                     Engine::Vec2(backgroundButton->x, backgroundButton->y), container);
      } else {
        background->ConfigureAsButton(*backgroundButton, container, source, onCompleted);
        if (source == DeepLinkSource::PromoPopup)
          background->OnClick.Add(&background->GetNode(), [this] { ButtonClicked(); });
      }
    } else if (!format.images.empty()) {
      background->ConfigureAsImage(format.images.front(), container);
      _lastImageIndex = 1;
    }
  }
  for (std::size_t index = _lastImageIndex; index < format.images.size(); ++index) {
    if (SwrveCampaignPopupButton* slot = NextSlot()) slot->ConfigureAsImage(format.images[index], container);
  }
  for (const Engine::MarketingButton& button : format.buttons) {
    // Skips every button of this name, also when there is no background to show it, so that none
    // of them uses up a content slot.
    if (button.name == BackgroundName) continue;
    SwrveCampaignPopupButton* slot = NextSlot();
    if (slot == nullptr) break;
    // Keyed by the slot's node, which is the key CleanButtons removes it by. The lambda holds this
    // configurator's address, so it must be removed before the configurator goes.
    slot->OnClick.Add(&slot->GetNode(), [this] { ButtonClicked(); });
    slot->ConfigureAsButton(button, container, source, onCompleted);
  }
  if (!popupScaler) return;
  // FitScreen measures the background picture actually loaded; otherwise the size stated in the
  // format counts, whatever was loaded.
  if (_scalingMode == PopupScalingMode::FitScreen && background) {
    popupScaler->Scale(background->Size());
  } else {
    popupScaler->Scale(Engine::Vec2(format.width, format.height));
  }
}

void SwrvePopupConfigurator::CleanButtons() {
  for (const Core::Ref<SwrveCampaignPopupButton>& slot : popupButtons) {
    if (slot && slot->IsButton()) slot->OnClick.RemoveAll(&slot->GetNode());
  }
  // Mirrors SetMessage, which listens to the background only for PromoPopup.
  if (background && background->IsButton() && _deepLinkSource == DeepLinkSource::PromoPopup)
    background->OnClick.RemoveAll(&background->GetNode());
}

void SwrvePopupConfigurator::Reset() {
  CleanButtons();
  for (const Core::Ref<SwrveCampaignPopupButton>& slot : popupButtons) {
    if (slot) slot->Reset();
  }
  _lastImageIndex = 0;
  _lastButtonIndex = 0;
  currentFormat.reset();
}

void SwrveCampaignPopupView::Describe(Core::TypeTable<SwrveCampaignPopupView>& type) {
  type.Base<Plinth::ScreenManagement::PopupScreenView>()
      .Inject(&SwrveCampaignPopupView::Init)
      .Field("configurator", &SwrveCampaignPopupView::configurator)
      .Method("CloseCampaignPopup", &SwrveCampaignPopupView::CloseCampaignPopup);
}

void SwrveCampaignPopupView::Init(Engine::MarketingMessages& sdk, SwrveMessagingService& messaging) {
  resources = Core::Make<SwrvePopupResourceContainer>(sdk);
  service = &messaging;
}

void SwrveCampaignPopupView::SetParams(const std::any& paramsObject) {
  configurator.ButtonClickedEvent.Add(this, &SwrveCampaignPopupView::CloseCampaignPopup);
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // parameter is logged and the view carries on without content.
  if (const auto* format = std::any_cast<Engine::MarketingFormat>(&paramsObject)) {
    configurator.SetMessage(*format, *resources, DeepLinkSource::PromoPopup, {});
  } else {
    QorLog::LogError("A campaign pop-up was opened without a message format");
  }
  // Begun even without a format, because OnDestroy ends the flow in either case.
  QorLog::BeginUserFlow(MessagingCrashAnalyticsFlow::IappPopup);
}

void SwrveCampaignPopupView::OnStart() {
  PopupScreenView::OnStart();
  // The pop-up's own close button and the back key close the message as its dismiss button would.
  if (CloseButton) {
    RemoveClickListeners(CloseButton);
    CloseButton->onClick.Add(this, &SwrveCampaignPopupView::CloseCampaignPopup);
  }
}

void SwrveCampaignPopupView::CloseCampaignPopup() {
  // The flag is set before the listener is called, so if dismissing leads back into a closing
  // method, the message is not dismissed again. It is set even when there is no listener to tell.
  if (!std::exchange(dismissed, true) && service && service->TriggeredMessageListener())
    service->TriggeredMessageListener()->DismissCurrentMessage();
  StartClosePopup();
}

void SwrveCampaignPopupView::ClosePopup() {
  // However the pop-up closes, its message is over.
  if (!std::exchange(dismissed, true) && service && service->TriggeredMessageListener())
    service->TriggeredMessageListener()->DismissCurrentMessage();
  PopupScreenView::ClosePopup();
}

void SwrveCampaignPopupView::OnDestroy() {
  PopupScreenView::OnDestroy();
  // Covers a view destroyed without having been closed. During shutdown the first test ends the
  // chain, so the listener is not called.
  if (!Core::Runtime::Current().IsShuttingDown() && !std::exchange(dismissed, true) && service &&
      service->TriggeredMessageListener())
    service->TriggeredMessageListener()->DismissCurrentMessage();
  configurator.CleanButtons();
  configurator.ButtonClickedEvent.RemoveAll(this);
  QorLog::EndUserFlow(MessagingCrashAnalyticsFlow::IappPopup);
  if (resources) resources->FreeResources();
}

}  // namespace Swrve

// The configurator has no entry here: it is not a component, but a plain member that the view
// holds by value.
void RegisterCampaignPopups(Core::TypeRegistry& registry) {
  registry.Add<Swrve::SwrveCampaignPopupButton, Swrve::SwrvePopupScaler, Swrve::SwrveCampaignPopupView>();
}

}  // namespace Qor::Modules::Messaging
