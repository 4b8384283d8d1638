#pragma once

#include "plinth/networking/weft_installer.h"

namespace Weft::SDK {

// The app's backend installer. The backend's address and secrets are a setting and no part of the program:
// start-up binds them as a WeftEnvironment under the id "Deployment".
class WeftMonoInstaller final : public Plinth::Networking::WeftMonoInstaller {
 public:
  static void Describe(Core::TypeTable<WeftMonoInstaller>& type) {
    type.Base<Plinth::Networking::WeftMonoInstaller>().Inject(&WeftMonoInstaller::Init);
  }

 private:
  void Init(Core::Named<WeftEnvironment, "Deployment"> setting) { deployment = setting.value; }

  void UpdateWeftEnvironment() override {
    for (WeftEnvironment* environment : {&Integration, &QA, &Production}) *environment = deployment;
    Production.masterSecret.clear();
  }

  WeftEnvironment deployment;
};

}  // namespace Weft::SDK
