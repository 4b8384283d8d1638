/*
 * Follows a player's answers to legal documents from the local record to the backend and back, and
 * checks which user id they are filed under. Answers are first kept locally, OptIn sends them, and
 * a retrieval brings back what the backend holds. The id is that of the signed-in user, else the
 * stored one, else the device's. Preferences are read directly to check the stored format.
 */
#include <gmock/gmock.h>

#include "engine/device/device.h"
#include "plinth/device/device_info.h"
#include "plinth/legal/legal_service.h"
#include "support/plinth/account_test.h"

namespace Plinth::Legal {
namespace {

class LegalTest : public Testing::AccountTest {
 protected:
  LegalTest() { Start(); }

  ILegalService& Service() { return Get<ILegalService>(); }
  Engine::Preferences& Stored() { return app.GetDevice().preferences; }
  // Gives the user id that it was made for.
  std::string Retrieve() {
    Await([&](auto done) { Service().RetrieveTermsAcceptance(done, {}); });
    return backend.Requests("/validateretrieve").back().Query("userId");
  }
};

TEST_F(LegalTest, AnUnknownCountryCountsAsEuropean) {
  const std::tuple<std::optional<std::string>, bool, bool> cases[] = {
      {"de", true, false}, {std::nullopt, true, false}, {"us", false, true}, {"CA", false, false}};
  for (const auto& [country, isEU, isUSA] : cases) {
    // The device description is changed in place, so the service has to look at the country anew
    // for each question.
    Get<Device::IDeviceInfoService>().GetDeviceInfo().Country = country;
    EXPECT_EQ(Service().IsEU(), isEU);
    EXPECT_EQ(Service().IsUSA(), isUSA);
  }
}

TEST_F(LegalTest, TheLastAnswerWinsAndIsKeptByTheBackend) {
  EXPECT_FALSE(Service().DocumentExists("ToS"));
  EXPECT_EQ(Retrieve(), app.GetDevice().Id());
  EXPECT_TRUE(Service().IsNewDocument("ToS"));
  // The backend's documents do not include this one, so the answer is ignored and OptIn finishes
  // with nothing to send.
  Service().UpdateLegalDocumentStatus("Unknown", true);
  Await([&](auto done) { Service().OptIn(done, {}); });
  EXPECT_TRUE(backend.Requests("/opt").empty());

  Service().UpdateLegalDocumentStatus("ToS", true);
  Service().UpdateLegalDocumentStatus("GDPR", true);
  Service().UpdateLegalDocumentStatus("GDPR", false);
  EXPECT_TRUE(Service().IsDocumentLocallyAccepted("ToS") && Service().IsDocumentLocallyRejected("GDPR"));
  Await([&](auto done) { Service().OptIn(done, {}); });
  // Accepted and rejected, without "locally", describe what the backend returned, so the documents
  // must be fetched again before they are checked.
  Retrieve();

  EXPECT_TRUE(Service().IsDocumentAccepted("ToS") && Service().IsDocumentRejected("GDPR"));
  EXPECT_EQ(Stored().GetString("LEGAL_INFO"),
            R"({"UserId":")" + app.GetDevice().Id() + R"(","UserIdType":0})");
}

TEST_F(LegalTest, FailuresKeepWhatWasThere) {
  Retrieve();
  Service().UpdateLegalDocumentStatus("ToS", true);
  backend.Garble("/validateretrieve", "<html>");
  backend.Refuse("/opt", 403);

  // The failure handler receives the unreadable reply itself as its text.
  EXPECT_EQ(AwaitResult<std::string>([&](auto done) { Service().RetrieveTermsAcceptance({}, done); }),
            "<html>");
  AwaitResult<std::string>([&](auto done) { Service().OptIn({}, done); });

  EXPECT_TRUE(Service().IsNewDocument("ToS") && Service().IsDocumentLocallyAccepted("ToS"));
  // A refused OptIn must not store the user as the one who last accepted.
  EXPECT_FALSE(Service().GetLastAcceptedTermsUser());
  errors.clear();
}

TEST_F(LegalTest, TheStoredUserStandsInUntilLoginAndOnlyTheMarksOutliveALogout) {
  // Text that cannot be parsed counts as no stored user, so the device id is used.
  Stored().SetString("LEGAL_INFO", "{damaged");
  EXPECT_EQ(Retrieve(), app.GetDevice().Id());
  // Given both ids, the social one is kept and its type is facebook. The call with two empty ids
  // changes nothing, or "social" would not be sent below.
  Service().StoreOptInLocally("social", "guest");
  Service().StoreOptInLocally("", "");
  Service().StoreLegalMarks({DataTrackingStatus::Denied, true});
  EXPECT_EQ(Service().GetLastAcceptedTermsUser()->UserIdType, LegalInfoVO::LegalUserIdType::facebook);
  EXPECT_EQ(Retrieve(), "social");
  SignIn();
  // Once somebody is signed in, the session's id takes precedence over the stored "social".
  EXPECT_EQ(Retrieve(), UserId());

  Await([&](auto done) { Get<Authentication::IUserService>().Logout(false, "", "", done); });
  EXPECT_FALSE(Service().GetLastAcceptedTermsUser());
  EXPECT_EQ(Stored().GetString("LEGAL_MARKS"), R"({"DataTrackingStatus":2,"IsFromCalifornia":true})");
  EXPECT_EQ(Service().GetLegalMarks()->DataTrackingStatus, DataTrackingStatus::Denied);
}

}  // namespace
}  // namespace Plinth::Legal
