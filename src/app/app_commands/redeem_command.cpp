/*
 * Redeems a gift code and then either shows the gifts or explains the failure. On success a
 * routine rewards one gift a frame, and giftsLeft tells OnAllGiftsRewarded whether the last one
 * has been started. On failure the signal's callback runs when the message is closed. Both ways
 * use the callback that Execute stored.
 */
#include "app/app_commands/installer.h"
#include "app/app_commands/signals.h"
#include "app/gift/gift_service.h"
#include "app/gilded_engine/medallions.h"
#include "core/routine.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "host/vfx_service.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/balance/balance_service.h"
#include "plinth/logger/qor_log.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_model.h"
#include "plinth/views/command.h"

namespace Qor::Services::AppCommands {
namespace {

// Compared with the ErrorCode of a failed redemption, so the numbers have to stay those that the
// error carries.
enum GiftErrorCode : std::int32_t {
  GiftAlreadyClaimed = 8400006,
  OutOfGifts = 8400007,
  GiftExpired = 8400008,
  GiftNotReady = 8400009,
  GiftClaimExceeded = 8400014,
};

const char* GiftErrorText(std::int32_t code) {
  switch (code) {
    case GiftAlreadyClaimed:
      return "Sorry, you have already claimed this gift.";
    case OutOfGifts:
      return "Sorry, we are out of gifts.";
    case GiftExpired:
      return "Sorry, this gift has expired.";
    case GiftNotReady:
      return "Sorry, this gift is not ready yet.";
    case GiftClaimExceeded:
      return "Sorry, you have reached the claim limit for this gift";
    // Any code not listed above ends here; 8400010, for example, gives this text.
    default:
      return "Sorry, this gift is not enabled.";
  }
}

// Claims a gift code and shows its gifts arriving, one a frame.
class RedeemGiftCommand final : public Brightwell::Commands::BaseCommand<RedeemGiftSignal> {
 public:
  RedeemGiftCommand(Modules::Gift::IGiftService& giftService, Plinth::Balance::IBalanceService& balances,
                    Plinth::ScreenManagement::IPopupService& popups, Modules::FX::IVFXService& effects,
                    Plinth::ScreenManagement::IScreenModel& screens,
                    Plinth::AssetLoading::IAssetLoadingService& assets)
      : giftService(giftService),
        balances(balances),
        popups(popups),
        effects(effects),
        screens(screens),
        assets(assets) {}

  void Execute(const RedeemGiftSignal& signal) override {
    Plinth::QorLog::LeaveBreadcrumbTrail();
    // Stored before the request is sent, since both result handlers need it.
    completed = signal.OnCompletedCallback;
    giftService.RedeemFromDeepLink(signal.GiftCode, signal.Source, signal.SourceName, signal.CampaingId,
                                   {Core::Own(this), &RedeemGiftCommand::RedeemCallbackSuccess},
                                   {Core::Own(this), &RedeemGiftCommand::RedeemCallbackFailed});
  }

 private:
  static constexpr char kMedallionTemplate[] = "AutomaticGiftMedallion";

  void RedeemCallbackSuccess(const Modules::Gift::IGiftService::GiftList& gifts) {
    Core::StartRoutine(this, ShowGifts(Core::Own(this), gifts));
  }

  void RedeemCallbackFailed(const DeepLinks::DeepLinkGiftError& error) {
    popups.ShowMessageDialog("Gift update", GiftErrorText(error.ErrorCode),
                             {.buttonText = "Ok", .onClose = completed});
  }

  // Takes its own copy of the list, because the routine resumes in later frames, when the list
  // passed to the success callback may be gone. The unused first parameter holds the command for
  // as long as the routine lasts.
  Core::Routine ShowGifts([[maybe_unused]] Core::Own<RedeemGiftCommand> keptAlive,
                          Modules::Gift::IGiftService::GiftList gifts) {
    giftsLeft = gifts.size();
    // The loop below would not run for an empty list, so completion has to be reported here.
    if (gifts.empty()) OnAllGiftsRewarded();
    for (const DeepLinks::DeeplinkGiftDTO& gift : gifts) {
      // Lowered before Reward, so that the last gift finds 0. With three gifts the calls see 2, 1
      // and 0, and the first two cannot complete the command at once.
      --giftsLeft;
      Reward(gift.Type);
      co_await Core::NextFrame();
    }
  }

  void Reward(const std::string& type) {
    // Without the template a medallion gift falls through and counts as delivered with nothing
    // shown, as does a gift of an unknown type.
    if (type == "medallion" && assets.AssetExists(kMedallionTemplate)) return RewardMedallions();
    if (type == "token") {
      effects.RequestViewportRelativeVFX({0.5f, 0}, Modules::FX::VFXType::Tokens);
      balances.LoadBalanceAsync(nullptr);
    }
    OnAllGiftsRewarded();
  }

  void RewardMedallions() {
    const Engine::Camera* camera = screens.RenderCamera();
    // Places the medallion 50 units beyond the camera along z: a camera at -10 gives 40, and with
    // no camera it stands at 50.
    const Engine::Vec3 position(0, 0, (camera != nullptr ? camera->GetNode().Position().z : 0) + 50);
    const auto place = [position](Engine::Node* medallion) { medallion->SetPosition(position); };
    assets.InstantiatePrefab(kMedallionTemplate, {Core::Own(this), &RedeemGiftCommand::Collect},
                             {this, place});
  }

  void Collect(Engine::Node* medallion) {
    // If no medallion was made, nothing will be collected later, so the gift is counted as
    // delivered now.
    if (medallion == nullptr) return OnAllGiftsRewarded();
    // Both callbacks lead to the same method, so whichever one the medallion calls, the gift is
    // over.
    medallion->Require<Modules::GildedEngine::PickableMedallion>().SetAutollectCollectParameters(
        std::nullopt, false, {Core::Own(this), &RedeemGiftCommand::OnAllGiftsRewarded},
        {Core::Own(this), &RedeemGiftCommand::OnAllGiftsRewarded});
  }

  void OnAllGiftsRewarded() {
    // The callback is taken out of completed, not called in place, because this line can be
    // reached again with the count at 0: a medallion from an earlier frame may be collected after
    // the last gift.
    if (giftsLeft == 0) completed.Take()();
  }

  Modules::Gift::IGiftService& giftService;
  Plinth::Balance::IBalanceService& balances;
  Plinth::ScreenManagement::IPopupService& popups;
  Modules::FX::IVFXService& effects;
  Plinth::ScreenManagement::IScreenModel& screens;
  Plinth::AssetLoading::IAssetLoadingService& assets;
  Core::Action<> completed;
  // Counts gifts not yet started; a medallion still waiting to be collected is no longer in it.
  std::size_t giftsLeft = 0;
};

}  // namespace

void BindRedeemCommand(Core::Container& container) {
  Brightwell::Commands::BindSignalToCommand<RedeemGiftSignal, RedeemGiftCommand>(container);
}

}  // namespace Qor::Services::AppCommands
