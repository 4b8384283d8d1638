/*
 * Checks that the installer passes on the secrets bound under the id Deployment, blanking the
 * master secret for Auto and keeping it for Integration.
 */
#include "app/startup/backend_installer.h"

#include "support/engine/scene_test.h"

namespace {

using BackendInstallerTest = Testing::SceneTest;

TEST_F(BackendInstallerTest, TheDeploymentSuppliesTheSecretsAndProductionHasNoMaster) {
  using Plinth::Networking::Enviroment;
  container.BindValue(Weft::SDK::WeftEnvironment{.appSecret = "app", .masterSecret = "master"})
      .Id("Deployment");
  auto& installer = scene.CreateNode("Backend").AddInjected<Weft::SDK::WeftMonoInstaller>(container);

  for (const Enviroment selected : {Enviroment::Auto, Enviroment::Integration}) {
    // A fresh child container for each pass keeps the two results apart, while the deployment's
    // binding is still found through the parent.
    Core::Container services(&container);
    installer.SelectedEnviroment = selected;
    installer.InstallBindings(services);

    const auto& bound = services.Resolve<Weft::SDK::WeftEnvironment>();
    EXPECT_EQ(bound.appSecret, "app");
    EXPECT_EQ(bound.masterSecret, selected == Enviroment::Auto ? "" : "master");
  }
}

}  // namespace
