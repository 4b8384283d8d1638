/*
 * Gathers helpers that share no state: they turn ball numbers and amounts into display values,
 * parse and transpose lists, find files by extension, build the paths of the UI config files, and
 * move nodes over time. Text that is no number, or a file name without an extension, throws, while
 * a folder that cannot be opened just adds no files. MoveThrough hands its timed steps to
 * CoroutineManager, so they run on after it has returned.
 */
#include "games/video_bingo/utils/utility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/conversion_error.h"
#include "core/text.h"
#include "engine/device/device.h"
#include "games/shared/bingo/cards.h"
#include "games/video_bingo/services/routines.h"
#include "plinth/utils/formatting_tools.h"

namespace com::qorgames::videobingo {

std::string UIConfigConsts::GetKeyFor(ENUM_DEVICE_TYPE deviceType) {
  switch (deviceType) {
    case ENUM_DEVICE_TYPE::Tablet:
      return KEY_TABLET;
    case ENUM_DEVICE_TYPE::Phone:
      return KEY_PHONE;
    case ENUM_DEVICE_TYPE::WEBGL:
      return KEY_WEBGL;
    default:
      throw std::invalid_argument("[ Key missing for device type ] - " + Core::EnumName(deviceType));
  }
}

ENUM_BINGO Utility::NumberToBingoLetter(std::int32_t number) {
  return static_cast<ENUM_BINGO>(Games::Shared::Bingo::ColumnOfNumber(number));
}

BingoNumber Utility::NumberToBingoNumber(std::int32_t number) {
  BingoNumber ball;
  ball.letter = NumberToBingoLetter(number);
  ball.number = number;
  return ball;
}

std::string Utility::FormatNumber(std::uint64_t numberValue) {
  const std::string digits = std::to_string(numberValue);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes wherever a multiple of three digits is left: in 1234567 before the 2 and before
    // the 5, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string Utility::FormatJackpotForButton(std::int64_t value) {
  const std::string plain = std::to_string(value);
  const std::size_t length = plain.size();
  if (length <= 3) return plain;
  if (length >= 13) return "HUGE";
  static constexpr const char* kSuffixes[] = {"K", "M", "B"};
  const std::size_t step = (length - 4) / 3;
  const float divisor = std::pow(1000.0f, static_cast<float>(step + 1));
  // Leaves fewer decimals as the whole part grows: 1234567 has length 7, so step is 1 and decimals
  // 2, giving 1.23M, while 12345 gives 12.3K and 123456 gives 123K. Lengths 4 to 12 keep step
  // within kSuffixes.
  const int decimals = 2 - static_cast<int>((length - 4) % 3);
  const float quotient = static_cast<float>(value) / divisor;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.*f", decimals, static_cast<double>(quotient));
  return shown + std::string(kSuffixes[step]);
}

std::int64_t Utility::TimeStamp() {
  return Core::UtcNow().ToUnixSeconds();
}

std::int32_t Utility::XIndexFromId(std::int32_t id, std::int32_t max) {
  // Rounds down, not towards zero: 13 / 5 gives 2 and -1 / 5 gives -1. `max` must not be 0, and
  // ids above 2^24 may lose precision as floats.
  return static_cast<std::int32_t>(std::floor(static_cast<float>(id) / static_cast<float>(max)));
}

std::vector<std::vector<std::int32_t>> Utility::Transpose(
    const std::vector<std::vector<std::int32_t>>& nestedList) {
  // The first row sets the width: an empty list or a shorter later row throws std::out_of_range,
  // and extra cells of a longer row are dropped. {1, 2, 3}, {4, 5, 6} becomes {1, 4}, {2, 5}, {3,
  // 6}.
  std::vector<std::vector<std::int32_t>> turned(nestedList.at(0).size());
  for (std::size_t c = 0; c < turned.size(); ++c) {
    for (const auto& row : nestedList) turned[c].push_back(row.at(c));
  }
  return turned;
}

std::vector<std::vector<std::int32_t>> Utility::StrToIntList(
    const std::vector<std::vector<std::string>>& data) {
  std::vector<std::vector<std::int32_t>> numbers;
  for (const auto& inner : data) {
    auto& row = numbers.emplace_back();
    for (const std::string& text : inner) {
      if (text.empty()) {
        // An empty cell still takes its place in the row, so the cells after it do not shift.
        row.push_back(-1);
        continue;
      }
      const std::optional<std::int32_t> number = Core::TryParseInt32(text);
      if (!number) throw Core::ConversionError("Not a whole number: " + text);
      row.push_back(*number);
    }
  }
  return numbers;
}

std::string Utility::StripNumbers(const std::string& str) {
  const std::size_t underscore = str.rfind('_');
  // The last test is needed because all_of is true for an empty range, which would turn "ball_"
  // into "ball". "ball_12" becomes "ball"; "_12" and "ball_1a" stay as they are.
  if (underscore == std::string::npos || underscore == 0 || underscore + 1 >= str.size()) return str;
  const bool digitsOnly = std::all_of(str.begin() + static_cast<std::ptrdiff_t>(underscore) + 1, str.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
  return digitsOnly ? str.substr(0, underscore) : str;
}

std::string Utility::StripFileExtension(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) throw std::invalid_argument("No extension in " + fileName);
  return fileName.substr(0, dot);
}

std::string Utility::GetFileNameFromPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  // A dot before the last slash belongs to a folder: "a.b/card" throws, while "a.b/card.png" gives
  // "card".
  if (dot == std::string::npos || dot < start) throw std::invalid_argument("No file name in " + path);
  return path.substr(start, dot - start);
}

std::vector<std::string> Utility::GetPathToAllFilesOfType(const std::string& path,
                                                          const std::string& fileType) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    const std::size_t dot = name.rfind('.');
    // `fileType` is given without its dot, and the comparison is case-sensitive: "png" does not
    // match "CARD.PNG".
    if (dot != std::string::npos && name.substr(dot + 1) == fileType) files.push_back(entry.path().string());
  }
  return files;
}

void Utility::TraceChildDirectories(std::vector<std::string>& retList, const std::string& dir) {
  retList.push_back(dir);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.is_directory()) TraceChildDirectories(retList, entry.path().string());
  }
}

std::vector<std::string> Utility::GetAllFileNames(std::int32_t option, const std::string& inputPath,
                                                  const std::string& ext) {
  std::vector<std::string> paths = GetPathToAllFilesOfType(inputPath, ext);
  std::vector<std::string> folders;
  std::error_code error;
  // Traces the subfolders one by one because TraceChildDirectories also lists the folder it starts
  // from; begun at inputPath, it would bring in that folder's files twice.
  for (const auto& entry : std::filesystem::directory_iterator(inputPath, error)) {
    if (entry.is_directory()) TraceChildDirectories(folders, entry.path().string());
  }
  for (const std::string& folder : folders) {
    const std::vector<std::string> found = GetPathToAllFilesOfType(folder, ext);
    // Each folder's files go to the front, so the last folder traced comes first and the files of
    // inputPath come last.
    paths.insert(paths.begin(), found.begin(), found.end());
  }
  if (option < 0 || option > 2) return {};
  // Option 0 leaves the file name, 1 the name without its extension, and 2 the whole path. With no
  // slash, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole text.
  for (std::string& path : paths) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (option == 0) path = name;
    if (option == 1) path = name.substr(0, name.rfind('.'));
  }
  return paths;
}

std::string Utility::GetSuffixForDeviceType(ENUM_DEVICE_TYPE deviceType) {
  switch (deviceType) {
    case ENUM_DEVICE_TYPE::Tablet:
      return UIConfigConsts::KEY_TABLET;
    case ENUM_DEVICE_TYPE::Phone:
      return UIConfigConsts::KEY_PHONE;
    case ENUM_DEVICE_TYPE::WEBGL:
      return UIConfigConsts::KEY_WEBGL;
    default:
      Core::LogError(" No Implementation For Device Type " + Core::EnumName(deviceType));
      return "";
  }
}

std::string Utility::GetConfigFileName(ENUM_DEVICE_TYPE device, const std::string& cohort) {
  return std::string(UIConfigConsts::CONFIG_FILE_NAME) + "_" + cohort + GetSuffixForDeviceType(device);
}

namespace {

std::string DataPath() {
  return Engine::Device::Current().DataFolder().string();
}

}  // namespace

std::string Utility::GetConfigFilePath(ENUM_DEVICE_TYPE device, const std::string& cohort) {
  return DataPath() + UIConfigConsts::UI_CONFIG_PATH + GetConfigFileName(device, cohort) +
         UIConfigConsts::CONFIG_FILE_EXT;
}

std::string Utility::GetConfigFilePath(ENUM_DEVICE_TYPE device) {
  return DataPath() + UIConfigConsts::UI_CONFIG_PATH + UIConfigConsts::CONFIG_FILE_NAME +
         GetSuffixForDeviceType(device) + UIConfigConsts::CONFIG_FILE_EXT;
}

std::string Utility::GetManifestFilePath() {
  return DataPath() + UIConfigConsts::GAME_PATH + "AssetManifestBundle.xml";
}

std::string Utility::GetKeyForWagerScreen(ENUM_DEVICE_TYPE device) {
  return UIConfigConsts::TAG_WAGER_SCREEN + UIConfigConsts::GetKeyFor(device);
}

std::string Utility::GetKeyForHUD(ENUM_DEVICE_TYPE device) {
  return UIConfigConsts::TAG_COMMON_HUD + UIConfigConsts::GetKeyFor(device);
}

std::string Utility::GetKeyForMainGame(ENUM_DEVICE_TYPE device) {
  return UIConfigConsts::TAG_MAIN_GAME + UIConfigConsts::GetKeyFor(device);
}

std::string Utility::GetAppVersion() {
  throw std::logic_error("[ Trying to load Local assets from outside Editor ]");
}

float Utility::MoveThrough(const std::string& name, Engine::Node& node, const std::vector<Engine::Vec3>& path,
                           float speed) {
  // `speed` counts points per second and must be above 0. Three points at speed 2 start after 0.5,
  // 1 and 1.5 seconds and take 0.5 each, so the last ends at about 2 seconds, the (3 + 1) / 2
  // returned. An empty path starts nothing and still returns 1 / speed.
  for (std::size_t i = 0; i < path.size(); ++i) {
    CoroutineManager::StartCoroutine(name,
                                     MoveTo(&node, path[i], static_cast<float>(i + 1) / speed, 1 / speed));
  }
  return static_cast<float>(path.size() + 1) / speed;
}

Core::Routine Utility::MoveTo(Core::Ref<Engine::Node> node, Engine::Vec3 dPos, float delay, float duration) {
  co_await Core::Seconds(delay);
  if (!node) co_return;
  // Read after the delay, so that each leg starts from where the previous ones have brought the
  // node.
  const Engine::Vec3 start = node->LocalPosition();
  for (float elapsed = 0; elapsed < duration; elapsed += Core::Time().delta) {
    if (!node) co_return;
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    node->SetLocalPosition(start + (dPos - start) * t);
    co_await Core::NextFrame();
  }
  // The loop ends before it sets t = 1, so this step lands the node exactly on dPos. With a
  // duration of 0 it is the whole move.
  if (node) node->SetLocalPosition(dPos);
}

Core::Routine Utility::ExecuteAfterDelay(float delay, Core::Action<> callback) {
  // The callback is taken by value, so the routine's own frame keeps it through the wait. Stopping
  // the routine before then means it never runs.
  co_await Core::Seconds(delay);
  callback();
}

}  // namespace com::qorgames::videobingo
