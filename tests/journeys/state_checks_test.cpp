// Whatever may ask the app to go elsewhere from several states asks only where the state allows it.
#include <map>

#include "app/flows/states.h"
#include "app/game_integration/presentation_adapters.h"
#include "app/sublobby/sublobby_activation.h"
#include "host/game_activation.h"
#include "plinth/authentication/user_service.h"
#include "plinth/orchestration/orchestrator.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

using Plinth::Orchestration::IOrchestrator;

class StateChecks : public Testing::AppTest {
 protected:
  struct Caller {
    std::string name;
    std::string trigger;
    std::function<void()> call;
  };

  // Calls each caller whose trigger this state neither permits nor ignores: nothing may come of it.
  void CallWhereRefused() {
    const std::string state = Get<IOrchestrator>().State();
    for (const Caller& caller : callers) {
      if (Get<IOrchestrator>().CanFire(caller.trigger)) continue;
      SCOPED_TRACE(caller.name + " in " + state);
      EXPECT_NO_THROW(caller.call());
      EXPECT_EQ(Get<IOrchestrator>().State(), state);
      ++refusedIn[caller.name];
    }
  }

  const std::vector<Caller> callers = {
      {"a machine's launch", "LOAD_GAME",
       [this] { Get<Games::IGameActivationService>().LoadGame("gorse_slots", "unlock_game_popup", -1); }},
      {"a hall's launch", "LOAD_SUBLOBBY",
       [this] { Get<Sublobby::ISublobbyActivationService>().LoadSublobby("slots", "lobby"); }},
      {"a machine's own way out", "LOAD_DASHBOARD_INTERNAL",
       [this] {
         Common::Orchestration::AppOrchestrator(Get<IOrchestrator>())
             .Fire(Common::Orchestration::AppTrigger::LOAD_DASHBOARD, "game", "", {}, "");
       }},
  };
  std::map<std::string, int> refusedIn;
};

TEST_F(StateChecks, CallersThatMayFireFromSeveralStatesCheckTheStateFirst) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-machine"));
  Get<IOrchestrator>().Fire(Brightwell::BrightwellTrigger::LOAD_DASHBOARD_INTERNAL);
  ASSERT_EQ(Get<IOrchestrator>().State(), "LOADING_DASHBOARD_INTERNAL");
  CallWhereRefused();
  Run("wait-state DASHBOARD");
  CallWhereRefused();

  // A profile change made as the logout begins can reach the backend after the session has ended: the backend
  // refuses it, and the app logs that.
  driver.AllowError("The session is not valid");
  driver.AllowError("Profile update failed");
  Get<Plinth::Authentication::IUserService>().Logout();
  driver.WaitFor("the logout", [this] { return Get<IOrchestrator>().State() == "LOGOUT"; });
  CallWhereRefused();
  Run("wait-text \"PLAY AS GUEST\"");

  for (const Caller& caller : callers) EXPECT_GT(refusedIn[caller.name], 0) << caller.name;
}

}  // namespace
}  // namespace Qor::Modules
