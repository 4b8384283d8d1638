#include "host/game_services.h"
#include "host/network_services.h"
#include "slots/installers/flow_module.h"
#include "slots/installers/master_installer.h"
#include "slots/installers/ui_module.h"
#include "slots/standalone/debug_dialogues.h"
#include "support/engine/content.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using Modules::Games::IGameReconnectDialogService;

class StandaloneHostTest : public Testing::MachineTest {};

// The host's own reconnect dialog shows nothing.
class VisibleReconnectDialog final : public Core::Object, public IGameReconnectDialogService {
 public:
  void ShowReconnectDialog(Core::Action<> retry, Core::Action<>, const std::string&,
                           const std::string&) override {
    Standalone::DebugReturnToDashboardDialogueService().ShowReconnectOrReturnToDashboardDialogue(retry);
  }
};

TEST_F(StandaloneHostTest, RunsFromTheGamesOwnContextWithTheGuestsBalance) {
  bundle = Testing::PackYaml(R"(
Game:
  extends: test_video/test_video_game
  ContainerMockMonoInstaller: {InitialBalance: 5}
  Context: {installers: [ContainerMockMonoInstaller, MasterInstaller]}
)",
                             app.Types());
  Engine::Node& game = bundle->Load<Engine::Template>("Game")->Instantiate(nullptr, &container);
  Core::Container& services = game.Require<Engine::Context>().GetContainer();
  const auto& balance = services.Resolve<Qor::Services::NetworkServices::IBalanceModel>();
  const auto& activation = services.Resolve<Modules::Games::IGameActivationModel>();
  EXPECT_EQ(balance.Balance(), 5);
  StepUntil([&] { return activation.State() == Modules::Games::GameActivationState::Started; });
  EXPECT_EQ(balance.Balance(), LedgerBalance());
}

TEST_F(StandaloneHostTest, ARetriedSpinIsPaidForAndPlayedOnce) {
  Host().Unbind<IGameReconnectDialogService>();
  Host().Bind<VisibleReconnectDialog>().As<IGameReconnectDialogService>();
  Open("test_video");
  backend.Refuse("/spin$", 400);
  backend.ForceOutcome("win");
  Spin();
  Tap("Lost connection. Try again.");
  EXPECT_TRUE(TakeError("spin response failed: (400)"));
  StepUntilIdle();
  EXPECT_EQ(backend.Requests("/spin$").size(), 2u);
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(StandaloneHostTest, ModulesAreFoundAndReplacedByTheirExactClass) {
  using namespace Installers;
  MasterInstaller master;
  master.configs = {Core::Make<FlowModuleInstaller>(), nullptr, Core::Make<UIModuleInstaller>()};
  const auto replacement = Core::Make<FlowModuleInstaller>();
  master.SetConfig(replacement);
  EXPECT_EQ(master.configs.size(), 3u);
  EXPECT_EQ(master.configs.back().Get(), replacement.Get());
  EXPECT_FALSE(master.ContainsConfig(typeid(RFKConfigurationInstaller)));
}

}  // namespace
}  // namespace Qor::Slots
