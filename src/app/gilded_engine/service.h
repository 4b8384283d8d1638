// The one service behind the big-prize machine: a medallion's drop from the button to the credited reward,
// the jackpot's claim, the level-up, the host's medallions and the medallion purchase.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/gilded_engine/gilded_engine_service.h"
#include "app/gilded_engine/model.h"
#include "core/signal_bus.h"
#include "plinth/feature_config/feature.h"
#include "plinth/purchases/store_product.h"

namespace Plinth::Balance {
// Declarations are enough for the references and parameters below; code that calls into these
// types has to include their own headers.
class IBalanceModel;
class IBalanceService;
}  // namespace Plinth::Balance
namespace Plinth::Progressions {
class IProgressionsService;
}
namespace Plinth::Purchases {
class IPurchaseService;
class IStoreService;
struct PurchaseStatusInfo;
}  // namespace Plinth::Purchases
namespace Plinth::Inventory {
class IInventoryService;
}
namespace Plinth::ScreenManagement {
class IScreenManager;
class IScreenModel;
class IPopupService;
}  // namespace Plinth::ScreenManagement
namespace Plinth::AssetLoading {
class IAssetLoadingService;
}
namespace Qor::Modules::FX {
class IVFXService;
}
namespace Qor::Services::ProgressiveJackpot {
class IProgressiveJackpotService;
// FinishInit names this type inside a std::optional that it takes by reference, which a
// declaration may do while the type is incomplete. Calling or defining that method needs the full
// type.
struct ProgressiveJackpotStatusModel;
struct ProgressiveJackpotStatusSignal;
}  // namespace Qor::Services::ProgressiveJackpot
namespace Qor::Modules::BrightwellUsers {
class IBrightwellUser;
}
namespace Qor::Modules::Messaging {
class IMessagingService;
}
namespace Qor::Modules::Promotions {
class IPromotionEvents;
}

namespace Qor::Modules::GildedEngine {

// Where the machine's keys and products are named: the installer's settings.
struct GildedEngineSettings {
  // All six fields are strings, so two values swapped in a positional initialiser still compile.
  // Fill them by name or check the order.
  std::string featureConfigKey;
  std::string progressionName;
  std::string jackpotName;
  std::string jackpotTier;
  std::string medallionSku;
  std::string machineSku;
};

// Callers such as the tasks see only IGildedEngineService. The object carries one drop's state
// between calls, in dropInProgress, reward, jackpotWon and creditClaimed, so it has room for a
// single drop at a time.
class GildedEngineService final : public Plinth::FeatureConfig::Feature, public IGildedEngineService {
 public:
  // The three indexes are adjacent, 3, 4 and 5: a loop or range check that ends at
  // HighestRewardIndex leaves the jackpot out, and inserting a reward between them means moving
  // JackpotRewardIndex too.
  static constexpr std::int32_t LowestRewardIndex = 3;
  static constexpr std::int32_t HighestRewardIndex = 4;
  static constexpr std::int32_t JackpotRewardIndex = 5;
  static constexpr std::int32_t JackpotAvailableLevel = 2;
  static constexpr const char* BalanceUpdateSource = "gildedEngine";
  // A claim that failed draws again at most this often before it pays the largest fixed reward.
  static constexpr std::int32_t MaxRedraws = 16;

  // Settings come by value because the service keeps its own copy. The rest are kept as
  // references, and members are initialised in the order of their declaration below, whatever the
  // order of the initialiser list.
  GildedEngineService(GildedEngineSettings settings, IGildedEngineModel& model,
                      Plinth::Balance::IBalanceService& balanceService,
                      Plinth::Balance::IBalanceModel& balanceModel,
                      Plinth::Progressions::IProgressionsModel& progressionsModel,
                      Plinth::Progressions::IProgressionsService& progressionsService,
                      Plinth::Purchases::IPurchaseService& purchaseService,
                      Plinth::Purchases::IStoreService& storeService,
                      Plinth::Inventory::IInventoryService& inventoryService,
                      Plinth::ScreenManagement::IScreenManager& screenManager, FX::IVFXService& vfxService,
                      Plinth::ScreenManagement::IPopupService& popupService,
                      Services::ProgressiveJackpot::IProgressiveJackpotService& jackpotService,
                      Plinth::AssetLoading::IAssetLoadingService& assetLoading, Core::SignalBus& signalBus,
                      BrightwellUsers::IBrightwellUser& user, Messaging::IMessagingService& messaging,
                      Promotions::IPromotionEvents& promotionEvents);

  bool IsActive() const override;

  // Looks at the count alone and not at dropInProgress: with 2 tries left it answers true even in
  // the middle of a drop, so a caller that must not start a second one has to ask DropInProgress
  // as well.
  bool UserCanDrop() const override { return NumberOfTriesLeft() > 0; }
  bool DropInProgress() const override { return dropInProgress; }
  std::int64_t NumberOfTriesLeft() const override;
  // Both tasks use this name, one to fetch the jackpot's configuration and the other to release
  // its data, so it has to stay the same between the two.
  std::string JackpotName() const override { return settings.jackpotName; }
  std::int64_t JackpotValue() const override;
  bool JackpotIsEnabled() const override;
  std::string MachineSku() const override { return settings.machineSku; }
  bool MachineIsInInventory() const override;
  bool MachineIsUnlocked() const override;
  bool IsFTUECompleted() const override;

  // InitializeGldnTask calls this after its fetch has succeeded and passes its own completion as
  // the callback; a path that drops successCallback leaves that task waiting.
  void InitGildedEngine(Core::Action<> successCallback) override;
  void SetWhirlboxPlayback(WhirlboxPlayback* playback) override;
  void SetWinningSlot(std::int32_t slot) override;
  void TurnOffRewardTriggers() override;
  void EndJackpotCelebration() override;
  void AttemptDropBall(Core::Action<std::int32_t> callback, Core::Action<> errorCallback) override;
  // The reward parameter hides the member of the same name, so inside this overload only
  // this->reward reaches the stored amount.
  void ClaimReward(std::int64_t reward, bool isLevelUp, Engine::Vec2 ballViewportPosition) override;
  void ClaimReward(Engine::Vec2 ballViewportPosition) override;
  void ClaimLevelUpReward(Core::Action<> onSuccess) override;
  void AddHostMedallions(std::int64_t medallionsAmount, bool updateBalance,
                         Core::Action<> onCompleted) override;
  void PurchaseMedallion(bool fromBuyButton, Core::Action<> callback) override;
  void TriggerPurchaseMedallionFlow(Core::Action<> callback) override;
  void CheckLowOnMedallions() override;
  void ReloadMedallions() override;

 private:
  // The claim flag sits behind a shared pointer that CreditReward is handed as an argument, so a
  // credit goes by the flag it was given even if creditClaimed has since been pointed at another.
  // The pointer starts out null.
  void MarkClaimed();
  void ClearJackpotInformation();
  void RecordWinner(const std::string& name, std::int64_t amount, Core::DateTime date);
  void OnJackpotStatus(const Services::ProgressiveJackpot::ProgressiveJackpotStatusSignal& status);
  // The status may be empty, so test it before reading from it.
  void FinishInit(const std::optional<Services::ProgressiveJackpot::ProgressiveJackpotStatusModel>& status,
                  Core::Action<> successCallback);
  void EndDrop();
  void FailDrop(Core::Action<> errorCallback);
  void StartDropAndGetJackpot(Core::Action<std::int32_t> callback, Core::Action<> errorCallback);
  const GildedEngineConfig& DropConfig() const;
  std::int64_t RewardOf(std::int32_t index) const;
  // The last argument defaults to false, so a path that has already debited the medallion has to
  // pass true explicitly.
  void Proceed(std::int32_t index, Core::Action<std::int32_t> callback, bool debited = false);
  // The callback carries no result, so from it alone the caller can't tell an accepted debit from
  // a refused one.
  void DebitMedallion(Core::Action<> answered);
  // There is no error callback because a failed claim still ends in a reward, through the redraws
  // that MaxRedraws limits.
  void ClaimJackpot(Core::Action<std::int32_t> callback);
  // Nothing for a reward of 0, which is a jackpot that its claim has credited.
  void CreditReward(const std::shared_ptr<bool>& claimed, std::int64_t credited);
  void OnResultIndexHit(std::int32_t index, float time);
  void OnProgressionLevelUp(const std::string& progressionId, const Plinth::Rewards::RewardList& rewards);
  void PurchaseProduct(Core::Action<> callback);
  void OnPurchaseStatus(const Plinth::Purchases::PurchaseStatusInfo& info, Core::Action<> callback);
  void ShowPurchaseError(Core::Action<> callback);

  GildedEngineSettings settings;
  // These references own nothing and can't be pointed elsewhere, so the objects behind them must
  // outlive the service.
  IGildedEngineModel& model;
  Plinth::Balance::IBalanceService& balanceService;
  Plinth::Balance::IBalanceModel& balanceModel;
  Plinth::Progressions::IProgressionsModel& progressionsModel;
  Plinth::Progressions::IProgressionsService& progressionsService;
  Plinth::Purchases::IPurchaseService& purchaseService;
  Plinth::Purchases::IStoreService& storeService;
  Plinth::Inventory::IInventoryService& inventoryService;
  Plinth::ScreenManagement::IScreenManager& screenManager;
  FX::IVFXService& vfxService;
  Plinth::ScreenManagement::IPopupService& popupService;
  Services::ProgressiveJackpot::IProgressiveJackpotService& jackpotService;
  Plinth::AssetLoading::IAssetLoadingService& assetLoading;
  Core::SignalBus& signalBus;
  BrightwellUsers::IBrightwellUser& user;
  Messaging::IMessagingService& messaging;
  Promotions::IPromotionEvents& promotionEvents;

  bool dropInProgress = false;
  std::int64_t reward = 0;
  bool jackpotWon = false;
  Plinth::Purchases::ProductPtr medallionProduct;
  // A Core::Ref doesn't keep its object alive and reads as empty once that is gone, so test it
  // before use.
  Core::Ref<WhirlboxPlayback> playback;
  // Members are destroyed in reverse order, so both handles go before playback, medallionProduct
  // and settings. Keep them below the state that their handlers read.
  Core::Handle onJackpotUpdate;
  Core::Handle resultSubscription;
  // Whether the drop's credit has been claimed on screen.
  std::shared_ptr<bool> creditClaimed;
};

}  // namespace Qor::Modules::GildedEngine
