/*
 * Declares the installer that binds the profile views to their presenters, and the function that
 * registers the feature's types.
 */
#pragma once

#include "engine/scene/context.h"

namespace Core {
class TypeRegistry;
}  // namespace Core

namespace Qor::Brightwell::Profile {

class ProfileInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Brightwell::Profile
