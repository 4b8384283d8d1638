#include "backend/content_network.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "backend/router.h"
#include "core/text.h"
#include "engine/device/files.h"

namespace Backend {
namespace {

// Every version of the app gets the same bundles.
constexpr std::array kBundlePaths{"/bundles/{version}/Android/{file}", "/content/Android/{file}"};

bool IsPlainFileName(std::string_view name) {
  constexpr std::string_view kAllowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.";
  return !name.starts_with('.') && name.find_first_not_of(kAllowed) == std::string_view::npos;
}

std::optional<std::string> ReadBundleFile(const std::string& name,
                                          const std::vector<std::filesystem::path>& folders) {
  if (!IsPlainFileName(name)) return std::nullopt;
  for (const std::filesystem::path& folder : folders) {
    // A link could lead out of the folder.
    std::error_code ignored;
    if (is_regular_file(std::filesystem::symlink_status(folder / name, ignored))) {
      return Engine::ReadFile(folder / name);
    }
  }
  return std::nullopt;
}

// The app's ranges end at the size rather than at the last index; like any end beyond the file, that is cut.
Reply CutToRange(Reply whole, std::string_view range) {
  constexpr std::string_view kUnit = "bytes=";
  const auto size = static_cast<std::int64_t>(whole.body.size());
  const std::vector<std::string> ends = Core::Split(range.substr(std::min(kUnit.size(), range.size())), '-');
  const bool wellFormed = range.starts_with(kUnit) && ends.size() == 2;
  const std::int64_t first = wellFormed ? Core::TryParseInt64(ends[0]).value_or(-1) : -1;
  const std::int64_t wanted =
      !wellFormed || ends[1].empty() ? size : Core::TryParseInt64(ends[1]).value_or(-1);
  const std::int64_t last = std::min(wanted, size - 1);
  if (first < 0 || first > last) {
    Reply refusal = Reply::Error(416, "The range is not within the file.");
    refusal.headers["Content-Range"] = fmt::format("bytes */{}", size);
    return refusal;
  }

  whole.status = 206;
  whole.body = whole.body.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
  whole.headers["Content-Range"] = fmt::format("bytes {}-{}/{}", first, last, size);
  return whole;
}

}  // namespace

Reply ServeContent(const Request& request, const std::vector<std::filesystem::path>& bundleFolders) {
  if (request.method != "GET" && request.method != "HEAD")
    return Reply::Error(404, "There is no such operation.");
  if (request.path == "/ping") return {};

  for (const char* pattern : kBundlePaths) {
    const std::optional<PathValues> values = MatchPath(pattern, request.path);
    std::optional<std::string> bytes =
        values ? ReadBundleFile(values->at("file"), bundleFolders) : std::nullopt;
    if (!bytes) continue;
    Reply whole{.body = std::move(*bytes),
                .contentType = "application/octet-stream",
                .headers = {{"Accept-Ranges", "bytes"}}};
    const std::string range = request.Header("range");
    return range.empty() ? whole : CutToRange(std::move(whole), range);
  }
  return Reply::Error(404, "There is no such file.");
}

}  // namespace Backend
