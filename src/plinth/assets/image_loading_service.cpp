/*
 * Delivers images by URL, from a cache folder per service when the file is there and from the
 * network otherwise. Both download methods first let SetUpCache clear a stale folder, then start
 * one LoadImage routine per URL, which reads or fetches, decodes, updates the cache and calls
 * back. A failure arrives as a null image, so callers hear about each URL either way.
 */
#include "plinth/assets/image_loading_service.h"

#include <fmt/core.h>

#include <algorithm>
#include <memory>

#include "core/crypto.h"
#include "core/pattern.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "engine/net/web_request.h"
#include "plinth/logger/qor_log.h"

namespace Plinth::AssetLoading {
namespace {

// The local backend speaks plain HTTP, and what it sends never leaves the machine.
std::string SecureImageUrl(const std::string& url) {
  // The slash must follow the host and optional port directly, so a longer host name that merely
  // begins this way still gets https.
  if (Core::Pattern(R"(^http://127\.0\.0\.1(:\d+)?/)").IsMatch(url)) return url;
  return Core::Replace(url, "http://", "https://");
}

std::int64_t ImageMillisecondsSince(double start) {
  return static_cast<std::int64_t>((Core::RealTime() - start) * 1000);
}

void StoreCachedImage(const std::filesystem::path& file, const std::string& bytes) {
  try {
    Engine::WriteFileAtomically(file, bytes);
  } catch (const std::exception& error) {
    // A failed write costs only the cache entry; LoadImage still delivers the decoded image.
    Core::LogWarning(error.what());
  }
}

}  // namespace

ImageLoadingService::ImageLoadingService(Engine::Device& device)
    : CacheFolderPath(absolute(device.DataFolder() / "cache-images")) {}

void ImageLoadingService::DownloadImage(const std::string& url, const std::string& serviceFolder,
                                        ImageCallback callback, bool caching) {
  if (url.empty()) {
    callback(nullptr);
    return;
  }
  SetUpCache({url}, serviceFolder);
  const auto report = [callback, start = Core::RealTime()](const Core::Own<Engine::Sprite>& image) {
    QorLog::LogDebug("Image downloaded in {0} ms", ImageMillisecondsSince(start));
    callback(image);
  };
  Core::StartRoutine(this, LoadImage(url, CacheFile(url, serviceFolder), {this, report}, caching));
}

void ImageLoadingService::DownloadImages(const std::vector<std::string>& urls,
                                         const std::string& serviceFolder, Core::Action<ImageMap> callback,
                                         bool caching) {
  std::vector<std::string> distinct;
  for (const std::string& url : urls) {
    // Duplicates must go, because completion is judged by the size of a map keyed by URL. For a,
    // b, a the map stops at 2, so waiting for 3 would never end.
    if (!url.empty() && std::ranges::count(distinct, url) == 0) distinct.push_back(url);
  }
  if (distinct.empty()) {
    callback({});
    return;
  }
  // Done once for the whole batch before any routine starts, as a later clearing could delete
  // files this batch has just stored.
  SetUpCache(distinct, serviceFolder);
  const auto images = std::make_shared<ImageMap>();
  const double start = Core::RealTime();
  for (const std::string& url : distinct) {
    const auto collect = [=, count = distinct.size()](const Core::Own<Engine::Sprite>& image) {
      // Null images are entered too, so a failed download still counts towards the end of the
      // batch.
      images->insert_or_assign(url, image);
      if (images->size() < count) return;
      QorLog::LogDebug("Images downloaded in {0} ms", ImageMillisecondsSince(start));
      callback(*images);
    };
    Core::StartRoutine(this, LoadImage(url, CacheFile(url, serviceFolder), {this, collect}, caching));
  }
}

void ImageLoadingService::CleanCache() {
  std::error_code ignored;
  remove_all(CacheFolderPath, ignored);
}

std::filesystem::path ImageLoadingService::CacheFile(const std::string& url,
                                                     const std::string& serviceFolder) const {
  const std::string hash = Core::ToHex(Core::Digest(Core::HashAlgorithm::Sha256, url).substr(0, 4));
  // Four digest bytes make eight hex digits, which fit an unsigned long. Going through the number
  // drops leading zeros: "00ab12cd" becomes "AB12CD".
  return CacheFolderPath / serviceFolder / fmt::format("{:X}", std::stoul(hash, nullptr, 16));
}

void ImageLoadingService::SetUpCache(const std::vector<std::string>& urls,
                                     const std::string& serviceFolder) const {
  std::error_code ignored;
  const auto isCached = [&](const std::string& url) {
    return exists(CacheFile(url, serviceFolder), ignored);
  };
  // One miss empties the service's folder. With a and b cached, asking for a and c deletes both
  // files and downloads a again; asking for a alone deletes nothing.
  if (!std::ranges::all_of(urls, isCached)) remove_all(CacheFolderPath / serviceFolder, ignored);
}

// The parameters are taken by value because the routine goes on after the caller's own strings may
// be gone.
Core::Routine ImageLoadingService::LoadImage(std::string url, std::filesystem::path file,
                                             ImageCallback callback, bool caching) {
  std::error_code ignored;
  // Decided once, since the steps after the wait must know where these bytes came from. An
  // existing file is read even when caching is off.
  const bool fromDisk = exists(file, ignored);
  Engine::WebRequest request("GET", fromDisk ? file.string() : SecureImageUrl(url));
  request.allowLocalFiles = fromDisk;
  request.Send();
  co_await Core::Finished(request);

  Core::Own<Engine::Sprite> image;
  try {
    if (!request.Succeeded()) throw std::runtime_error(request.Error());
    image = Engine::Sprite::Decode(request.ResponseBody());
  } catch (const std::exception& error) {
    QorLog::LogWarning("Failed to download image from url '{0}'. Error: '{1}'", url, error.what());
  }
  // A cached file that could not be read or decoded is removed, so the next request goes to the
  // network; this one still reports null.
  if (caching && fromDisk && !image) remove(file, ignored);
  if (caching && !fromDisk && image) StoreCachedImage(file, request.ResponseBody());
  callback(image);
}

}  // namespace Plinth::AssetLoading
