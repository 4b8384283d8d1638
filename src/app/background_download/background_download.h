#pragma once

namespace Qor::Services::BackgroundDownloadService {

// Fills the bundle cache while the player is in the lobby. It does nothing while it is switched off.
class IBackgroundDownloadService {
 public:
  virtual ~IBackgroundDownloadService() = default;

  virtual void Start() = 0;
  virtual void Restart() = 0;
  virtual void Stop() = 0;
};

}  // namespace Qor::Services::BackgroundDownloadService
