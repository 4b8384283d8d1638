#pragma once

#include "core/object.h"

namespace Engine {
class Device;
}

namespace Plinth::Device {

// Keeps the screen awake, as while a game spins.
class IKeepAliveService {
 public:
  virtual ~IKeepAliveService() = default;

  virtual bool KeepAlive() const = 0;
  virtual void SetKeepAlive(bool value) = 0;
};

// Lets the screen sleep again only in the next frame, so that a spin which follows at once keeps it awake.
class KeepAliveService final : public Core::Object, public IKeepAliveService {
 public:
  explicit KeepAliveService(Engine::Device& device) : device(device) {}

  bool KeepAlive() const override { return keepAlive; }
  void SetKeepAlive(bool value) override;

 private:
  Engine::Device& device;
  bool keepAlive = false;
  Core::Handle delayedCall;
};

}  // namespace Plinth::Device
