// The level bar's animation from the value it rests at to the next one.
#include <gmock/gmock.h>

#include "app/fx/listeners.h"
#include "app/levels/level_view.h"
#include "core/type_registry.h"
#include "engine/content/bundle.h"
#include "engine/content/template.h"
#include "engine/register.h"
#include "plinth/assets/installer.h"
#include "plinth/register.h"
#include "plinth/screens/screen_model_mock.h"
#include "support/app/game_host_test.h"
#include "support/engine/content.h"

namespace Qor::Modules::Level {
namespace {

// The bar alone: the values are set on it by the test.
class HeldPresenter final : public UI::Presenter<LevelView> {};

class LevelBar : public Testing::GameHostTest {
 protected:
  LevelBar() {
    Engine::Register(types);
    Plinth::Register(types);
    types.Add<LevelView, FX::VFXServiceListener>();
    container.Bind<FX::VFXService>().As<FX::IVFXService>();
    container.Bind<Plinth::ScreenManagement::Mocks::ScreenModelMock>()
        .As<Plinth::ScreenManagement::IScreenModel>();
    container.Install<Plinth::AssetLoading::AssetLoadingMonoInstaller>();
    UI::BindViewToPresenter<LevelView, HeldPresenter>(container);
    Start();
    Engine::Node& node = Testing::PackYaml(R"(
Bar:
  VFXServiceListener: {fxTarget: Number}
  LevelView: {levelText: Number, expBar: Fill, expNumber: Percent, xpAnimationTimePerLevel: 5, fxListener: .}
  children:
    Number: {Label: {}}
    Percent: {Label: {}}
    Fill: {Slider: {}}
)",
                                           types)
                             ->Load<Engine::Template>("Bar")
                             ->Instantiate(&scene.Root(), &container);
    bar = node.Get<LevelView>();
    percent = node.Find("Percent")->Get<Engine::Label>();
    number = node.Find("Number")->Get<Engine::Label>();
    fill = node.Find("Fill")->Get<Engine::Slider>();
    Step();
  }

  Core::TypeRegistry types;
  Core::Ref<LevelView> bar;
  Core::Ref<Engine::Label> percent;
  Core::Ref<Engine::Label> number;
  Core::Ref<Engine::Slider> fill;
};

// The gain starts from an empty bar: from a full one it would have nothing to animate and jump to the end.
TEST_F(LevelBar, ABarRestingFullAnimatesTheNextValueFromEmpty) {
  bar->SetExperience(4, 1, false);
  EXPECT_EQ(percent->text, "0%");
  bar->SetExperience(4, 0.5f, false);
  StepSeconds(1);
  EXPECT_GT(fill->Value(), 0.05f);
  EXPECT_LT(fill->Value(), 0.45f);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(fill->Value(), 0.5f);
  EXPECT_EQ(percent->text, "50%");
}

// 0.8 of level 4 runs to 1.2: the level-up is announced as the bar passes the level's end, and the level
// shown changes only when the bar stops.
TEST_F(LevelBar, ALevelUpIsAnnouncedAsTheBarRunsOverAndShownWhenItStops) {
  std::vector<std::int32_t> announced;
  bar->OnLevelUp.Add(&owner, [&](std::int32_t level) { announced.push_back(level); });
  bar->SetExperience(4, 0.8f, false);
  bar->SetExperience(5, 0.2f, false);
  bar->NotifyLevelUP();
  StepSeconds(0.5);
  EXPECT_TRUE(announced.empty());
  EXPECT_GT(fill->Value(), 0.8f);
  ASSERT_TRUE(StepUntil([&] { return !announced.empty(); }, 3));
  EXPECT_THAT(announced, testing::ElementsAre(5));
  EXPECT_EQ(number->text, "4");
  StepSeconds(2);
  EXPECT_EQ(number->text, "5");
  EXPECT_EQ(percent->text, "20%");
}

}  // namespace
}  // namespace Qor::Modules::Level
