// The skin machinery's names and paths, and the model of a UI configuration file: for each panel and device
// layout, the scene objects to restyle and to reposition, as trees keyed by object name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "core/value.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/utils/trees.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo {

// Beside those of the utility functions.
namespace UIConfigConsts {
inline constexpr char TAG_GAME[] = "Game";
inline constexpr char TAG_POPUPS[] = "Panel - DISkinnableObjects";
inline constexpr float REF_WIDTH = 960;
inline constexpr float REF_HEIGHT = 640;
inline constexpr char TRANSFORM_DATA[] = "transformData";
inline constexpr char TRANSFORM_KEY[] = "transform";
inline constexpr char SKIN_DATA[] = "skinData";
inline constexpr char SKIN_KEY[] = "skin";
inline constexpr char BUNDLE_PREFAB_PATH[] = "Assets/Games/video_bingo/AssetsOnly/Bundle_Resources/";
inline constexpr char ASSET_MANIFEST_PATH[] = "Assets/Games/video_bingo/AssetsOnly/AssetManifestBundle.xml";
inline constexpr char ART_ASSET_PREFAB[] = "ArtAssetPrefab";
inline constexpr char ART_ASSET_PREFAB_PATH[] =
    "Assets/Games/video_bingo/AssetsOnly/Bundle_Resources/ArtAssetPrefab.prefab";
inline constexpr char AUDIO_ASSET_PREFAB[] = "AudioAssetPrefab";
inline constexpr char AUDIO_ASSET_PREFAB_PATH[] =
    "Assets/Games/video_bingo/AssetsOnly/Bundle_Resources/AudioAssetPrefab.prefab";
inline constexpr char FONT_ASSET_PREFAB[] = "FontAssetPrefab";
inline constexpr char FONT_ASSET_PREFAB_PATH[] =
    "Assets/Games/video_bingo/AssetsOnly/Bundle_Resources/FontAssetPrefab.prefab";
inline constexpr char POPUPS_PATH[] = "Assets/Games/video_bingo/AssetsOnly/Bundle_Resources/Popups/";
inline constexpr char CONFIG_PATH[] = "/Games/video_bingo/AssetsOnly/Configs/";
inline constexpr char FTUE_CONFIG_PATH[] = "/Games/video_bingo/AssetsOnly/Configs/FTUE/";
inline constexpr char COLLECTIONS_CONFIG_PATH[] = "/Games/video_bingo/AssetsOnly/Configs/MetaGame/MetaBingo/";
inline constexpr char SCENE_PATH[] = "Assets/Games/video_bingo/AssetsOnly/Scenes/";
inline constexpr char IMAGES_PATH[] = "Assets/Games/video_bingo/AssetsOnly/Images";
inline constexpr char MANIFEST_INFO_FILE_NAME[] = "ManifestInfo";
inline constexpr char MANIFEST_INFO_FILE_EXT[] = ".json";
inline constexpr char COLLECTIONS_FILE_NAME[] = "Collections";
inline constexpr char FTUE_FILE_NAME[] = "FTUE";
inline constexpr char TLC_FTUE_FILE_NAME[] = "TlcFTUE";
inline constexpr char FTUE_FILE_EXT[] = ".json";
inline constexpr char TLC_FTUE_FILE_EXT[] = ".json";

// The fixed path for an empty cohort, else the asset's name, "_" and the cohort.
std::string GetArtAssetPrefabPath(const std::string& cohort);
std::string GetAudioAssetPrefabPath(const std::string& cohort);
std::string GetFontAssetPrefabPath(const std::string& cohort);
}  // namespace UIConfigConsts

struct UISkinVec2 {
  static void Describe(Core::TypeTable<UISkinVec2>& type);
  float x = 0;
  float y = 0;
};

struct SkinColor {
  static void Describe(Core::TypeTable<SkinColor>& type);
  float a = 0;
  float r = 0;
  float g = 0;
  float b = 0;
};

struct UISkinOutline {
  static void Describe(Core::TypeTable<UISkinOutline>& type);
  SkinColor outlineColor;
  UISkinVec2 effectDistance;
};

struct UISkinVO {
  static void Describe(Core::TypeTable<UISkinVO>& type);
  std::string gameObjectName;
  std::string path;
  std::string sprite;
  std::optional<UISkinVec2> localScale;
  std::string font;
  std::string text;
  std::int32_t fontSize = 0;
  bool bestFit = false;
  std::int32_t minFontSize = 0;
  std::int32_t maxFontSize = 0;
  std::optional<SkinColor> fontColor;
  std::vector<UISkinOutline> fontOutlines;
  std::string limberSkeletonData;
  float limberSkeletonDataScale = 0;
  std::string limberAnimation;
  bool limberLoop = false;
  float limberTimeScale = 0;
};

struct UIRectTransformVO {
  static void Describe(Core::TypeTable<UIRectTransformVO>& type);
  UISkinVec2 pivot;
  UISkinVec2 anchor;
  float width = 0;
  float height = 0;
  std::string gameObjectName;
  std::string path;
};

class UIConfigModel final : public VBModel {
 public:
  explicit UIConfigModel(ConfigModel& configModel) : configModel(configModel) {}

  // Replaces both maps. A missing section, or a panel key twice, throws std::invalid_argument.
  void LoadDataFromString(const std::string& json);
  std::string GetKeyForMainGame() const { return Keyed(UIConfigConsts::TAG_MAIN_GAME); }
  std::string GetKeyForWagerScreen() const { return Keyed(UIConfigConsts::TAG_WAGER_SCREEN); }
  std::string GetKeyForHUD() const { return Keyed(UIConfigConsts::TAG_COMMON_HUD); }
  std::string GetKeyForMetaGame() const { return UIConfigConsts::TAG_META_GAME; }
  // The name of the loaded main game's object that holds the restyled shared objects; empty without one.
  std::string GetKeyForDISkinnableObjects() const;
  // Throw std::out_of_range for a panel key without a tree, or a name that is not in it.
  const KTree& GetTransformData(const std::string& key) const { return _transformData.at(key); }
  const KTree& GetSkinData(const std::string& key) const { return _skinData.at(key); }
  std::shared_ptr<KTreeNode> GetTransformNodeFor(const std::string& key, const std::string& name) const;
  std::shared_ptr<KTreeNode> GetSkinNodeFor(const std::string& key, const std::string& name) const;
  UIRectTransformVO GetTransformDataFor(const std::string& key, const std::string& name) const;

 private:
  std::string Keyed(const char* tag) const;

  std::map<std::string, KTree> _transformData;
  std::map<std::string, KTree> _skinData;
  ConfigModel& configModel;
};

}  // namespace com::qorgames::videobingo
