// The round's adapter against the real local backend, with a guest signed in through the app's accounts.
#pragma once

#include "core/json.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/crypto.h"
#include "games/video_bingo/round/network_service.h"
#include "games/video_bingo/utils/cipher.h"
#include "host/game_services.h"
#include "host/network_services.h"
#include "support/backend/backend_client.h"
#include "support/plinth/account_test.h"
#include "weft/weft_service.h"

namespace com::qorgames::videobingo::Testing {

// Has to match the key the ball list was enciphered with, or Balls gets no readable JSON.
inline constexpr char kBallListKey[] = "ravenwoodlanternsq";

class RoundBackendTest : public ::Testing::AccountTest {
 protected:
  RoundBackendTest() {
    // Signing in comes first, so that the services made below have a session to ask for. `weft`
    // already exists at this point, made by its initialiser before the body runs.
    SignIn();
    users = Core::Make<Users>(Get<Plinth::Authentication::IAuthenticationService>());
    reconnect = Core::Make<Reconnect>(Screens());
    network = Core::Make<VBWeftService>(*users, *reconnect, *weft);
  }

  // The reply, once the callback has it; absent when it never came.
  template <class T>
  std::optional<T> Await(const std::function<void(Core::Action<T>)>& start) {
    return AwaitResult<T>(start);
  }
  // Buys a boost's product in the store for the signed-in player, as the game does before it asks for it.
  void BuyBoost(const std::string& sku) {
    ::Testing::BackendClient client(backend.Environment());
    // This client is separate from the app's own and knows nothing of the sign-in, so it is given
    // the user and the session by hand.
    client.userId = UserId();
    client.sessionToken = Get<Plinth::Authentication::IAuthenticationService>().CurrentSession().SessionToken;
    const Core::Value order = Core::Value::Map({{"_id", sku}, {"currency", "USD"}, {"quantity", 1}});
    // The transaction id is built from the sku alone, so buying the same boost twice sends the
    // same id.
    const Core::Value receipt =
        Core::Value::Map({{"Store", "LocalStore"}, {"TransactionID", "bought " + sku}, {"Payload", sku}});
    // The order must be started before it can be verified, since its _id goes into this request;
    // the receipt travels as JSON in Base64.
    const Core::Value verify =
        Core::Value::Map({{"orderId", client.Post("/store/v1/orders/start", order).json["_id"]},
                          {"receipt", Core::ToBase64(Core::ToJson(receipt))}});
    // A failure here leaves only this function, and the calling test goes on.
    ASSERT_EQ(client.Post("/store/v1/orders/verify", verify).status, 200);
  }
  static std::vector<CallerBall> Balls(const std::string& enciphered) {
    // The deciphered text is just the list, so it is wrapped under its field name to be read as a
    // whole record. The balls are returned by value, as the record ends with the statement.
    return ReadRecord<BallsToCallVO>(
               Core::Value::Map({{"ballsToCall", Core::ParseJson(EncryptionUtilXTea::Decryptstring(
                                                     enciphered, kBallListKey))}}))
        ->ballsToCall;
  }
  static std::set<std::string> Numbers(const std::vector<CallerBall>& balls) {
    std::set<std::string> numbers;
    for (const CallerBall& ball : balls) numbers.insert(ball.ballNumber);
    return numbers;
  }

  class Users final : public Core::Object, public Qor::Services::NetworkServices::INetworkUserService {
   public:
    explicit Users(Plinth::Authentication::IAuthenticationService& authentication)
        : authentication(authentication) {}
    // Asked anew on each call, so a session that changes later is seen.
    Plinth::Authentication::NetworkSession CurrentSession() const override {
      return authentication.CurrentSession();
    }

   private:
    Plinth::Authentication::IAuthenticationService& authentication;
  };

  // Passes the dialog on to the app's screens, where a test can find and accept it.
  class Reconnect final : public Core::Object, public Qor::Modules::Games::IGameReconnectDialogService {
   public:
    explicit Reconnect(Plinth::ScreenManagement::IReconnectDialogService& screens) : screens(screens) {}
    void ShowReconnectDialog(Core::Action<> reconnect, Core::Action<> cancel, const std::string& response,
                             const std::string& message) override {
      screens.ShowReconnectDialog(reconnect, cancel, response, message);
    }

   private:
    Plinth::ScreenManagement::IReconnectDialogService& screens;
  };

  // The adapter is built on references to the three objects above it. Members are destroyed in
  // reverse order, so `network` has to stay last.
  Core::Own<Users> users;
  Core::Own<Reconnect> reconnect;
  Core::Own<Weft::SDK::WeftService> weft = Core::Make<Weft::SDK::WeftService>(backend.Environment());
  Core::Own<VBWeftService> network;
};

}  // namespace com::qorgames::videobingo::Testing
