/*
 * Redeems gift codes against a test backend and records what comes of it. Signals and error
 * callbacks append to one shared trace, so a test can check their order as well as their content.
 * Claims change the signed-in user's state on the backend, so a second claim of the same code is
 * refused until it is reset.
 */
#include <gmock/gmock.h>

#include "app/gift/gift_service.h"
#include "support/plinth/account_test.h"

namespace Qor::Modules::Gift {
namespace {

using Services::DeepLinks::DeeplinkGiftDTO;
using Services::DeepLinks::DeepLinkGiftError;

class GiftCodes : public Testing::AccountTest {
 protected:
  GiftCodes() {
    installer.GetNode().Add<GiftInstaller>().InstallBindings(container);
    // The gifts are put in place before the sign-in, one with a single reward and one with two.
    backend.EditData([](Backend::GameData& data) {
      data.gifts = {
          {.key = "ONE", .rewards = {{.type = "token", .amount = 500}}},
          {.key = "TWO", .rewards = {{.type = "token", .amount = 700}, {.type = "medallion", .amount = 2}}}};
    });
    SignIn();
    Bus().Subscribe<Analytics::GiftClaimedSignal>(&owner, [this](const Analytics::GiftClaimedSignal& signal) {
      trace += "claimed " + signal.GiftCurrency + " ";
    });
    Bus().Subscribe<Analytics::GiftClaimFailedSignal>(
        &owner, [this](const Analytics::GiftClaimFailedSignal&) { trace += "failed "; });
  }

  Core::SignalBus& Bus() { return container.Signals(); }
  IGiftService& Gifts() { return Get<IGiftService>(); }

  // Waits for the claim and returns its rewards. An empty list also stands for no result at all,
  // so a refusal is told apart by the error in the trace.
  IGiftService::GiftList Redeem(const std::string& key) {
    return AwaitResult<IGiftService::GiftList>([&](auto done) {
             Gifts().RedeemFromDeepLink(key, {}, "test", 7, done,
                                        {&owner, [this](const DeepLinkGiftError& error) {
                                           trace += "error " + std::to_string(error.ErrorCode);
                                         }});
           })
        .value_or(IGiftService::GiftList{});
  }

  std::string trace;
};

TEST_F(GiftCodes, ABundlesRewardsComeEachWithASignalAndTheSingleFormGetsTheTopOne) {
  const IGiftService::GiftList bundle = Redeem("TWO");
  ASSERT_EQ(bundle.size(), 2u);
  EXPECT_EQ(bundle[1].Type, "medallion");
  EXPECT_EQ(bundle[1].Amount, 2);
  // One signal is sent for each reward, in the order of the bundle.
  EXPECT_EQ(trace, "claimed token claimed medallion ");

  const auto top = AwaitResult<DeeplinkGiftDTO>([&](auto done) { Gifts().Redeem("ONE", done, {}); });
  ASSERT_TRUE(top.has_value());
  EXPECT_EQ(top->Amount, 500);
}

TEST_F(GiftCodes, ARefusedClaimReportsItsCodeAfterTheFailedSignal) {
  Redeem("ONE");
  // The first claim has already written to the trace, so it is cleared to leave the refusal alone.
  trace.clear();
  Gifts().RedeemFromDeepLink("ONE", {}, "test", 0, {}, {&owner, [this](const DeepLinkGiftError& error) {
                                                          trace += "error " + std::to_string(error.ErrorCode);
                                                        }});
  StepUntil([&] { return trace.find("error") != std::string::npos; });
  EXPECT_EQ(trace, "failed error 8400006");
  EXPECT_TRUE(TakeError("already claimed"));
}

TEST_F(GiftCodes, TheTestResetLetsTheUserClaimAgainWithoutMasterRightsForTheirClaims) {
  Redeem("ONE");
  Gifts().CleanAssignTest("ONE", UserId());
  // The wait ends when the request is counted; the further steps give its reply time to arrive
  // before the next claim.
  StepUntil([&] { return backend.Requests("/gift/v1/clean/").size() == 1; });
  Step(5);
  EXPECT_EQ(Redeem("ONE").size(), 1u);
  // The 1,000 is two claims of 500, so both were paid.
  EXPECT_EQ(backend.Balance(UserId()), 1'000'000 + 1'000);
}

TEST_F(GiftCodes, AReplyWithoutItsRewardPaysNothing) {
  // The reply names the key but holds no reward, and that must give an empty list rather than a
  // made-up gift.
  backend.Garble("/gift/v1/claim/", R"({"key": "ONE"})");
  EXPECT_TRUE(Redeem("ONE").empty());
}

}  // namespace
}  // namespace Qor::Modules::Gift
