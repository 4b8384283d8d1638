/*
 * Applies the loaded UI configuration to the scene in two stages. SkinCommand walks the skin trees
 * of four panels, changes sprites, labels, skeletons and scales on the nodes their records name,
 * and then dispatches the transform-update signal; TransformUpdateCommand places nodes in two
 * panels and then dispatches the init-game signal. Both read from the same UIConfigModel, whose
 * data has to be loaded first. An exception in either stage is logged and the signal still goes
 * out, so a bad record leaves the look incomplete but does not hold up the sequence.
 */
#include <algorithm>
#include <any>
#include <cmath>
#include <stdexcept>

#include "engine/animation/skeleton.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/scene.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {
namespace {

// An empty key stops here without a search, so GetKeyForDISkinnableObjects can return one when
// there is no holder. Callers take null as a panel to skip.
Engine::Node* PanelNamed(const std::string& key) {
  if (key.empty()) return nullptr;
  return Engine::Scene::Current().Root().FindDescendant(key);
}

// The object a record names, below its panel; the panel itself for an empty path.
Engine::Node* Target(Engine::Node& panel, const std::string& path) {
  return path.empty() ? &panel : panel.Find(path);
}

Engine::Color ColorOf(const SkinColor& color) {
  return {color.r, color.g, color.b, color.a};
}

// Every record of a tree in depth-first order, each before its children.
template <class Record, class Visit>
void Walk(const std::shared_ptr<KTreeNode>& node, const Visit& visit) {
  if (!node) return;
  // The pointer form of any_cast gives null for data of another type instead of throwing, so such
  // a node is passed over while its children are still visited.
  if (const Record* record = std::any_cast<Record>(&node->data)) visit(*record);
  for (const std::shared_ptr<KTreeNode>& child : node->childNodes) Walk<Record>(child, visit);
}

}  // namespace

void SkinCommand::Describe(Core::TypeTable<SkinCommand>& type) {
  type.Base<VBCommand>().Inject(&SkinCommand::Init);
}

void SkinCommand::Init(UIConfigModel& newUiConfigModel, AssetManager& newAssetManager,
                       InitTransformUpdateSignal& transformUpdate) {
  // Only addresses are kept: the injected objects must outlive the command, and Execute uses them
  // unchecked, so Init has to run first.
  uiConfigModel = &newUiConfigModel;
  assetManager = &newAssetManager;
  initTransformUpdateSignal = &transformUpdate;
}

void SkinCommand::Execute() {
  try {
    for (const std::string& key :
         {uiConfigModel->GetKeyForHUD(), uiConfigModel->GetKeyForWagerScreen(),
          uiConfigModel->GetKeyForMainGame(), uiConfigModel->GetKeyForDISkinnableObjects()}) {
      SkinPanel(key);
    }
    // The background has no record in the trees; one name serves to find both its node and its
    // sprite.
    if (Engine::Node* background = PanelNamed(BACKGROUND_SPRITE)) {
      Engine::Sprite* sprite = assetManager->GetSpriteByName(BACKGROUND_SPRITE);
      Engine::Image* image = background->Get<Engine::Image>();
      if (sprite != nullptr && image != nullptr) {
        image->sprite = Core::Own(sprite);
      } else {
        VBLog::LeaveBreadcrumb(std::string("[SkinCommand]: Sprite missing in bundle: ") + BACKGROUND_SPRITE);
      }
    }
  } catch (...) {
    VBLog::LogCurrentException("[SkinCommand]: Execute: Error");
  }
  initTransformUpdateSignal->Dispatch();
}

void SkinCommand::SkinPanel(const std::string& key) {
  Engine::Node* panel = PanelNamed(key);
  if (panel == nullptr) return;
  KTree tree;
  // Only the lookup is inside this try. A panel without skin data is skipped quietly, while an
  // exception thrown during the walk reaches Execute, which logs it and leaves the remaining
  // panels as they are.
  try {
    tree = uiConfigModel->GetSkinData(key);
  } catch (const std::out_of_range&) {
    return;
  }
  Walk<UISkinVO>(tree.root, [&](const UISkinVO& skin) { Skin(*panel, skin); });
}

// Each part of a record applies only when it is set: an empty string, a size or time scale of zero
// or less, or an absent optional keeps what the scene already has. A record therefore cannot blank
// a label's text.
void SkinCommand::Skin(Engine::Node& panel, const UISkinVO& skin) {
  Engine::Node* node = Target(panel, skin.path);
  if (node == nullptr) return;
  if (!skin.sprite.empty()) {
    if (auto* image = node->Get<Engine::Image>()) {
      if (Engine::Sprite* sprite = assetManager->GetSpriteByName(skin.sprite)) {
        image->sprite = Core::Own(sprite);
      } else {
        VBLog::LeaveBreadcrumb("[SkinCommand]: Sprite missing in bundle: " + skin.sprite);
      }
    }
  }
  if (auto* label = node->Get<Engine::Label>()) {
    // The missingFonts list limits the breadcrumb to one for each font name, however many labels
    // ask for it.
    if (!skin.font.empty() && assetManager->GetFont(skin.font) == nullptr &&
        std::ranges::find(missingFonts, skin.font) == missingFonts.end()) {
      missingFonts.push_back(skin.font);
      VBLog::LeaveBreadcrumb("[SkinCommand]: Font missing in bundle: " + skin.font);
    }
    if (skin.fontSize > 0) label->size = static_cast<float>(skin.fontSize);
    // The best-fit sizes come after fontSize and override it: fontSize 20 with maxFontSize 32 ends
    // at 32, and with maxFontSize 0 it stays at 20. minFontSize is copied even when it is 0.
    if (skin.bestFit) {
      label->fit = true;
      label->minSize = static_cast<float>(skin.minFontSize);
      if (skin.maxFontSize > 0) label->size = static_cast<float>(skin.maxFontSize);
    }
    if (skin.fontColor) label->color = ColorOf(*skin.fontColor);
    if (!skin.text.empty()) label->text = skin.text;
    if (!skin.fontOutlines.empty()) {
      // A label takes one outline of one thickness, so only the first entry counts and its larger
      // offset wins: an effectDistance of (1, -2) gives 2.
      const UISkinOutline& outline = skin.fontOutlines.front();
      label->outlineColor = ColorOf(outline.outlineColor);
      label->outline = std::max(std::abs(outline.effectDistance.x), std::abs(outline.effectDistance.y));
    }
  }
  if (auto* skeleton = node->Get<Engine::Skeleton>()) {
    if (!skin.limberSkeletonData.empty() && assetManager->GetSkeletonData(skin.limberSkeletonData) == nullptr)
      VBLog::LeaveBreadcrumb("[SkinCommand]: Skeleton data missing in bundle: " + skin.limberSkeletonData);
    if (skin.limberSkeletonDataScale > 0) {
      skeleton->scale = skin.limberSkeletonDataScale;
      // The rebuild follows the new scale and precedes SetAnimation, so the animation is set on
      // the rebuilt skeleton.
      skeleton->Rebuild();
    }
    if (skin.limberTimeScale > 0) skeleton->timeScale = skin.limberTimeScale;
    if (!skin.limberAnimation.empty()) skeleton->SetAnimation(skin.limberAnimation, skin.limberLoop);
  }
  if (skin.localScale) node->SetLocalScale(Engine::Vec3(skin.localScale->x, skin.localScale->y, 1));
}

void TransformUpdateCommand::Describe(Core::TypeTable<TransformUpdateCommand>& type) {
  type.Base<VBCommand>().Inject(&TransformUpdateCommand::Init);
}

void TransformUpdateCommand::Init(UIConfigModel& newUiConfigModel, InitGameSignal& initGame) {
  uiConfigModel = &newUiConfigModel;
  initGameSignal = &initGame;
}

void TransformUpdateCommand::Execute() {
  try {
    for (const std::string& key :
         {uiConfigModel->GetKeyForWagerScreen(), uiConfigModel->GetKeyForMainGame()}) {
      Engine::Node* panel = PanelNamed(key);
      if (panel == nullptr) continue;
      KTree tree;
      try {
        tree = uiConfigModel->GetTransformData(key);
      } catch (const std::out_of_range&) {
        continue;
      }
      Walk<UIRectTransformVO>(tree.root, [&](const UIRectTransformVO& place) {
        Engine::Node* node = Target(*panel, place.path);
        // This return leaves only the lambda: the record is skipped and the walk goes on to its
        // children.
        if (node == nullptr) return;
        node->SetAnchoredPosition(Engine::Vec2(place.anchor.x, place.anchor.y));
        node->SetPivot(Engine::Vec2(place.pivot.x, place.pivot.y));
      });
    }
  } catch (...) {
    VBLog::LogCurrentException("[TransformUpdateCommand]: Execute: Error");
  }
  initGameSignal->Dispatch();
}

}  // namespace com::qorgames::videobingo
