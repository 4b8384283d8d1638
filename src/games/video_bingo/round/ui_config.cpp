/*
 * Turns a UI configuration file into trees of records, one tree per panel key in each of its two
 * sections, and answers lookups by panel key and object name. LoadDataFromString passes each
 * section to LoadTrees, which opens a tree for each panel and lets Build fill it by following the
 * nesting of the JSON; the Describe functions tie field names to record members. The results stay
 * in local maps until both sections have been read, so a load that throws keeps the previous data.
 */
#include "games/video_bingo/round/ui_config.h"

#include <stdexcept>

#include "core/json.h"
#include "games/video_bingo/round/network_service.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/views/references.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo {
namespace {

using Weft::SDK::Utils::Json::JsonSerializationAttribute;

// For the asset ArtAssetPrefab, cohort "B" gives the bundle folder followed by
// "ArtAssetPrefab_B.prefab". The fixed path is not used in that case.
std::string PrefabPath(const std::string& cohort, const char* fixed, const char* asset) {
  if (cohort.empty()) return fixed;
  return std::string(UIConfigConsts::BUNDLE_PREFAB_PATH) + asset + "_" + cohort + ".prefab";
}

// An object's own record comes before its child objects; a record becomes the current parent for the rest.
template <class Record>
void Build(KTree& tree, const Core::Value& object, KTreeNode* parent, const char* recordKey) {
  // Starts at the nearest recorded ancestor and moves down when this object's own record is read.
  // An object without a record passes its parent through, so in A > (no record) > B, B hangs
  // directly below A.
  KTreeNode* current = parent;
  for (const auto& [name, member] : object.Members()) {
    // The record key is tested before IsMap because a record can be a map itself and must not be
    // walked as a child object.
    if (name == recordKey) {
      const std::shared_ptr<Record> record = ReadRecord<Record>(member);
      // A record that cannot be read adds no node, and the objects below it attach to the ancestor
      // instead.
      if (!record) continue;
      std::shared_ptr<KTreeNode> node = KTreeNode::CreateNode(record->gameObjectName, *record, current);
      if (!tree.root) {
        tree.root = node;
      } else if (current != nullptr) {
        tree.AddChildNodeAt(*current, node);
      }
      current = node.get();
    } else if (member.IsMap()) {
      Build<Record>(tree, member, current, recordKey);
    }
  }
}

template <class Record>
std::map<std::string, KTree> LoadTrees(const Core::Value& section, const char* recordKey, const char* what) {
  // An empty section is accepted and gives no trees; only one that is not a map stops the load.
  if (!section.IsMap()) throw std::invalid_argument(std::string("The UI configuration has no ") + what + ".");
  std::map<std::string, KTree> trees;
  for (const auto& [key, panel] : section.Members()) {
    if (!panel.IsMap()) continue;
    // This test must come before trees[key] below, which creates the entry. A repeated key is
    // logged and ends the whole load, not just this panel.
    if (trees.contains(key)) {
      const std::string message = std::string("[UIConfig Model]: ") +
                                  (recordKey == std::string("skin") ? "Skin" : "Transform") +
                                  " Data Canvas Name Already Exists: " + key;
      VBLog::LogHandledException(message);
      throw std::invalid_argument(message);
    }
    // A panel without records still gets a tree, with a null root, so looking up its key succeeds
    // and a walk over it does nothing.
    Build<Record>(trees[key], panel, nullptr, recordKey);
  }
  return trees;
}

}  // namespace

namespace UIConfigConsts {

std::string GetArtAssetPrefabPath(const std::string& cohort) {
  return PrefabPath(cohort, ART_ASSET_PREFAB_PATH, ART_ASSET_PREFAB);
}
std::string GetAudioAssetPrefabPath(const std::string& cohort) {
  return PrefabPath(cohort, AUDIO_ASSET_PREFAB_PATH, AUDIO_ASSET_PREFAB);
}
std::string GetFontAssetPrefabPath(const std::string& cohort) {
  return PrefabPath(cohort, FONT_ASSET_PREFAB_PATH, FONT_ASSET_PREFAB);
}

}  // namespace UIConfigConsts

void UISkinVec2::Describe(Core::TypeTable<UISkinVec2>& type) {
  type.Attribute(JsonSerializationAttribute()).Field("x", &UISkinVec2::x).Field("y", &UISkinVec2::y);
}

void SkinColor::Describe(Core::TypeTable<SkinColor>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("a", &SkinColor::a)
      .Field("r", &SkinColor::r)
      .Field("g", &SkinColor::g)
      .Field("b", &SkinColor::b);
}

void UISkinOutline::Describe(Core::TypeTable<UISkinOutline>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("outlineColor", &UISkinOutline::outlineColor)
      .Field("effectDistance", &UISkinOutline::effectDistance);
}

void UISkinVO::Describe(Core::TypeTable<UISkinVO>& type) {
  // The quoted names are the ones matched with the JSON, so they have to stay as they are when a
  // member is renamed.
  type.Attribute(JsonSerializationAttribute())
      .Field("gameObjectName", &UISkinVO::gameObjectName)
      .Field("path", &UISkinVO::path)
      .Field("sprite", &UISkinVO::sprite)
      .Field("localScale", &UISkinVO::localScale)
      .Field("font", &UISkinVO::font)
      .Field("text", &UISkinVO::text)
      .Field("fontSize", &UISkinVO::fontSize)
      .Field("bestFit", &UISkinVO::bestFit)
      .Field("minFontSize", &UISkinVO::minFontSize)
      .Field("maxFontSize", &UISkinVO::maxFontSize)
      .Field("fontColor", &UISkinVO::fontColor)
      .Field("fontOutlines", &UISkinVO::fontOutlines)
      .Field("limberSkeletonData", &UISkinVO::limberSkeletonData)
      .Field("limberSkeletonDataScale", &UISkinVO::limberSkeletonDataScale)
      .Field("limberAnimation", &UISkinVO::limberAnimation)
      .Field("limberLoop", &UISkinVO::limberLoop)
      .Field("limberTimeScale", &UISkinVO::limberTimeScale);
}

void UIRectTransformVO::Describe(Core::TypeTable<UIRectTransformVO>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("pivot", &UIRectTransformVO::pivot)
      .Field("anchor", &UIRectTransformVO::anchor)
      .Field("width", &UIRectTransformVO::width)
      .Field("height", &UIRectTransformVO::height)
      .Field("gameObjectName", &UIRectTransformVO::gameObjectName)
      .Field("path", &UIRectTransformVO::path);
}

void UIConfigModel::LoadDataFromString(const std::string& json) {
  const Core::Value file = Core::ParseJson(json);
  std::map<std::string, KTree> transforms = LoadTrees<UIRectTransformVO>(
      file[UIConfigConsts::TRANSFORM_DATA], UIConfigConsts::TRANSFORM_KEY, "transformData");
  std::map<std::string, KTree> skins =
      LoadTrees<UISkinVO>(file[UIConfigConsts::SKIN_DATA], UIConfigConsts::SKIN_KEY, "skinData");
  // Both maps change together, so transforms and skins come from the same file. References
  // returned earlier by GetTransformData or GetSkinData are invalid from here on.
  _transformData = std::move(transforms);
  _skinData = std::move(skins);
}

std::string UIConfigModel::GetKeyForDISkinnableObjects() const {
  // The cache, its references and the holder may each be missing, and any gap gives an empty key.
  // The key is the node's own name without a layout suffix, so the skin data must use that exact
  // name.
  const ReferenceCache* cache = ReferenceCache::instance();
  const Engine::Node* holder =
      cache != nullptr && cache->gameObjectRefs ? cache->gameObjectRefs->GetDISkinnableObject() : nullptr;
  return holder != nullptr ? holder->name : "";
}

// The device type is asked on each call and not stored. The skin commands use the result twice, as
// the panel's node name and as its key in the file, so the two must match.
std::string UIConfigModel::Keyed(const char* tag) const {
  return std::string(tag) + (configModel.isPhone() ? UIConfigConsts::KEY_PHONE : UIConfigConsts::KEY_TABLET);
}

std::shared_ptr<KTreeNode> UIConfigModel::GetTransformNodeFor(const std::string& key,
                                                              const std::string& name) const {
  // An unknown panel key throws from the map, while an unknown name is reported as a null node,
  // which GetTransformDataFor turns into std::out_of_range.
  return GetTransformData(key).Find(name);
}

std::shared_ptr<KTreeNode> UIConfigModel::GetSkinNodeFor(const std::string& key,
                                                         const std::string& name) const {
  return GetSkinData(key).Find(name);
}

UIRectTransformVO UIConfigModel::GetTransformDataFor(const std::string& key, const std::string& name) const {
  const std::shared_ptr<KTreeNode> node = GetTransformNodeFor(key, name);
  if (!node) throw std::out_of_range("No transform is named " + name);
  // Returns a copy of the record, so the caller may keep it across a reload. The cast relies on
  // the transform trees being built from UIRectTransformVO alone.
  return std::any_cast<UIRectTransformVO>(node->data);
}

}  // namespace com::qorgames::videobingo
