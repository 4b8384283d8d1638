#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/callback.h"
#include "core/ordered_map.h"
#include "core/routine.h"
#include "engine/device/device.h"
#include "engine/render/sprite.h"

namespace Plinth::AssetLoading {

// The picture is empty when it could not be had.
using ImageCallback = Core::Action<Core::Own<Engine::Sprite>>;
using ImageMap = Core::OrderedMap<std::string, Core::Own<Engine::Sprite>>;

// Pictures by address, cached on the device in one folder for each caller. A folder keeps only its latest
// request: asking for a picture that it lacks empties it first.
class IImageLoadingService {
 public:
  virtual ~IImageLoadingService() = default;

  virtual void DownloadImage(const std::string& url, const std::string& serviceFolder, ImageCallback callback,
                             bool caching = true) = 0;
  // The map has every distinct address that is not empty.
  virtual void DownloadImages(const std::vector<std::string>& urls, const std::string& serviceFolder,
                              Core::Action<ImageMap> callback, bool caching = true) = 0;
  virtual void CleanCache() = 0;
};

class ImageLoadingService final : public Core::Object, public IImageLoadingService {
 public:
  explicit ImageLoadingService(Engine::Device& device);

  void DownloadImage(const std::string& url, const std::string& serviceFolder, ImageCallback callback,
                     bool caching = true) override;
  void DownloadImages(const std::vector<std::string>& urls, const std::string& serviceFolder,
                      Core::Action<ImageMap> callback, bool caching = true) override;
  void CleanCache() override;

  const std::filesystem::path CacheFolderPath;

 private:
  std::filesystem::path CacheFile(const std::string& url, const std::string& serviceFolder) const;
  void SetUpCache(const std::vector<std::string>& urls, const std::string& serviceFolder) const;
  static Core::Routine LoadImage(std::string url, std::filesystem::path file, ImageCallback callback,
                                 bool caching);
};

namespace Mocks {

// For hosts that show no remote pictures: every call throws.
class ImageLoadingServiceMock final : public Core::Object, public IImageLoadingService {
 public:
  void DownloadImage(const std::string&, const std::string&, ImageCallback, bool = true) override { Fail(); }
  void DownloadImages(const std::vector<std::string>&, const std::string&, Core::Action<ImageMap>,
                      bool = true) override {
    Fail();
  }
  void CleanCache() override { Fail(); }

 private:
  [[noreturn]] static void Fail() { throw std::logic_error("The operation is not implemented."); }
};

}  // namespace Mocks

}  // namespace Plinth::AssetLoading
