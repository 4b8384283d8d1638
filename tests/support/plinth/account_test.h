#pragma once

#include <functional>
#include <optional>
#include <string>

#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/networking/weft_installer.h"
#include "plinth/orchestration/task.h"
#include "support/backend/local_backend.h"
#include "support/engine/scene_test.h"
#include "support/plinth/recorded_screens.h"

namespace Testing {

// The backend installer on a node of its own, set up as the app's is and pointed at `backend`.
Plinth::Networking::WeftMonoInstaller& AddBackendInstaller(Engine::Scene& scene, LocalBackend& backend);
// Runs it, with the core and bad-network installers, and starts the container. Screens that the container
// lacks are served by RecordedScreens.
void StartAccounts(Core::Container& container, Plinth::Networking::WeftMonoInstaller& installer);

// The real account services against the local backend. Change `installer`, the backend's data and the
// container's bindings first, and then call Start or SignIn.
class AccountTest : public SceneTest {
 protected:
  using SceneTest::SceneTest;
  ~AccountTest() override;

  // Does nothing the second time.
  void Start();
  // Starts, signs a guest in, and loads the balances. The login brings the whole feature configuration.
  void SignIn();

  template <class T>
  T& Get() {
    return container.Resolve<T>();
  }
  std::string UserId() { return Get<Plinth::Authentication::IUserModel>().User().Id(); }
  RecordedScreens& Screens() { return Get<RecordedScreens>(); }

  // Gives `start` a callback, and steps until that has been called:
  //   Await([&](auto done) { service.Fetch(done); });
  bool Await(const std::function<void(Core::Action<>)>& start);
  // The same for a callback with a result.
  template <class T>
  std::optional<T> AwaitResult(const std::function<void(Core::Action<T>)>& start) {
    std::optional<T> result;
    Core::Scope waiting;
    start({&waiting, [&](const T& value) { result = value; }});
    StepUntil([&] { return result.has_value(); });
    return result;
  }
  // Executes the task, and steps until it completes.
  bool Run(const Core::Own<Plinth::Orchestration::ITask>& task);
  // Steps until a dialog has been asked for, and takes it.
  RecordedScreens::Dialog AwaitDialog();

  LocalBackend backend;
  Plinth::Networking::WeftMonoInstaller& installer = AddBackendInstaller(scene, backend);

 private:
  bool started = false;
};

}  // namespace Testing
