/*
 * Turns a chosen boost into a purchase and reports the outcome through one stored callback. One
 * service sells it as a product through the container's purchase dialog, the other charges the
 * player's credit balance; both get the price tier from BoostTier. Each query stores the callback
 * first and then does its lookups under a guard, so a failed lookup becomes a negative result. The
 * dialog's result waits until no modal is open, while the credit result is delivered directly.
 * Inject must come first, and Initialize must have filled the pictures before a product is sold.
 */
#include "games/video_bingo/boosts/boost_purchase.h"

#include <stdexcept>

#include "core/format.h"
#include "core/json.h"
#include "engine/render/image.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo {
namespace {

// These are references, not copies, so the names compared here cannot drift from those in
// PurchaseProduct.
constexpr auto& BOOST_NAME_EXTRADAUBS = PurchaseProduct::BOOST_NAME_EXTRADAUBS;
constexpr auto& BOOST_NAME_SINGLEDAUB = PurchaseProduct::BOOST_NAME_SINGLEDAUB;
constexpr auto& BOOST_NAME_EXTRABALLS = PurchaseProduct::BOOST_NAME_EXTRABALLS;
constexpr auto& BOOST_NAME_COMBOPACK = PurchaseProduct::BOOST_NAME_COMBOPACK;
constexpr auto& BOOST_NAME_EXTRAPATTERNS = PurchaseProduct::BOOST_NAME_EXTRAPATTERNS;
constexpr auto& BOOST_NAME_BONUSPATTERNS = PurchaseProduct::BOOST_NAME_BONUSPATTERNS;
constexpr auto& BOOST_NAME_WILDBALLS = PurchaseProduct::BOOST_NAME_WILDBALLS;

struct BoostTexts {
  const char* title;
  const char* message;
  const char* successMessage;
};

// A name that matches no branch gets the extra balls texts, so a new boost needs a branch of its
// own. The amounts in the texts, such as 5 patterns or 3 balls, are fixed here and do not follow
// the configuration.
BoostTexts TextsOf(const std::string& boost) {
  if (boost == BOOST_NAME_COMBOPACK)
    return {"Purchase a Combo Pack?", "Buy combo pack to try and hit Bingo!", "Combo pack is on it's way!"};
  if (boost == BOOST_NAME_EXTRAPATTERNS)
    return {"Purchase Extra Patterns?", "Buy 5 extra patterns to increase your chances of winning!",
            "Your 5 extra patterns are ready to go. Good luck!"};
  if (boost == BOOST_NAME_BONUSPATTERNS)
    return {"Purchase Bonus Patterns?", "Buy bonus patterns to try and hit Bingo!",
            "Bonus Patterns are on their way!"};
  if (boost == BOOST_NAME_WILDBALLS)
    return {"Purchase Wild Balls?", "Buy wild balls to try and hit Bingo!", "Wild balls are on their way!"};
  if (boost == BOOST_NAME_SINGLEDAUB)
    return {"Purchase Single Daub?", "Daub a random number anywhere it appears!", "Let's go for a bingo!"};
  if (boost == BOOST_NAME_EXTRADAUBS)
    return {"Purchase Extra Daubs?", "Score two extra daubs for each card in play!", "Let's go for a bingo!"};
  return {"Purchase Extra Balls?", "Buy 3 extra balls to try and hit Bingo!",
          "3 more balls are on their way!"};
}

}  // namespace

// Looks the boost up in one of the product's two tables: the bet picks the row, and an index the
// entry in it. With 50 a card and 4 cards, a combo pack reads row 200, entry 0, as do the other
// boosts without a branch below. A single daub is priced on one card's bet, so after two of them
// the next reads row 50, entry 2.
std::int32_t BoostTier(const BoostPurchaseModels& models, const std::string& boostName, bool credits) {
  if (models.gameModel == nullptr || models.boostsModel == nullptr || models.productPurchaseModel == nullptr)
    throw std::logic_error("The round's models are not there");
  const GameModel& game = *models.gameModel;
  const BoostsModel& boosts = *models.boostsModel;
  // Held in 64 bits before the multiplication, so the total bet is computed at that width as well.
  const std::int64_t betPerCard = game.betPerCard();
  std::int64_t bet = betPerCard * game.cardsSelected;
  std::int32_t index = 0;
  if (boostName == BOOST_NAME_SINGLEDAUB) {
    bet = betPerCard;
    index = boosts.numberOfSingleDaubsPurchased;
  } else if (boostName == BOOST_NAME_EXTRADAUBS) {
    index = boosts.numberOfExtraBallsPurchased;
  } else if (boostName == BOOST_NAME_EXTRABALLS) {
    index = boosts.numberOfExtraDaubsPurchased + boosts.numberOfExtraBallsPurchased;
  }
  const PurchaseProduct* product = models.productPurchaseModel->GetProductByName(boostName);
  if (product == nullptr) throw std::out_of_range("No product for the boost " + boostName);
  const auto& table = credits ? product->creditTierDictionary : product->tierDictionary;
  // A bet without a row, or an index past the row's end, throws instead of giving a default price;
  // both services turn that into a failed purchase.
  return table.at(bet).at(static_cast<std::size_t>(index));
}

// The first flag set wins, so with both the combo pack and wild balls selected the answer is the
// combo pack. No flag gives an empty result, which both services treat as a failed query.
std::optional<std::string> SelectedWagerBoost(const GameModel& game) {
  if (game.isComboSelected) return BOOST_NAME_COMBOPACK;
  if (game.isExtraPatternSelected) return BOOST_NAME_EXTRAPATTERNS;
  if (game.isBonusPatternSelected) return BOOST_NAME_BONUSPATTERNS;
  if (game.isWildBallSelected) return BOOST_NAME_WILDBALLS;
  return std::nullopt;
}

void MobileBingoBoostPurchaseService::Describe(Core::TypeTable<MobileBingoBoostPurchaseService>& type) {
  using Self = MobileBingoBoostPurchaseService;
  type.Base<Engine::Component>()
      .Inject(&Self::Inject)
      .Field("boostPurchaseTextureNames", &Self::boostPurchaseTextureNames)
      .Field("boostPurchaseTextures", &Self::boostPurchaseTextures);
}

void MobileBingoBoostPurchaseService::Inject(IContainerManager& newContainerManager, GameModel* newGameModel,
                                             BoostsModel* newBoostsModel,
                                             ProductPurchaseConfigModel* newProductPurchaseModel) {
  containerManager = &newContainerManager;
  models = {newGameModel, newBoostsModel, newProductPurchaseModel};
}

// Pairs the two lists by index: with five names and four pictures, only the first four pairs are
// taken. Empty names are skipped, and for a repeated name try_emplace keeps the first picture. The
// map is cleared first, so a second call rebuilds it from the lists.
void MobileBingoBoostPurchaseService::Initialize() {
  Init();
  boostTextures.clear();
  const std::size_t count = std::min(boostPurchaseTextureNames.size(), boostPurchaseTextures.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!boostPurchaseTextureNames[i].empty())
      boostTextures.try_emplace(boostPurchaseTextureNames[i], boostPurchaseTextures[i]);
  }
}

void MobileBingoBoostPurchaseService::Dispose() {
  if (Core::Runtime::Current().IsShuttingDown()) return;
  try {
    // The same name is used by HandlePurchaseResult to start its deliveries, so the two have to
    // stay in step.
    CoroutineManager::RemoveManager(BOOSTPURCHASE_COROUTINE_MANAGER_NAME);
    boostTextures.clear();
    boostPurchaseTextures.clear();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException(
        std::string("[MobileBingoBoostPurchaseService]: OnDestroy: Exception: ") + error.what()));
  }
}

// Appends the tier to the product's root: a root of "boost_" and a tier of 12 give "boost_12". An
// unknown product gives an empty result, but a missing game or boosts model, or a bet without a
// tier, throws from BoostTier, so callers outside Query must expect both.
std::optional<std::string> MobileBingoBoostPurchaseService::GetProductID(const std::string& boostName) const {
  const PurchaseProduct* product = models.productPurchaseModel != nullptr
                                       ? models.productPurchaseModel->GetProductByName(boostName)
                                       : nullptr;
  if (product == nullptr) return std::nullopt;
  return product->productRoot + std::to_string(BoostTier(models, boostName, false));
}

void MobileBingoBoostPurchaseService::QueryForWagerScreenPurchase(BoostPurchaseCallback callback,
                                                                  BoostPurchaseFail reportFail) {
  // Without a game model the query goes on with no boost name, and so ends the same way as when
  // nothing is selected.
  Query(models.gameModel != nullptr ? SelectedWagerBoost(*models.gameModel) : std::nullopt,
        "[MobileBingoBoostPurchaseService]: No purchase ID returned for Wager Screen purchase!",
        "[MobileBingoBoostPurchaseService]: Exception in Wager Screen Boost Purchase: ", true,
        std::move(callback), std::move(reportFail));
}

void MobileBingoBoostPurchaseService::QueryForSingleDaubPurchase(BoostPurchaseCallback callback,
                                                                 BoostPurchaseFail reportFail) {
  // The false means that a missing product is logged here without the breadcrumb that the other
  // three queries leave.
  Query(BOOST_NAME_SINGLEDAUB, "[MobileBingoBoostPurchaseService]: No purchase ID returned for Single Daub!",
        "[MobileBingoBoostPurchaseService]: Exception in Single Daub Purchase: ", false, std::move(callback),
        std::move(reportFail));
}

void MobileBingoBoostPurchaseService::QueryForExtraDaubsPurchase(BoostPurchaseCallback callback,
                                                                 BoostPurchaseFail reportFail) {
  Query(BOOST_NAME_EXTRADAUBS, "[MobileBingoBoostPurchaseService]: No purchase ID returned for Extra Daubs!",
        "[MobileBingoBoostPurchaseService]: Exception in Extra Daubs Purchase: ", true, std::move(callback),
        std::move(reportFail));
}

void MobileBingoBoostPurchaseService::QueryForExtraBallsPurchase(BoostPurchaseCallback callback,
                                                                 BoostPurchaseFail reportFail) {
  Query(BOOST_NAME_EXTRABALLS, "[MobileBingoBoostPurchaseService]: No purchase ID returned for Extra Balls!",
        "[MobileBingoBoostPurchaseService]: Exception in Extra Balls Purchase: ", true, std::move(callback),
        std::move(reportFail));
}

// Every lookup happens inside the guard, so that whatever fails still ends in the caller's callback.
void MobileBingoBoostPurchaseService::Query(const std::optional<std::string>& boostName,
                                            const char* noProduct, const char* failure,
                                            bool noProductBreadcrumb, BoostPurchaseCallback callback,
                                            BoostPurchaseFail reportFail) {
  // Stored before the guard because each failure path below delivers through it. There is one
  // slot, so a query should have delivered its result before the next one starts.
  purchaseResultCallback = std::move(callback);
  try {
    const std::optional<std::string> productID = boostName ? GetProductID(*boostName) : std::nullopt;
    if (!productID) {
      VBLog::LogHandledException(LogException(noProduct));
      if (noProductBreadcrumb) VBLog::LeaveBreadcrumb(noProduct);
      HandlePurchaseResult(false, std::nullopt);
      return;
    }
    const auto texture = boostTextures.find(*boostName);
    // Thrown before the dialog opens, so a boost without a picture is never offered for sale.
    if (texture == boostTextures.end()) throw std::out_of_range("No picture for the boost " + *boostName);
    const BoostTexts texts = TextsOf(*boostName);
    PurchaseBoost(*productID, texts.title, texts.message, texts.successMessage, texture->second,
                  std::move(reportFail));
  } catch (...) {
    // A failure caught here reaches the caller only as a negative result; `reportFail` is reserved
    // for errors that come from the purchase itself.
    VBLog::LogCurrentException(failure);
    HandlePurchaseResult(false, std::nullopt);
  }
}

void MobileBingoBoostPurchaseService::PurchaseBoost(const std::string& productID, const std::string& title,
                                                    const std::string& message,
                                                    const std::string& successMessage,
                                                    const Core::Own<Engine::Sprite>& purchaseTexture,
                                                    BoostPurchaseFail reportFail) {
  VBLog::LeaveBreadcrumb(Core::Format("Purchasing Boost - product:{0}; title:{1}", productID, title));
  // The dialog gets a bare pointer to this node, so the member keeps it alive until
  // DeliverAfterModal lets it go.
  productArt = Core::Make<Engine::Node>("vb_boost_product_art");
  // The boosts' pictures are round or tall; the art keeps their shape inside its wide frame.
  auto& art = productArt->Add<Engine::Image>();
  art.sprite = purchaseTexture;
  art.preserveAspect = true;
  // With the shape kept, a square picture takes up 400 by 400 of this frame.
  productArt->SetSize({1000, 400});
  // The first handler delivers a positive result with the product, the last a negative one. The
  // middle one passes the error text to `reportFail` and delivers no result itself. It holds its
  // own copy of `reportFail`, since the parameter is gone once this method returns.
  containerManager->PurchaseItem(
      productID, title, message, productArt.Get(), PURCHASE_FOOT_NOTE_TEXT, successMessage, true,
      {this, [this](const PurchaseProductInfo& info) { HandlePurchaseResult(true, info); }},
      {this, [reportFail](const std::optional<PurchaseProductInfo>&,
                          const std::string& error) { reportFail(error); }},
      {this, [this](const std::optional<PurchaseProductInfo>& info) { HandlePurchaseResult(false, info); }});
}

void MobileBingoBoostPurchaseService::HandlePurchaseResult(
    bool result, const std::optional<PurchaseProductInfo>& productInfo) {
  CoroutineManager::StartCoroutine(BOOSTPURCHASE_COROUTINE_MANAGER_NAME,
                                   DeliverAfterModal(result, productInfo));
}

// Asks once a frame whether a modal is still open, so the caller's callback never runs underneath
// the purchase dialog. `productInfo` is a copy because the reference given to HandlePurchaseResult
// may not last through the wait.
Core::Routine MobileBingoBoostPurchaseService::DeliverAfterModal(
    bool result, std::optional<PurchaseProductInfo> productInfo) {
  while (containerManager->IsAppInModalState()) co_await Core::NextFrame();
  // Released only now, when no modal can still be showing it, and before the callback, which may
  // lead to a new purchase with art of its own.
  productArt = nullptr;
  purchaseResultCallback.Take()(result, productInfo);
}

void VBCreditBoostPurchaseService::Describe(Core::TypeTable<VBCreditBoostPurchaseService>& type) {
  type.Base<Engine::Component>().Inject(&VBCreditBoostPurchaseService::Inject);
}

void VBCreditBoostPurchaseService::Inject(IContainerManager& newContainerManager,
                                          Qor::Services::NetworkServices::IBalanceService& newBalance,
                                          GameModel* newGameModel, BoostsModel* newBoostsModel,
                                          ProductPurchaseConfigModel* newProductPurchaseModel) {
  containerManager = &newContainerManager;
  balanceService = &newBalance;
  models = {newGameModel, newBoostsModel, newProductPurchaseModel};
}

// Gives -1 for an unknown product or one without credit prices, which PurchaseBoost tests for. For
// the others the tier read from the credit table is the price itself; a bet missing from that
// table throws.
std::int64_t VBCreditBoostPurchaseService::GetProductCreditCost(const std::string& boostName) const {
  const PurchaseProduct* product = models.productPurchaseModel != nullptr
                                       ? models.productPurchaseModel->GetProductByName(boostName)
                                       : nullptr;
  if (product == nullptr || product->creditTierDictionary.empty()) return -1;
  return BoostTier(models, boostName, true);
}

// The failure handler is left unnamed in these four queries because it is not used: with credits,
// failures arrive as a negative result in `callback`.
void VBCreditBoostPurchaseService::QueryForWagerScreenPurchase(BoostPurchaseCallback callback,
                                                               BoostPurchaseFail) {
  Query(models.gameModel != nullptr ? SelectedWagerBoost(*models.gameModel) : std::nullopt,
        "[VBCreditBoostPurchaseService]: Exception in Wager Screen Boost Purchase: ", std::move(callback));
}

void VBCreditBoostPurchaseService::QueryForSingleDaubPurchase(BoostPurchaseCallback callback,
                                                              BoostPurchaseFail) {
  Query(BOOST_NAME_SINGLEDAUB,
        "[VBCreditBoostPurchaseService]: Exception in Single Daubs Purchase: ", std::move(callback));
}

void VBCreditBoostPurchaseService::QueryForExtraDaubsPurchase(BoostPurchaseCallback callback,
                                                              BoostPurchaseFail) {
  Query(BOOST_NAME_EXTRADAUBS,
        "[VBCreditBoostPurchaseService]: Exception in Extra Daubs Purchase: ", std::move(callback));
}

void VBCreditBoostPurchaseService::QueryForExtraBallsPurchase(BoostPurchaseCallback callback,
                                                              BoostPurchaseFail) {
  Query(BOOST_NAME_EXTRABALLS,
        "[VBCreditBoostPurchaseService]: Exception in Extra Balls Purchase: ", std::move(callback));
}

void VBCreditBoostPurchaseService::Query(const std::optional<std::string>& boostName, const char* failure,
                                         BoostPurchaseCallback callback) {
  purchaseResultCallback = std::move(callback);
  try {
    // Thrown inside the guard so that a missing selection is logged and answered in the same way
    // as a failed lookup.
    if (!boostName) throw std::invalid_argument("No boost is selected");
    PurchaseBoost(*boostName);
  } catch (...) {
    VBLog::LogCurrentException(failure);
    HandlePurchaseResult(false, std::nullopt);
  }
}

void VBCreditBoostPurchaseService::PurchaseBoost(const std::string& boostName) {
  VBLog::LeaveBreadcrumb(Core::Format("Purchasing Boost - product:{0}; PurchaseType: QORCredits", boostName));
  const std::int64_t cost = GetProductCreditCost(boostName);
  if (cost == -1) throw std::out_of_range("The boost " + boostName + " has no price in credits");
  // Tested before any charge is sent. The negative result goes out first, so the caller's callback
  // has run by the time the container handles the lack of credits.
  if (!containerManager->UserCanWager(cost, BalanceType::credit)) {
    HandlePurchaseResult(false, std::nullopt);
    containerManager->HandleOutOfCredits();
    return;
  }
  // The charge is a negative change: a cost of 300 is sent as -300. The answer comes after this
  // method has returned and outside Query's guard, so the lambda holds copies of the name and cost
  // and reports failure itself.
  balanceService->UpdateBalanceAsync(
      -cost, "videoBingo",
      {this,
       [this, boostName, cost](std::int64_t balance, BalanceType) {
         // A balance of -1 is the sign of a failed update; any other value counts as paid.
         if (balance == -1) {
           HandlePurchaseResult(false, std::nullopt);
         } else {
           // There is no product from a shop here, so the boost's name serves as the Id and the
           // transaction id stays empty.
           HandlePurchaseResult(true, PurchaseProductInfo(boostName, static_cast<double>(cost), ""));
         }
       }},
      BalanceType::credit);
}

void VBCreditBoostPurchaseService::HandlePurchaseResult(
    bool result, const std::optional<PurchaseProductInfo>& productInfo) {
  Core::Value info;
  // Without product info the value keeps its default state, and the log line is still written.
  if (productInfo) {
    info = Core::Value::Map({{"Id", productInfo->Id},
                             {"Price", productInfo->Price},
                             {"TransactionId", productInfo->TransactionId}});
  }
  Core::LogError(std::string("HandlePurchaseResult  :  resutl = ") + (result ? "True" : "False") +
                 " .....   puchase = " + Core::ToJson(info));
  // Called directly and not from a routine, so the callback runs within the call that reports the
  // outcome, even when that is still inside the query.
  purchaseResultCallback.Take()(result, productInfo);
}

}  // namespace com::qorgames::videobingo
