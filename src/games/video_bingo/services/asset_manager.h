// The game's catalogue of theme assets by name: sounds with their volume and ducking, and the sprites,
// templates, fonts, messages and skeleton data that the skin may name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/enum.h"
#include "engine/audio/sound_clip.h"
#include "engine/content/template.h"
#include "engine/scene/component.h"

namespace Engine {
class Sprite;
}

namespace com::qorgames::videobingo {

struct AudioAsset {
  static void Describe(Core::TypeTable<AudioAsset>& type);

  AudioAsset() = default;
  AudioAsset(Core::Own<Engine::SoundClip> clip, float volume) : clip(std::move(clip)), volume(volume) {}

  std::string clipName;
  Core::Own<Engine::SoundClip> clip;
  float volume = 1;
  // Lowers every other sound while it plays.
  bool ducking = false;
};

// The authored lists of the game's sounds.
class VBAudioList final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<VBAudioList>& type);

  std::vector<std::optional<AudioAsset>> sfxAudioAssets;
  // The caller's voice lines, cached under each clip's own name.
  std::vector<Core::Own<Engine::SoundClip>> vocalAudioClips;
  std::vector<std::optional<AudioAsset>> ambientAudioAssets;
};

struct VBBundledAssetInfo {
  static void Describe(Core::TypeTable<VBBundledAssetInfo>& type);
  std::string name;
  std::string type;
};

struct VBBundledAssetsInfoVO {
  static void Describe(Core::TypeTable<VBBundledAssetsInfoVO>& type);
  std::vector<VBBundledAssetInfo> AssetsInfo;
};

CORE_ENUM(ENUM_VB_ASSET_TYPE, Prefab, Sprite, Text);

class AssetManager final : public Core::Object {
 public:
  using ENUM_VB_ASSET_TYPE = videobingo::ENUM_VB_ASSET_TYPE;

  // Caches the three lists of the node's VBAudioList, in one name space; a name is cached once.
  void CacheAudioAssets(const Engine::Node& audioAssets);
  void CacheAudioFromList(const VBAudioList& audioList);

  const AudioAsset* GetAudioAsset(const std::string& clipName) const;
  Engine::Sprite* GetSpriteByName(const std::string& name) const;
  // Fonts are known by their family names.
  const std::string* GetFont(const std::string& fontName) const;
  Engine::Template* GetPrefab(const std::string& name) const;
  Engine::Asset* GetSkeletonData(const std::string& name) const;
  bool IsSpriteCached(const std::string& spriteName) const { return sprites.contains(spriteName); }
  bool IsLoaded(const std::string&) const { return false; }

  // The text with its placeholder, from the first "{" to the last "}", replaced.
  std::optional<std::string> GetMessage(const std::string& messageKey,
                                        const std::string& substituteValue) const;
  void SetMessage(const std::string& key, std::string text) { messages[key] = std::move(text); }

  // Reads the JSON list of a bundle's assets; throws for text that is not one.
  void LoadData(const std::string& data);
  bool IsAssetOfType(const std::string& fileName, ENUM_VB_ASSET_TYPE expectedFileType) const;

 private:
  std::map<std::string, Core::Ref<Engine::Sprite>> sprites;
  std::map<std::string, Core::Own<Engine::Template>> prefabs;
  std::map<std::string, AudioAsset> audioClips;
  std::map<std::string, std::string> fonts;
  std::map<std::string, std::string> messages;
  std::map<std::string, Core::Own<Engine::Asset>> skeletons;
  std::optional<VBBundledAssetsInfoVO> vo;
};

}  // namespace com::qorgames::videobingo
