/*
 * Declares the live promotion service, which adds the backend and the player's session to the list
 * and the timer kept by ExpiringPromotions. The base class calls two overrides: one converts a
 * record, the other decides whether the timer restarts when the focus returns. A stored copy of
 * the session token tells whether the list can answer without a request.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/promotions/expiring_promotions.h"
#include "weft/environment.h"
#include "weft/families/promotions.h"

namespace Plinth::Promotions {

// The promotions that the backend has for the player. A logout stops the watch and leaves the list.
class PromotionService final : public ExpiringPromotions {
 public:
  static constexpr char IMAGE_FOLDER_NAME[] = "promotions";
  // The backend's types of promotion.
  static constexpr char STORE_KEY[] = "store";
  static constexpr char POPUP_KEY[] = "popup";

  PromotionService(const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
                   Authentication::IAuthenticationService& authenticationService,
                   AssetLoading::IImageLoadingService& imageLoadingService,
                   Authentication::IUserService& userService, Engine::Device& device);

  void CleanCache() override;
  void GetTodayPromotionsAsync(Core::Action<PromotionList> callback, Core::Action<> error = {}) override;
  void GetPromotionByIdAsync(const std::string& id, PromotionCallback callback,
                             Core::Action<> error = {}) override;
  PromotionList GetAllPromotionsOfTypeBySaleName(const std::vector<PromotionType>& allowedTypes,
                                                 const std::string& saleNamePrefix) const override;

 private:
  // Read anew at each call, whereas cachedSessionToken is a copy; that is why the two differ once
  // the session has changed.
  const std::string& SessionToken() const { return authenticationService.CurrentSession().SessionToken; }
  void OnTodayPromotions(const Weft::SDK::promotions::Result::CurrentPromotionResult& result,
                         const Core::Action<PromotionList>& callback);
  void GetPromotionFromWeftPromotion(const Record& record, PromotionCallback callback) override;
  // Keeps a returning focus from restarting the timer after a logout, for as long as there is no
  // valid session.
  bool ShouldResume() const override { return authenticationService.HasValidSession(); }
  void OnUserLogout() { CancelTimer(); }

  // Not owned, and read on each request, so it must outlive the service.
  Authentication::IAuthenticationService& authenticationService;
  Core::Own<Weft::SDK::promotions::WeftPromotions> client;
  // The session for which the list answers, if any.
  std::optional<std::string> cachedSessionToken;
};

}  // namespace Plinth::Promotions
