// Boosts bought for one round, with money through the app's store or with the app's credits. The common
// game binds exactly one of the two services.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/routine.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/services/container_manager.h"
#include "games/video_bingo/views/view_bases.h"

namespace Engine {
class Sprite;
}

namespace com::qorgames::videobingo {

// What a purchase reads of the round: the bets, the wager screen's picks, this round's purchases and the
// configured prices.
struct BoostPurchaseModels {
  GameModel* gameModel = nullptr;
  BoostsModel* boostsModel = nullptr;
  ProductPurchaseConfigModel* productPurchaseModel = nullptr;
};

// The outcome, and the product when there was one.
using BoostPurchaseCallback = Core::Action<bool, const std::optional<PurchaseProductInfo>&>;
using BoostPurchaseFail = Core::Action<const std::string&>;

class IBingoBoostPurchaseService {
 public:
  virtual ~IBingoBoostPurchaseService() = default;
  virtual void Init() = 0;
  virtual void QueryForWagerScreenPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) = 0;
  virtual void QueryForExtraDaubsPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) = 0;
  virtual void QueryForExtraBallsPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) = 0;
  virtual void QueryForSingleDaubPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) = 0;
};

// The tier of a boost's price for this round; throws when the configuration lacks it.
std::int32_t BoostTier(const BoostPurchaseModels& models, const std::string& boostName, bool credits);
// The first boost picked on the wager screen, in the order combo, extra patterns, bonus patterns, wild balls.
std::optional<std::string> SelectedWagerBoost(const GameModel& gameModel);

class MobileBingoBoostPurchaseService final : public VBSceneMonoBehaviour, public IBingoBoostPurchaseService {
 public:
  static constexpr char BOOSTPURCHASE_COROUTINE_MANAGER_NAME[] =
      "com.qorgames.videobingo.boostpurchase.coroutine";
  static constexpr char PURCHASE_FOOT_NOTE_TEXT[] =
      "NOTE: This purchase is a one-time use, good for one round only.";
  static constexpr char PURCHASE_SUCCESS_MESSAGE_DEFAULT[] = "Let's go for a bingo!";

  static void Describe(Core::TypeTable<MobileBingoBoostPurchaseService>& type);
  void Inject(IContainerManager& newContainerManager, GameModel* newGameModel, BoostsModel* newBoostsModel,
              ProductPurchaseConfigModel* newProductPurchaseModel);

  void Init() override {}
  void Initialize();
  void Dispose();
  void QueryForWagerScreenPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) override;
  void QueryForExtraDaubsPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) override;
  void QueryForExtraBallsPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) override;
  void QueryForSingleDaubPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) override;

  // The product's root followed by the tier; none for a boost that the configuration lacks.
  std::optional<std::string> GetProductID(const std::string& boostName) const;
  void HandlePurchaseResult(bool result, const std::optional<PurchaseProductInfo>& productInfo);

  std::vector<std::string> boostPurchaseTextureNames;
  std::vector<Core::Own<Engine::Sprite>> boostPurchaseTextures;

 protected:
  void OnStart() override { Initialize(); }
  void OnDestroy() override { Dispose(); }

 private:
  void Query(const std::optional<std::string>& boostName, const char* noProduct, const char* failure,
             bool noProductBreadcrumb, BoostPurchaseCallback callback, BoostPurchaseFail reportFail);
  void PurchaseBoost(const std::string& productID, const std::string& title, const std::string& message,
                     const std::string& successMessage, const Core::Own<Engine::Sprite>& purchaseTexture,
                     BoostPurchaseFail reportFail);
  Core::Routine DeliverAfterModal(bool result, std::optional<PurchaseProductInfo> productInfo);

  IContainerManager* containerManager = nullptr;
  BoostPurchaseModels models;
  BoostPurchaseCallback purchaseResultCallback;
  std::map<std::string, Core::Own<Engine::Sprite>> boostTextures;
  Core::Own<Engine::Node> productArt;
};

class VBCreditBoostPurchaseService final : public VBSceneMonoBehaviour, public IBingoBoostPurchaseService {
 public:
  static void Describe(Core::TypeTable<VBCreditBoostPurchaseService>& type);
  void Inject(IContainerManager& newContainerManager,
              Qor::Services::NetworkServices::IBalanceService& newBalance, GameModel* newGameModel,
              BoostsModel* newBoostsModel, ProductPurchaseConfigModel* newProductPurchaseModel);

  void Init() override {}
  void QueryForWagerScreenPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) override;
  void QueryForExtraDaubsPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) override;
  void QueryForExtraBallsPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) override;
  void QueryForSingleDaubPurchase(BoostPurchaseCallback callback, BoostPurchaseFail reportFail) override;

  // The price in credits; -1 when the boost has none.
  std::int64_t GetProductCreditCost(const std::string& boostName) const;
  void HandlePurchaseResult(bool result, const std::optional<PurchaseProductInfo>& productInfo);

 private:
  void Query(const std::optional<std::string>& boostName, const char* failure,
             BoostPurchaseCallback callback);
  void PurchaseBoost(const std::string& boostName);

  IContainerManager* containerManager = nullptr;
  Qor::Services::NetworkServices::IBalanceService* balanceService = nullptr;
  BoostPurchaseModels models;
  BoostPurchaseCallback purchaseResultCallback;
};

}  // namespace com::qorgames::videobingo
