// The game's shared helpers: bingo letters, number formats, the time stamp, nested lists, file and
// configuration names, device keys, timed moves of nodes and component lookups.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/routine.h"
#include "core/runtime.h"
#include "engine/scene/node.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/views/bingo_number.h"

namespace com::qorgames::videobingo {

namespace UIConfigConsts {
inline constexpr char GAME_PATH[] = "/Games/video_bingo/AssetsOnly/";
inline constexpr char UI_CONFIG_PATH[] = "/Games/video_bingo/AssetsOnly/Configs/UIConfig/";
inline constexpr char CONFIG_FILE_NAME[] = "UIConfig";
inline constexpr char CONFIG_FILE_EXT[] = ".json";
inline constexpr char KEY_TABLET[] = "_Tablet";
inline constexpr char KEY_PHONE[] = "_Phone";
inline constexpr char KEY_WEBGL[] = "_WebGl";
inline constexpr char TAG_MAIN_GAME[] = "Panel - MainGame";
inline constexpr char TAG_META_GAME[] = "Panel - MetaGame";
inline constexpr char TAG_WAGER_SCREEN[] = "Panel - WagerScreen";
inline constexpr char TAG_COMMON_HUD[] = "Panel - CommonHUD";
// Throws for a kind that has no key.
std::string GetKeyFor(ENUM_DEVICE_TYPE deviceType);
}  // namespace UIConfigConsts

class Utility {
 public:
  static ENUM_BINGO NumberToBingoLetter(std::int32_t number);
  static BingoNumber NumberToBingoNumber(std::int32_t number);
  static std::string FormatNumber(std::uint64_t numberValue);
  // 1234 gives 1.23K, 1500000 gives 1.50M, and thirteen digits or more "HUGE".
  static std::string FormatJackpotForButton(std::int64_t value);
  // Whole seconds since 1970 in UTC.
  static std::int64_t TimeStamp();

  // The cell of a card at (x, y) is x * max + y.
  static std::int32_t IndexToId(std::int32_t xIndex, std::int32_t yIndex, std::int32_t max) {
    return yIndex + xIndex * max;
  }
  static std::int32_t XIndexFromId(std::int32_t id, std::int32_t max);
  static std::int32_t YIndexFromId(std::int32_t id, std::int32_t max) { return id % max; }

  // Throws std::out_of_range for an empty table or a row shorter than the first.
  static std::vector<std::vector<std::int32_t>> Transpose(
      const std::vector<std::vector<std::int32_t>>& nestedList);
  template <class T>
  static std::vector<T> ToList(const std::vector<std::vector<T>>& nestedList) {
    std::vector<T> all;
    for (const auto& inner : nestedList) all.insert(all.end(), inner.begin(), inner.end());
    return all;
  }
  // An empty text is -1; throws Core::ConversionError for one that is no whole number.
  static std::vector<std::vector<std::int32_t>> StrToIntList(
      const std::vector<std::vector<std::string>>& data);
  template <class T>
  static std::vector<std::vector<T>> ToNestedList(const std::vector<T>& list, std::int32_t row,
                                                  std::int32_t) {
    std::vector<std::vector<T>> nested(1);
    for (const T& item : list) {
      if (static_cast<std::int32_t>(nested.back().size()) == row) nested.emplace_back();
      nested.back().push_back(item);
    }
    return nested;
  }

  static std::string StripNumbers(const std::string& str);
  // Throw std::invalid_argument for a name without an extension.
  static std::string StripFileExtension(const std::string& fileName);
  static std::string GetFileNameFromPath(const std::string& path);
  static std::vector<std::string> GetPathToAllFilesOfType(const std::string& path,
                                                          const std::string& fileType);
  static void TraceChildDirectories(std::vector<std::string>& retList, const std::string& dir);
  // 0: names with extensions, 1: without, 2: whole paths; anything else: none.
  static std::vector<std::string> GetAllFileNames(std::int32_t option, const std::string& inputPath,
                                                  const std::string& ext);

  // Logs, and gives the empty text, for a kind that has no suffix.
  static std::string GetSuffixForDeviceType(ENUM_DEVICE_TYPE deviceType);
  static std::string GetConfigFileName(ENUM_DEVICE_TYPE device, const std::string& cohort);
  static std::string GetConfigFilePath(ENUM_DEVICE_TYPE device, const std::string& cohort);
  static std::string GetConfigFilePath(ENUM_DEVICE_TYPE device);
  static std::string GetManifestFilePath();
  static std::string GetKeyForWagerScreen(ENUM_DEVICE_TYPE device);
  static std::string GetKeyForHUD(ENUM_DEVICE_TYPE device);
  static std::string GetKeyForMainGame(ENUM_DEVICE_TYPE device);
  static std::string GetKeyForMetaGame(ENUM_DEVICE_TYPE) { return UIConfigConsts::TAG_META_GAME; }
  static std::string GetPlatform(bool bundle) { return bundle ? "Android" : "android"; }
  // Known only where the game is authored; always throws.
  [[noreturn]] static std::string GetAppVersion();

  // Moves the node through the points one after the other; returns when the last move ends.
  static float MoveThrough(const std::string& name, Engine::Node& node, const std::vector<Engine::Vec3>& path,
                           float speed);
  static Core::Routine MoveTo(Core::Ref<Engine::Node> node, Engine::Vec3 dPos, float delay, float duration);
  static Core::Routine ExecuteAfterDelay(float delay, Core::Action<> callback);

  template <class T>
  static T* GetComponent(const Engine::Node& gameObject, bool = false) {
    return gameObject.Get<T>();
  }
  template <class T>
  static T* GetComponentInChildren(const Engine::Node& gameObject, bool = false) {
    return gameObject.GetInChildren<T>(Engine::Inactive::Include);
  }
  template <class T>
  static T* GetComponentInParent(const Engine::Node& gameObject, bool = false) {
    return gameObject.GetInParents<T>();
  }
  template <class T>
  static std::vector<T*> GetComponents(const Engine::Node& gameObject, bool = false) {
    return gameObject.GetAll<T>();
  }
  // Those of the descendants, without the node's own.
  template <class T>
  static std::vector<T*> GetComponentsInChildren(const Engine::Node& gameObject, bool includeInactive) {
    std::vector<T*> found;
    for (const auto& child : gameObject.Children()) {
      if (!includeInactive && !child->ActiveInHierarchy()) continue;
      for (T* component : child->GetAll<T>()) found.push_back(component);
      for (T* below : GetComponentsInChildren<T>(*child, includeInactive)) found.push_back(below);
    }
    return found;
  }
  // Those of the ancestors, without the node's own.
  template <class T>
  static std::vector<T*> GetComponentsInParent(const Engine::Node& gameObject, bool = false) {
    std::vector<T*> found;
    for (const Engine::Node* node = gameObject.Parent(); node != nullptr; node = node->Parent()) {
      for (T* component : node->GetAll<T>()) found.push_back(component);
    }
    return found;
  }
  // For the node and each ancestor that has a parent, what lies on that level and above it.
  template <class T>
  static std::vector<T*> GetComponentsInParentFromRoot(const Engine::Node& gameObject, bool = false,
                                                       std::int32_t = 0) {
    std::vector<T*> found;
    for (const Engine::Node* level = &gameObject; level != nullptr && level->Parent() != nullptr;
         level = level->Parent()) {
      if (level != &gameObject) {
        for (T* component : level->GetAll<T>()) found.push_back(component);
      }
      for (T* above : GetComponentsInParent<T>(*level)) found.push_back(above);
    }
    return found;
  }
};

class VBExtensions {
 public:
  // In place, with the shared random source.
  template <class T>
  static void Shuffle(std::vector<T>& ts) {
    if (ts.size() < 2) return;
    for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
      const auto j = static_cast<std::size_t>(
          Core::SharedRandom().Range(static_cast<std::int32_t>(i), static_cast<std::int32_t>(ts.size())));
      std::swap(ts[i], ts[j]);
    }
  }
};

// One instance per runtime, made with its parameterless constructor when first asked for. T derives from
// VBSingleton<T>; constructing another T once the instance exists throws.
template <class T>
class VBSingleton {
 public:
  static T& Instance() { return SingletonCreator::Get(); }
  T& nsInstance() const { return Instance(); }

 protected:
  VBSingleton() {
    if (SingletonCreator::Made()) throw std::logic_error("new() on Singleton");
  }

 private:
  class SingletonCreator {
   public:
    static T& Get() {
      Held& held = Core::Runtime::Current().Local<Held>();
      if (!held.instance) held.instance = std::make_unique<T>();
      return *held.instance;
    }
    static bool Made() { return Core::Runtime::Current().Local<Held>().instance != nullptr; }

   private:
    struct Held {
      std::unique_ptr<T> instance;
    };
  };
};

}  // namespace com::qorgames::videobingo
