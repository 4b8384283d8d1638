/*
 * Keeps the game's assets by name and answers lookups for them. Audio is copied from a VBAudioList
 * component into one cache shared by effects, vocals and ambience; the other getters read tables
 * of sprites, fonts, templates, skeletons and messages. A failed lookup gives null or an empty
 * optional, so callers must check. Separately, LoadData parses the bundled asset list that
 * IsAssetOfType searches, so it has to run first.
 */
#include "games/video_bingo/services/asset_manager.h"

#include "core/json_mapping.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace com::qorgames::videobingo {

// The quoted names are independent of the member identifiers: renaming a member does not change
// them, and changing one breaks the match with data that uses it.
void AudioAsset::Describe(Core::TypeTable<AudioAsset>& type) {
  type.Field("clipName", &AudioAsset::clipName)
      .Field("clip", &AudioAsset::clip)
      .Field("volume", &AudioAsset::volume)
      .Field("ducking", &AudioAsset::ducking);
}

void VBAudioList::Describe(Core::TypeTable<VBAudioList>& type) {
  type.Base<Engine::Component>()
      .Field("sfxAudioAssets", &VBAudioList::sfxAudioAssets)
      .Field("vocalAudioClips", &VBAudioList::vocalAudioClips)
      .Field("ambientAudioAssets", &VBAudioList::ambientAudioAssets);
}

void VBBundledAssetInfo::Describe(Core::TypeTable<VBBundledAssetInfo>& type) {
  type.Field("name", &VBBundledAssetInfo::name).Field("type", &VBBundledAssetInfo::type);
}

void VBBundledAssetsInfoVO::Describe(Core::TypeTable<VBBundledAssetsInfoVO>& type) {
  type.Field("AssetsInfo", &VBBundledAssetsInfoVO::AssetsInfo);
}

void AssetManager::CacheAudioAssets(const Engine::Node& audioAssets) {
  CacheAudioFromList(audioAssets.Require<VBAudioList>());
}

// All three lists share one key space and try_emplace keeps the first entry. Effects go in first,
// then vocals, then ambience, so a vocal named like an effect is left out, and a repeated call
// does not replace cached clips.
void AssetManager::CacheAudioFromList(const VBAudioList& audioList) {
  Core::Log(Core::LogLevel::Debug,
            "VB CacheAudioFromList  : _AudioclipNames = " + std::to_string(audioList.sfxAudioAssets.size()) +
                ",  _AudioNumbers = " + std::to_string(audioList.vocalAudioClips.size()));
  for (std::size_t i = 0; i < audioList.sfxAudioAssets.size(); ++i) {
    const auto& asset = audioList.sfxAudioAssets[i];
    if (asset && asset->clip) {
      audioClips.try_emplace(asset->clipName, *asset);
    } else {
      Core::Log(Core::LogLevel::Debug,
                "VB CacheAudioFromList  : missing _audioClip at idx = " + std::to_string(i));
    }
  }
  for (std::size_t i = 0; i < audioList.vocalAudioClips.size(); ++i) {
    const Core::Own<Engine::SoundClip>& clip = audioList.vocalAudioClips[i];
    if (clip) {
      // Vocals are bare clips without a name or volume of their own, so the asset name becomes the
      // key and the volume is full.
      audioClips.try_emplace(clip->AssetName(), AudioAsset(clip, 1.0f));
    } else {
      Core::Log(Core::LogLevel::Debug,
                "VB CacheAudioFromList  : missing _AudioNumber clip at idx = " + std::to_string(i));
    }
  }
  for (std::size_t i = 0; i < audioList.ambientAudioAssets.size(); ++i) {
    const auto& asset = audioList.ambientAudioAssets[i];
    if (asset && asset->clip) {
      audioClips.try_emplace(asset->clipName, *asset);
    } else {
      Core::Log(Core::LogLevel::Debug,
                "VB CacheAudioFromList  : missing Ambience _Audio clip at idx = " + std::to_string(i));
    }
  }
}

const AudioAsset* AssetManager::GetAudioAsset(const std::string& clipName) const {
  const auto found = audioClips.find(clipName);
  // Points at the cached entry itself, not a copy, so the caller must not delete it.
  return found != audioClips.end() ? &found->second : nullptr;
}

Engine::Sprite* AssetManager::GetSpriteByName(const std::string& name) const {
  const auto found = sprites.find(name);
  // A name stored with an empty handle gives the same null as an unknown name.
  return found != sprites.end() && found->second ? found->second.Get() : nullptr;
}

const std::string* AssetManager::GetFont(const std::string& fontName) const {
  const auto found = fonts.find(fontName);
  return found != fonts.end() ? &found->second : nullptr;
}

Engine::Template* AssetManager::GetPrefab(const std::string& name) const {
  const auto found = prefabs.find(name);
  return found != prefabs.end() ? found->second.Get() : nullptr;
}

Engine::Asset* AssetManager::GetSkeletonData(const std::string& name) const {
  const auto found = skeletons.find(name);
  return found != skeletons.end() ? found->second.Get() : nullptr;
}

std::optional<std::string> AssetManager::GetMessage(const std::string& messageKey,
                                                    const std::string& substituteValue) const {
  const auto found = messages.find(messageKey);
  if (found == messages.end()) return std::nullopt;
  const std::string& text = found->second;
  // Without a substitute the text is returned with its braces still in it.
  if (text.empty() || substituteValue.empty()) return text;
  const std::size_t open = text.find('{');
  const std::size_t close = text.rfind('}');
  if (open == std::string::npos || close == std::string::npos) return text;
  // Everything from the first opening to the last closing brace is replaced. "Win {0} now" with
  // "50" gives "Win 50 now", but "a {0} b {1} c" with "X" gives "a X c".
  return text.substr(0, open) + substituteValue + text.substr(close + 1);
}

void AssetManager::LoadData(const std::string& data) {
  vo = Core::FromJson<VBBundledAssetsInfoVO>(data);
}

bool AssetManager::IsAssetOfType(const std::string& fileName, ENUM_VB_ASSET_TYPE expectedFileType) const {
  // Before a list is loaded, every query answers false.
  if (!vo) return false;
  const std::string wanted = Core::EnumName(expectedFileType);
  for (const VBBundledAssetInfo& info : vo->AssetsInfo) {
    // The name ignores case, while the type must match the enum name exactly. A name match of
    // another type does not end the search, so one name may be listed under several types.
    if (Core::EqualsIgnoreCase(info.name, fileName) && info.type == wanted) return true;
  }
  return false;
}

}  // namespace com::qorgames::videobingo
