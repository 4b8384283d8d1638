/*
 * Implements the balance service with the backend's balance client. The public calls work through
 * private helpers that build the request path, put the reply's amount into the model and offer a
 * retry. The model and the user, authentication and dialog services are held by reference, so they
 * must outlive this object. The using declarations are needed because the overrides would
 * otherwise hide the overloads for the default balance.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plinth/authentication/authentication_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/screens/reconnect_dialog.h"
#include "weft/environment.h"
#include "weft/families/balance.h"

namespace Plinth::Balance {

// The balance service over the backend. Calls are not queued: the model takes whichever reply comes last.
class BalanceService final : public Core::Object, public IBalanceService {
 public:
  // Both constants go into the path of each request, next to the app id and the user's id.
  static constexpr char kIdProvider[] = "weft";
  static constexpr char kEntityType[] = "user";

  // Also builds the client, with the master secret, since SetBalanceAsync signs as master.
  BalanceService(const Weft::SDK::WeftEnvironment& environment, const Weft::SDK::WeftOptions& options,
                 IBalanceModel& model, Authentication::IUserModel& userModel,
                 Authentication::IAuthenticationService& authenticationService,
                 ScreenManagement::IReconnectDialogService& reconnectService);

  using IBalanceService::DeleteBalanceAsync;
  using IBalanceService::LoadBalanceAsync;
  using IBalanceService::SetBalanceAsync;
  using IBalanceService::UpdateBalanceAsync;

  void LoadBalanceAsync(const std::string& balanceId, AmountCallback onComplete,
                        Core::Action<> onFailure = {}) override;
  void UpdateBalanceAsync(const std::string& balanceId, std::int64_t increment, AmountCallback onComplete,
                          Core::Action<> onFailure = {}, bool autoLogout = true,
                          const std::string& source = "", bool freeItems = false,
                          const std::string& clientUuid = "", const std::string& gameId = "") override;
  void SetBalanceAsync(const std::string& balanceId, std::int64_t balance,
                       AmountCallback onComplete) override;
  void DeleteBalanceAsync(const std::string& balanceId, Core::Action<> onComplete) override;

 private:
  // Gets the body of a reply that failed.
  using FailureCallback = Core::Action<std::string>;

  std::string Resolve(const std::string& balanceId) const;
  // Its body is in the source file, so only code there can instantiate it.
  template <class Path>
  Path PathTo(const std::string& id) const;
  // Expects a resolved id: an empty one would be written to whatever balance is the default when
  // the reply comes.
  template <class Result>
  Weft::SDK::ResultCallback<Result> StoreAmount(const std::string& id, AmountCallback onComplete,
                                                FailureCallback onFailure, bool autoLogout = true);
  void OfferRetry(Core::Action<> retry, AmountCallback onComplete, const std::string& body,
                  const std::string& id);

  Core::Own<Weft::SDK::balance::WeftBalanceClient> client;
  std::string appId;
  IBalanceModel& model;
  Authentication::IUserModel& userModel;
  Authentication::IAuthenticationService& authenticationService;
  ScreenManagement::IReconnectDialogService& reconnectService;
};

}  // namespace Plinth::Balance
