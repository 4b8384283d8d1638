// Two debug pieces that the app carries and that do nothing: the bug reporter's installer and the controls of
// the debug scene.
#pragma once

#include "core/container.h"
#include "core/type_registry.h"
#include "engine/scene/context.h"
#include "engine/ui/input_field.h"
#include "engine/ui/picker.h"
#include "engine/ui/widgets.h"

namespace Qor::Services::BugReport {

// There is no bug reporter: it binds nothing.
class BugReporterInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<BugReporterInstaller>& type) {
    type.Base<Engine::InstallerComponent>();
  }
  void InstallBindings(Core::Container&) override {}
};

}  // namespace Qor::Services::BugReport

namespace Qor::Modules::DebugScene {

// The debug scene's controls, which a scene sets and nothing reads.
class DebugSceneController final : public Engine::Component {
 public:
  static constexpr char LastCustomAssetPathKey[] = "DebugCustomAssetsPath";

  static void Describe(Core::TypeTable<DebugSceneController>& type);

 private:
  Core::Ref<Engine::Picker> _dropdown;
  Core::Ref<Engine::Toggle> _enableWeftDebug;
  Core::Ref<Engine::Toggle> _enableClientLogs;
  Core::Ref<Engine::Toggle> _enablelogsCloudWatch;
  Core::Ref<Engine::Toggle> _enableStatesAnalysis;
  Core::Ref<Engine::InputField> _customBucketUrl;
};

}  // namespace Qor::Modules::DebugScene
