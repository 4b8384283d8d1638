// The app's own client against the backend: a reply that it cannot read, or one with another status than it
// expects, is an error line and fails the test.
#include "backend/backend_fixture.h"
#include "backend/video_bingo/ball_cipher.h"
#include "core/crypto.h"
#include "support/engine/http_server.h"
#include "support/runtime_test.h"
#include "weft/families/balance.h"
#include "weft/families/devices.h"
#include "weft/families/featureconfig.h"
#include "weft/families/jackpots.h"
#include "weft/families/legal.h"
#include "weft/families/progression.h"
#include "weft/families/store.h"
#include "weft/families/users.h"
#include "weft/families/videobingo.h"
#include "weft/host.h"

namespace Backend {
namespace {

namespace SDK = Weft::SDK;

class RealClient : public Testing::RuntimeTest {
 protected:
  RealClient() {
    SDK::WeftMonobehavior::InitWeft();
    player.SignInAsGuest();
  }

  template <class Client>
  Core::Own<Client> Make() {
    return Client::Builder().Build(backend.Environment(), SDK::WeftOptions());
  }

  // Runs a call, to which it gives the callback, until its result is there.
  template <class Result>
  Result Await(const std::function<void(Core::Action<const Result&>)>& call) {
    std::optional<Result> result;
    call({&owner, [&](const Result& given) { result = given; }});
    for (int frame = 0; frame < 300 && !result; ++frame) Testing::StepWithNetwork();
    return result.value();
  }

  Testing::LocalBackend backend;
  Testing::BackendClient player{backend.Environment()};
  const std::string& token = player.sessionToken;
};

TEST_F(RealClient, ALoginTellsTheRuntimesTime) {
  runtime.Step(3600);
  const auto users = Make<SDK::users::WeftUsersClient>();
  const SDK::users::Model::UserModel user{.credentials = {{.type = "silent", .silentId = "new"}}};
  const auto login = Await<SDK::users::Result::PostUsersAuthenticateResult>(
      [&](auto done) { users->postUsersAuthenticate(user, done); });

  const std::string loginDate = login.AuthenticatedModel.value().profile["lastLoginDate"].Text();
  EXPECT_NEAR((Core::DateTime::Parse(loginDate) - Core::UtcNow()).TotalSeconds(), 0, 1);
  EXPECT_NEAR((login.getServerTimeUtc().value() - Core::UtcNow()).TotalSeconds(), 0, 1);
}

TEST_F(RealClient, EscapedPathsAndQueriesKeepTheirSignature) {
  const auto devices = Make<SDK::devices::WeftDevicesClient>();
  const auto link = Await<SDK::devices::Result::LinkResult>(
      [&](auto done) { devices->link({.deviceId = "ANDROID_ID:a b/é"}, token, done); });
  EXPECT_EQ(link.DevicesV1DevicesResponseModel.value().id, "ANDROID_ID:a b/é");

  const auto features = Make<SDK::featureconfig::WeftFeatureconfigClient>();
  const auto configuration = Await<SDK::featureconfig::Result::GetConfigurationResult>(
      [&](auto done) { features->getConfiguration(token, {{"keys", R"(["credits.isEnabled"])"}}, done); });
  EXPECT_EQ(configuration.UserConfigModel.value().at(0).value["credits.isEnabled"], Core::Value(false));
}

TEST_F(RealClient, ARepeatedPostIsCountedOnce) {
  backend.Intercept("/adjustment/", [](const Request&, const std::function<Reply()>& answer) {
    answer();
    return Reply::Error(504, "The reply was lost on the way.");
  });
  const auto balances = Make<SDK::balance::WeftBalanceClient>();
  const auto adjusted = Await<SDK::balance::Result::PostAdjustmentResult>([&](auto done) {
    balances->postAdjustment({.value = 4e15, .clientUUID = "once"},
                             {.idProvider = "weft",
                              .appId = backend.Environment().appId,
                              .entityType = "user",
                              .entityId = player.userId,
                              .balanceType = "token"},
                             token, {}, done);
  });
  EXPECT_EQ(backend.Requests("/adjustment/").size(), 2u);
  EXPECT_EQ(adjusted.BalanceV1AdjustmentResponseModel.value().balanceValue, 4e15 + kWelcomeTokens);
}

TEST_F(RealClient, TheLobbysRecordsAreReadable) {
  const auto store = Make<SDK::store::WeftStoreClient>();
  const auto products =
      Await<SDK::store::Result::GetProductsResult>([&](auto done) { store->getProducts(token, {}, done); });
  EXPECT_EQ(products.StoreV1ProductsResponseModel.value().at(0).prices.at(0).currencyType, "REAL");
  const auto order = Await<SDK::store::Result::PostStartOrderResult>([&](auto done) {
    store->postStartOrder({._id = "tokens_bag", .currency = "USD", .quantity = 1}, token, done);
  });
  EXPECT_EQ(order.StoreV1OrderModel.value().state, "PAYMENT_PENDING");
  const auto consumed = Await<SDK::store::Result::ConsumeInventoryItemResult>(
      [&](auto done) { store->consumeInventoryItem({.productId = "gorse_slots"}, token, {}, done); });
  EXPECT_EQ(consumed.StoreV1InventoryItemModel.value().quantity, 0);

  const auto progression = Make<SDK::progression::WeftProgressionClient>();
  const auto levelUp = Await<SDK::progression::Result::ContributeResult>([&](auto done) {
    progression->contribute({.contributions = Core::Value::Map({{"global-bw3", 100}})}, token, done);
  });
  EXPECT_EQ(levelUp.ProgressionV1MyProgressionModel.value().progressions.at("global-bw3").level, 2);

  const auto legal = Make<SDK::legal::WeftLegalClient>();
  const auto documents = Await<SDK::legal::Result::GetLegalDocumentValidateRetrieveResult>(
      [&](auto done) { legal->getLegalDocumentValidateRetrieve({{"userId", "device"}}, done); });
  EXPECT_EQ(documents.LegalDocRetrieveSearchModel.value().data.at(0).status, "required");
}

TEST_F(RealClient, ALostConnectionIsStatusZeroAndAnOldSessionTheSessionError) {
  const auto progression = Make<SDK::progression::WeftProgressionClient>();
  const auto fetch = [&] {
    return Await<SDK::progression::Result::MyProgressionResult>(
        [&](auto done) { progression->myProgression(token, {}, done); });
  };
  backend.Disconnect("GET /progression/v1/user/me$");
  EXPECT_EQ(fetch().ResponseStatusCode(), 0);
  EXPECT_EQ(fetch().ResponseStatusCode(), 200);
  runtime.Step(Core::TimeSpan::FromDays(91).TotalSeconds());
  EXPECT_EQ(fetch().WeftError().code, ErrorCode::kInvalidSessionToken);
  EXPECT_TRUE(TakeError("myProgression response failed"));
}

// Each request is refused once, and those that pay are then carried out with their reply lost, before the
// app's transport gets an answer. A power-up takes nothing from the ledger, and a second one is a second
// purchase.
TEST_F(RealClient, AVideoBingoRoundIsOnTheLedgerOnceThoughEveryRequestFails) {
  namespace Bingo = SDK::videobingo;
  for (const char* part : {"/playbingo$", "/powerup$", "/verifybingo$", "/claim/video_bingo/"}) {
    backend.Refuse(part, 500);
    backend.Intercept(part, [](const Request&, const std::function<Reply()>& answer) {
      answer();
      return Reply::Error(500, "The reply was lost on the way.");
    });
  }
  backend.With([](Services& services) { services.forcedBingoPatterns.push_back(5); });
  const auto bingo = Make<Bingo::WeftVideobingoClient>();

  const auto config =
      Await<Bingo::Result::GetEngineConfigResult>([&](auto done) { bingo->getEngineConfig(token, done); });
  EXPECT_EQ(config.EngineConfigResponseModel.value().result["betOptions"][2], Core::Value(500));
  const auto play = Await<Bingo::Result::PostPlayBingoHandlerResult>([&](auto done) {
    bingo->postPlayBingoHandler({.betUnit = 500,
                                 .cardCount = 4,
                                 .isWildBallSelected = false,
                                 .isBonusPatternSelected = false,
                                 .isExtraPatternSelected = false,
                                 .applyFTUE = false,
                                 .isFreeRoundSelected = false},
                                token, done);
  });
  const Core::Value round = play.PlayBingoResponseModel.value().result;
  // The extra balls are bought first, as the game buys them through the store.
  const std::string orderId =
      player
          .Post("/store/v1/orders/start",
                Core::ParseJson(R"({"_id":"vb_extra_balls_1","currency":"USD","quantity":1})"))
          .json["_id"]
          .Text();
  const Core::Value receipt =
      Core::ParseJson(R"({"Store":"LocalStore","TransactionID":"1","Payload":"vb_extra_balls_1"})");
  ASSERT_EQ(
      player
          .Post("/store/v1/orders/verify",
                Core::Value::Map({{"orderId", orderId}, {"receipt", Core::ToBase64(Core::ToJson(receipt))}}))
          .status,
      200);
  const auto extraBalls = Await<Bingo::Result::PutPowerUpHandlerResult>([&](auto done) {
    bingo->putPowerUpHandler({.betUnit = 500,
                              .cardCount = 4,
                              .applyWildBall = false,
                              .wildNumber = 0,
                              .applyGuaranteedSingleDaub = false,
                              .applyGuaranteedDoubleDaub = false,
                              .applyExtraBall = true},
                             token, done);
  });
  const std::string balls = DecipherBallList(
      extraBalls.PowerUpResponseModel.value().result["ballsToCall"].Text(), "ravenwoodlanternsq");
  EXPECT_EQ(Core::ParseJson(balls).Size(), 37u) << "three extra balls";

  const auto jackpots = Make<SDK::jackpots::WeftJackpotsClient>();
  const auto claim = Await<SDK::jackpots::Result::PostJackpotClaimResult>([&](auto done) {
    jackpots->postJackpotClaim({.data = Core::Value::Map({{"HighestBingoOnCard", 5}})},
                               {.gameId = "video_bingo", .tier = "video_bingo"}, token, done);
  });
  const std::int64_t prize = claim.JackpotClaimModel.value().amount.value();

  Core::Value daubs = Core::Value::Array();
  for (const Core::Value& card : round["cards"].Items()) {
    Core::Value numbers = Core::Value::Array({"-1"});
    for (const Core::Value& column : card["card"].Items()) {
      for (const Core::Value& number : column.Items()) {
        if (!number.Text().empty() && balls.find('"' + number.Text() + '"') != std::string::npos)
          numbers.Add(number);
      }
    }
    daubs.Add(numbers);
  }
  const auto verified = Await<Bingo::Result::PutVerifyBingoHandlerResult>([&](auto done) {
    bingo->putVerifyBingoHandler({.betUnit = 500,
                                  .cardCount = 4,
                                  .verifyBingo = true,
                                  .daubedBallList = Core::ToJson(daubs),
                                  .isBonusPatternSelected = false,
                                  .isExtraPatternSelected = false},
                                 token, done);
  });
  const std::int64_t payout = verified.VerifyBingoResponseModel.value().result["totalPayout"].ToInt64();
  EXPECT_GT(payout, 0) << "five patterns on the first card";
  EXPECT_EQ(backend.Requests("/verifybingo").size(), 3u);

  std::vector<std::string> sources;
  for (const LedgerEntry& entry : backend.Ledger(player.userId)) sources.push_back(entry.source);
  EXPECT_EQ(sources, (std::vector<std::string>{"welcome", "videoBingoBet", "jackpot", "videoBingoWin"}));
  EXPECT_EQ(backend.Balance(player.userId), kWelcomeTokens - 2000 + prize + payout);
  EXPECT_EQ(verified.VerifyBingoResponseModel.value().result["newGameState"]["tokenBalance"],
            Core::Value(backend.Balance(player.userId)));
}

}  // namespace
}  // namespace Backend
