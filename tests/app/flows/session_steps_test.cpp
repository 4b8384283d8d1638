/*
 * Checks the conditions and steps that a session's flow is built from. A flag kept for the user is
 * written by one task, cleared by another and compared by a condition with the value it expects,
 * while a feature's switch is read from its parsed config.
 */
#include <gtest/gtest.h>

#include "app/flows/session_tasks.h"
#include "app/users/user.h"
#include "core/json.h"
#include "plinth/feature_config/feature_config_model.h"
#include "support/runtime_test.h"

namespace Qor::Common::Orchestration {
namespace {

using SessionStepsTest = Testing::RuntimeTest;

TEST_F(SessionStepsTest, AFlagReadsFalseUntilItIsSetAndAgainOnceTheSessionIsCleared) {
  const Core::Own<Modules::BrightwellUsers::BrightwellUser> user =
      Core::Make<Modules::BrightwellUsers::BrightwellUser>();
  BoolSessionCondition unchecked(SessionKeys::LegalChecked, false, *user);
  BoolSessionCondition checked(SessionKeys::LegalChecked, true, *user);
  EXPECT_TRUE(unchecked.isMet()) << "a flag never set reads false";
  EXPECT_FALSE(checked.isMet());

  const Core::Own<SetSessionBoolTask> set =
      Core::Make<SetSessionBoolTask>(SessionKeys::LegalChecked, true, *user);
  bool completed = false;
  set->Completed.Add(&owner, [&] { completed = true; });
  // Aborting before Execute reports completion without writing the flag, and the same task can
  // still be executed afterwards.
  set->Abort();
  EXPECT_TRUE(completed) << "an aborted step is done";
  EXPECT_TRUE(unchecked.isMet()) << "and has set nothing";
  set->Execute();
  EXPECT_TRUE(checked.isMet());
  EXPECT_FALSE(unchecked.isMet());

  Core::Make<ClearSessionDataTask>(*user)->Execute();
  EXPECT_TRUE(unchecked.isMet());
}

TEST_F(SessionStepsTest, AFeatureIsEnabledOnlyByASwitchThatIsOn) {
  // A missing key, text that is no boolean and an object all read as switched off, just as an
  // explicit false does.
  const struct {
    const char* config;
    bool isEnabled;
  } cases[] = {
      {R"({})", false},
      {R"({"feature.isEnabled": false})", false},
      {R"({"feature.isEnabled": "soon"})", false},
      {R"({"feature.isEnabled": {"on": true}})", false},
      {R"({"feature.isEnabled": true})", true},
  };
  for (const auto& each : cases) {
    // A fresh model for each case keeps a switch from an earlier config out of the next one.
    const Core::Own<Plinth::FeatureConfig::FeatureConfigModel> features =
        Core::Make<Plinth::FeatureConfig::FeatureConfigModel>();
    features->Update(Core::ParseJson(each.config));
    EXPECT_EQ(IsFeatureEnabledCondition("feature.isEnabled", *features).isMet(), each.isEnabled)
        << each.config;
  }
  // These errors belong to the missing key, the text "soon" and the object, in that order.
  EXPECT_TRUE(TakeError("There is no feature config corresponding to the given key"));
  EXPECT_TRUE(TakeError("not in a format suitable for boolean conversion"));
  EXPECT_TRUE(TakeError("There is no conversion for the given type to bool"));
}

}  // namespace
}  // namespace Qor::Common::Orchestration
