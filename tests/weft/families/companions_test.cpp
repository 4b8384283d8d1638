// The hand-written companions of the generated clients.
#include "weft/composite_helper.h"
#include "weft/families/ads.h"
#include "weft/families/family_fixture.h"
#include "weft/families/slots.h"
#include "weft/families/users.h"
#include "weft/featureconfig_extended.h"
#include "weft/weft_service.h"

namespace {

using namespace Weft::SDK;

class CompositeHelperTest : public Testing::FamilyTest {
 protected:
  // Runs one batch against a scripted reply and returns the helper once that reply is in, so a
  // test can go straight to the Extract calls. It needs no callback, because the helper itself
  // keeps the reply.
  Core::Own<CompositeHelper> Executed(int status, std::string reply) {
    auto helper = CompositeHelper::Of(*Build<composite::WeftCompositeClient>(), "batch");
    Script(status, std::move(reply));
    helper->Execute(nullptr);
    Exchange();
    return helper;
  }
};

TEST_F(CompositeHelperTest, SignsInWithOneBatch) {
  // Two entries share the alias authenticateCommand. The checks below expect the first, with
  // status 201, and not the later 500.
  Script(200, R"({"commands":[
      {"alias":"authenticateCommand","status":201,"data":[{"sessionToken":"t","_id":"u1"}]},
      {"alias":"authenticateCommand","status":500,"data":[{}]},
      {"alias":"getFeaturesCommand","status":200,"data":[{"key":"a"},{"key":"b"}]}]})");
  std::optional<users::Result::PostUsersAuthenticateResult> login;
  std::optional<featureconfig::Result::GetConfigurationResult> features;
  // The reply arrives only in Exchange, after With has returned, and the completion callback still
  // uses `batch` then, so the helper has to live until that point. The results go into optionals
  // declared outside, where the checks can reach them.
  CompositeHelper::With(
      *Build<composite::WeftCompositeClient>(), "authenticateUser", [&](CompositeHelper& batch) {
        const std::vector<users::Model::CredentialModel> credentials{{.type = "silent", .silentId = "d1"}};
        batch.Parameter("credentials", credentials)
            .Parameter("profile", Core::Value::Map())
            .Parameter("deviceId", "d1");
        batch.Execute({&owner, [&] {
                         login = batch.ExtractResultAs<decltype(login)::value_type>("authenticateCommand");
                         features =
                             batch.ExtractResultAs<decltype(features)::value_type>("getFeaturesCommand");
                       }});
      });
  Exchange();

  // Parameters keep the order in which they were set, and the empty map is sent as `{}`.
  EXPECT_EQ(LastRequest().body, R"({"name":"authenticateUser","parameters":{"credentials":)"
                                R"([{"type":"silent","silentId":"d1"}],"profile":{},"deviceId":"d1"}})");
  EXPECT_EQ(Signer(LastRequest()), "app");
  EXPECT_EQ(login.value().ResponseStatusCode(), 201);
  // The result holds just the command's own element of `data`, not the reply to the whole batch.
  EXPECT_EQ(login->getResponseJson(), R"({"sessionToken":"t","_id":"u1"})");
  EXPECT_EQ(login->AuthenticatedModel.value()._id, "u1");
  EXPECT_EQ(features.value().UserConfigModel.value().at(1).key, "b");
}

TEST_F(CompositeHelperTest, AReplyFreesTheParametersForTheNextRun) {
  const auto helper = CompositeHelper::Of(*Build<composite::WeftCompositeClient>(), "batch");
  // A standing handler answers both runs, whereas Script covers a single request.
  server.Handle([](const Testing::HttpRequest&) { return Testing::HttpReply{200, "{}"}; });
  helper->Parameter("a", 1).Parameter("b", 1).Execute(nullptr);
  // The name `a` is taken while the first run is under way, so setting it again throws.
  EXPECT_THROW(helper->Parameter("a", 2), std::invalid_argument);
  Exchange();

  helper->Parameter("a", 2).SessionToken("token").Execute(nullptr);
  Exchange();
  // `b` is gone although nobody set it again: the reply cleared the whole set of parameters.
  EXPECT_EQ(LastRequest().body, R"({"name":"batch","parameters":{"a":2}})");
  // Giving a session token moves the signature from the app secret to the user secret.
  EXPECT_EQ(Signer(LastRequest()), "user|token");
}

TEST_F(CompositeHelperTest, AMissingCommandIsNoErrorButAnIncompleteOneIs) {
  using Login = users::Result::PostUsersLoginResult;
  using User = users::Model::UserModel;
  const auto helper = Executed(200, R"({"commands":[{"alias":"empty","status":404,"data":[]},
      {"alias":"noData","status":200}, {"alias":"noStatus","data":[{"_id":"u1"},{"_id":"u2"}]}]})");

  // Aliases are matched with their case, so `Empty` names no command, and that gives an empty
  // optional and not an exception.
  EXPECT_FALSE(helper->ExtractResultAs<Login>("Empty"));
  // What the entry `empty` gives depends on the result type: these two come back without a value,
  // while Login throws below.
  EXPECT_FALSE(helper->ExtractResultAs<users::Result::PostUsersLogoutResult>("empty"));
  EXPECT_FALSE(helper->ExtractResultAs<ads::Result::ReadAdsConfigResult>("empty"));
  // Each entry lacks something that a Login result needs: an element in `data`, the `data` itself,
  // or the status.
  for (const char* alias : {"empty", "noData", "noStatus"}) {
    EXPECT_THROW(helper->ExtractResultAs<Login>(alias), Core::ConversionError) << alias;
  }
  EXPECT_EQ(helper->ExtractResultCode("empty"), 404);
  // Reading a plain model is more lenient: an empty list gives a default model, a missing status
  // does not matter, and of several elements the first is taken.
  EXPECT_EQ(helper->ExtractResult<User>("empty")._id, "");
  EXPECT_EQ(helper->ExtractResult<User>("noStatus")._id, "u1");
  EXPECT_EQ(helper->ExtractListResult<User>("noStatus").at(1)._id, "u2");
  EXPECT_TRUE(helper->ExtractListResult<User>("other").empty());

  // Readable JSON without `commands` throws, but a body that is no JSON only gives an empty code,
  // with the failure left in the log.
  EXPECT_THROW(Executed(200, "{}")->ExtractResultCode("any"), Core::ConversionError);
  EXPECT_FALSE(Executed(200, "unreadable")->ExtractResultCode("any"));
  EXPECT_TRUE(TakeError("postCommandsBatchExecute response failed: (200)  unreadable"));
}

using ExtendedClientTest = Testing::FamilyTest;

TEST_F(ExtendedClientTest, AddsEachMissingDefaultOnceAndKeepsWhatTheBackendSent) {
  std::vector<featureconfig::Result::GetConfigurationResult> results;
  Script(200, R"([{"key":"other"},{"key":"assetsQuality","value":{"assetsQuality":"high"}}])");
  Build<featureconfig::WeftFeatureconfigExtendedClient>()->getConfiguration(
      "token", {{"keys", R"(["s3BucketUrl","assetsQuality","noDefault","s3BucketUrl"])"}}, Into(results));
  Exchange();

  const auto& entries = results.at(0).UserConfigModel.value();
  // The backend sent two entries and one is added. s3BucketUrl is asked for twice but filled in
  // once, assetsQuality is already there with `high`, and noDefault has nothing to fill in, so 2 +
  // 1 = 3. Added entries follow the ones that were sent.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].value["assetsQuality"], "high");
  EXPECT_EQ(entries[2].key, "s3BucketUrl");
}

TEST_F(ExtendedClientTest, AFailedFetchReadsAsASuccessWithTheDefaults) {
  std::vector<featureconfig::Result::GetContextConfigurationResult> results;
  Build<featureconfig::WeftFeatureconfigExtendedClient>()->getContextConfiguration(
      {.keys = featureconfig::KeyListModel{"assetsQuality"}}, Into(results));
  Exchange();

  EXPECT_TRUE(TakeError("getContextConfiguration response failed: (404)"));
  // No reply was scripted, and the server answered 404. The caller still sees a 200 with default
  // entries, so the log line above is the only trace of the failure.
  EXPECT_EQ(results.at(0).ResponseStatusCode(), 200);
  EXPECT_EQ(results[0].getWeftCode(), 800000);
  EXPECT_EQ(results[0].UserConfigModel.value().at(0).value["assetsQuality"], "mid");
}

using WeftServiceTest = Testing::FamilyTest;

TEST_F(WeftServiceTest, SetDebugReachesEarlierClientsUnlessTheyHaveOptionsOfTheirOwn) {
  WeftService service(environment);
  const auto sharing = service.GetWeftUserClient();
  // Both clients exist before SetDebug is called, which is what shows that the change reaches a
  // client already handed out.
  const auto independent = service.GetWeftUserClient(options);
  service.SetDebug(true);

  // The independent client has to go first: once the sharing one has written its note, an empty
  // `notes` could no longer prove anything.
  independent->postUsersLogout("token", nullptr);
  Exchange();
  EXPECT_TRUE(notes.empty());
  sharing->postUsersLogout("token", nullptr);
  Exchange();
  EXPECT_THAT(notes, Contains(testing::HasSubstr("[Api Call][POST]")));
  EXPECT_EQ(Signer(LastRequest()), "user|token");
}

TEST_F(WeftServiceTest, ClientsNeverHoldTheMasterSecret) {
  // The environment does carry a master secret, yet the service does not pass it on. The service
  // is a temporary that ends with this statement, so the client must be able to outlive it.
  const auto client = WeftService(environment).GetWeftSlotsClient().As<slots::WeftSlotsClient>();
  client->SetOperateAsMaster(true);
  client->games(nullptr);
  EXPECT_TRUE(TakeError("Master secret key not set"));
}

}  // namespace
