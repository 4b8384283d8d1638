// The lobby's little theatre, where the player watches rewarded adverts for tokens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/ads/ads_services.h"
#include "app/legal/tracking.h"
#include "engine/render/label.h"
#include "engine/scene/context.h"
#include "engine/ui/widgets.h"
#include "host/vfx_service.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/feature_config/feature_proxies.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_model.h"
#include "plinth/views/presenter.h"

namespace Core {
// A forward declaration is enough, since Register takes the registry by reference.
class TypeRegistry;
}  // namespace Core

namespace Qor::Modules::WatchAndEarn {

// Shows the marquee and the dialogs, and lets one request run at a time. It owns its presenter and
// talks to it through OnAdRequested and IsRewardIdAvailable, both connected when the view
// registers itself in OnStart.
class WatchAndEarnView final : public Engine::Component {
 public:
  // Must equal the presenter's constant of the same name: the view ignores availability signals
  // for other placements, including the presenter's own if the two differ.
  static constexpr char _placementName[] = "Bonus_Theater_Weft";
  // Origins passed along with a request: the first for a tap on the view, the second for the
  // reward dialog's button for another advert.
  static constexpr char _triggerFromMain[] = "watchandearn-main";
  static constexpr char _triggerFromMore[] = "watchandearn-more";

  static void Describe(Core::TypeTable<WatchAndEarnView>& type);

  void UpdateVisibility(bool isEnabled);
  void OnClick();
  void End();
  // The advert was closed early, so the round ends with no dialog.
  void AdClosedButNoReward() { End(); }
  void ShowNoAdvert();
  void ShowReward(std::int64_t reward, bool isAdAvailable);
  void OnAvailabilityChanged(bool isAvailable);

  bool IsEnabled = false;
  // Carries the origin of the request.
  Core::Event<std::string> OnAdRequested;
  // Filled in by the presenter on registering. While it is empty, adverts count as unavailable.
  std::function<bool()> IsRewardIdAvailable;

 private:
  // Has to run before OnStart, which uses the bus and the presenter without checking them.
  void Init(Core::Own<UI::Presenter<WatchAndEarnView>> made,
            Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
            Plinth::ScreenManagement::IPopupService& popupService, Core::SignalBus& signalBus,
            FX::IVFXService& vfxService, Plinth::ScreenManagement::IScreenModel& screenModel,
            Plinth::Balance::IBalanceModel& balanceModel);
  void OnStart() override;
  void OnRetire() override;
  void OnRewardClosed(std::int64_t reward, bool watchMore);
  void AwardTheUser(std::int64_t tokens);

  // Defaults for the texts and the prefab name, each of which can be set through a field in
  // Describe.
  std::string _rewardPopupTitle = "Congratulations!";
  std::string _popupYesButtonText = "Watch More!";
  std::string _popupNoButtonText = "Done";
  std::string _noAdAvailableTitle = "No Ad Available Just Yet";
  std::string _noAdAvailableText = "Please check back soon";
  std::string _rewardPopupImagePrefab = "WatchAndEarn_RewardImage";
  // This reference and the next three are optional. Without the label, OnAvailabilityChanged
  // returns early and leaves the ropes as they are too.
  Core::Ref<Plinth::FeatureConfig::FeatureConfigProxy> _featureConfigProxy;
  Core::Ref<Engine::Label> _marquee_Text;
  Core::Ref<Engine::Node> _tokensOrigin;
  Core::Ref<Engine::Node> _ropes;
  Engine::AuthoredEvent<> OnEnd;

  // Not always the sole owner: a running advert's success callback holds the presenter as well.
  Core::Own<UI::Presenter<WatchAndEarnView>> presenter;
  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> assets;
  Core::Ref<Plinth::ScreenManagement::IPopupService> popups;
  Core::Ref<Core::SignalBus> bus;
  Core::Ref<FX::IVFXService> vfx;
  Core::Ref<Plinth::Balance::IBalanceModel> balance;
  // Set by OnClick and cleared by End alone, so it stays set through further adverts asked for
  // from the reward dialog.
  bool _isCurrentlyRequesting = false;
  // Rewards handed to the reward dialog and not yet added to the balance.
  std::int64_t unawarded = 0;
  std::string marqueeText;
  // Holds the signal subscription and the delayed step that follows a reward.
  Core::Scope subscriptions{this};
};

// Asks the rewarded-video service for an advert, and hands what it paid to the view. An advert may still be
// paid after the lobby, and its view, have gone: the presenter then adds the reward to the balance itself.
class WatchAndEarnPresenter final : public UI::Presenter<WatchAndEarnView> {
 public:
  static constexpr char _placementName[] = "Bonus_Theater_Weft";
  static constexpr char UiElement[] = "watchandearn";
  // Paid when the service's amount is not a readable number, so the player still gets something
  // for the advert.
  static constexpr std::int64_t kTokensWhenUnreadable = 1000;

  WatchAndEarnPresenter(Ads::IAdsRewardedVideoService& rewardedVideos, Core::SignalBus& signalBus,
                        Ads::IAdsDataModel& adsDataModel, Legal::IAppTrackingTransparencyService&,
                        Plinth::Balance::IBalanceModel& balanceModel)
      : rewardedVideos(rewardedVideos),
        signalBus(signalBus),
        adsDataModel(adsDataModel),
        balanceModel(balanceModel) {}

  void RegisterView(WatchAndEarnView& registered) override;
  // Credits the tokens in waiting and detaches from the view. Rewards that arrive later go
  // straight to the balance.
  void Dispose() override;
  bool IsRewardIdAvailable() const;

 private:
  void RequestAd(const std::string& fromWhere);
  void OnSuccess(const std::string& amount);

  // Plain references, so the services must outlive the presenter, which an advert can keep alive
  // beyond its view.
  Ads::IAdsRewardedVideoService& rewardedVideos;
  Core::SignalBus& signalBus;
  Ads::IAdsDataModel& adsDataModel;
  Plinth::Balance::IBalanceModel& balanceModel;
  // Paid and waiting for the view's reward dialog.
  std::int64_t waiting = 0;
  // Tells OnSuccess that the view's dialog is no longer an option.
  bool disposed = false;
  // Holds the pauses before an advert and before its reward; Dispose clears it.
  Core::Scope routines{this};
};

// The picture in the reward dialog.
class RewardPopupImage final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RewardPopupImage>& type);

  // Takes the amount as text and does nothing when no label is set.
  void SetReward(const std::string& chipReward);

 private:
  Core::Ref<Engine::Label> label;
  std::string pattern = "You have earned {0} chips!";
};

// Binds the view to its presenter in the container it is given; the presenter's constructor
// arguments have to be available there.
class WatchAndEarnInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::WatchAndEarn
