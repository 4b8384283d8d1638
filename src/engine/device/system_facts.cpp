/*
 * Collects a description of a Linux machine from uname, SDL, the files under /proc and /sys, and
 * the locale variables. ReadSystemFacts gathers it in one pass, with a fallback for most values
 * that can't be read, and leaves the graphics fields at their defaults. ResidentKilobytes reads
 * its file anew at each call, so it follows the process as it grows.
 */
#include "engine/device/system_facts.h"

#include <SDL_cpuinfo.h>
#include <SDL_power.h>
#include <sys/utsname.h>

#include <cstdlib>

#include "core/text.h"
#include "engine/device/files.h"

namespace Engine {
namespace {

// The value of the first "name: value" line of a file under /proc.
std::string ProcessFileField(const char* file, std::string_view name) {
  for (const std::string& line : Core::Split(ReadFile(file).value_or(""), '\n')) {
    // Only the first colon splits the line, so the value may contain more of them.
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && Core::Trim(line.substr(0, colon)) == name) {
      return Core::Trim(line.substr(colon + 1));
    }
  }
  return "";
}

std::string FirmwareField(const std::string& name, const char* fallback) {
  const std::string value = Core::Trim(ReadFile("/sys/class/dmi/id/" + name).value_or(""));
  return value.empty() ? fallback : value;
}

void ReadLocale(SystemFacts& facts) {
  facts.language = "en";
  facts.country = "US";
  // In the order of precedence that POSIX gives them for messages.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    // Such as "de_AT.UTF-8".
    const std::string_view locale = value;
    // "de_AT.UTF-8" is cut to "de_AT" and split into "de" and "AT". With neither mark present,
    // substr keeps the whole text.
    const std::vector<std::string> parts = Core::Split(locale.substr(0, locale.find_first_of(".@")), '_');
    if (parts.size() == 2) {
      facts.language = parts[0];
      facts.country = parts[1];
    }
    // The first variable that is set decides, even if it names no country: "C" is a single part
    // and leaves "en" and "US".
    return;
  }
}

double BatteryLevel() {
  int percent = -1;
  SDL_GetPowerInfo(nullptr, &percent);
  // SDL reports -1 when it can't tell; 73 becomes 0.73.
  return percent < 0 ? -1 : percent / 100.0;
}

}  // namespace

SystemFacts ReadSystemFacts() {
  utsname system{};
  uname(&system);
  const auto megahertz = Core::TryParseDouble(ProcessFileField("/proc/cpuinfo", "cpu MHz"));

  SystemFacts facts{
      .deviceName = system.nodename,
      .manufacturer = FirmwareField("sys_vendor", "Unknown"),
      .model = FirmwareField("product_name", "PC"),
      .hardware = system.machine,
      .operatingSystem = std::string(system.sysname) + " " + system.release,
      .batteryLevel = BatteryLevel(),
      .processorType = ProcessFileField("/proc/cpuinfo", "model name"),
      .processorCount = SDL_GetCPUCount(),
      .processorMegahertz = static_cast<std::int32_t>(megahertz.value_or(0)),
      .memoryMegabytes = SDL_GetSystemRAM(),
  };
  ReadLocale(facts);
  return facts;
}

std::int64_t ResidentKilobytes() {
  // The line reads like "VmRSS: 5120 kB", so the unit has to go before the number parses.
  return Core::TryParseInt64(Core::TrimEnd(ProcessFileField("/proc/self/status", "VmRSS"), " kB"))
      .value_or(0);
}

}  // namespace Engine
