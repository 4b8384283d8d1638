/*
 * Declares the partner's installers in pairs: a plain one that makes the bindings and a scene
 * component that installs it.
 */
#pragma once

#include <vector>

#include "engine/scene/context.h"
#include "slots/partner/models.h"

namespace Qor::Slots::Apex5 {

// The spin service with the partner's two parsers.
class Apex5RemoteSpinServiceInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container& container) override;
};

// Lets a scene install the spin service bindings; it has no settings.
class Apex5RemoteSpinServiceMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

// The models that those parsers fill and read.
class Apex5MathModelNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit Apex5MathModelNormalInstaller(std::vector<Apex5ReplacementSymbol> replacementList)
      : replacementList(std::move(replacementList)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  // A copy of its own, from which one install call supplies both the init model and the grid
  // model.
  std::vector<Apex5ReplacementSymbol> replacementList;
};

class Apex5MathModelInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<Apex5MathModelInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  // Described as a field in the type table and copied into the plain installer on each install. An
  // empty list means that no strip entry is treated as a marker.
  std::vector<Apex5ReplacementSymbol> replacementList;
};

}  // namespace Qor::Slots::Apex5
