/*
 * Shows a prize or a jackpot on a coin symbol, flies a trail from the coin to a target, and keeps
 * a pool of reusable overlay nodes. A coin is given either a prize or a jackpot text;
 * SetAndTrigger then dims it, sends the trail off and reports the sequence number once the flight
 * ends. Returning the tile to its pool, or the overlay to this one, puts the coin back to its
 * blank look. The overlay pool treats a node's own active flag as its in-use mark, so no separate
 * record is kept.
 */
#include "games/shared/magic_scatter/coin.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/random.h"
#include "core/runtime.h"
#include "engine/animation/animator.h"
#include "engine/animation/tweens.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "slots/tiles/tile_view.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::MagicScatter {

void NTMagicSymbolController::Describe(Core::TypeTable<NTMagicSymbolController>& type) {
  using Self = NTMagicSymbolController;
  type.Base<Component>()
      .Field("prizeText", &Self::prizeText)
      .Field("jackpotText", &Self::jackpotText)
      .Field("jackpotActive", &Self::jackpotActive)
      .Field("jackpotInactive", &Self::jackpotInactive)
      .Field("particalObject", &Self::particalObject)
      .Field("flightSeconds", &Self::flightSeconds)
      .Field("trailLingerSeconds", &Self::trailLingerSeconds)
      .Field("randomPrizeValues", &Self::randomPrizeValues)
      .Field("glowStripImage", &Self::glowStripImage)
      .Field("defaultColor", &Self::defaultColor)
      .Field("miniColor", &Self::miniColor)
      .Field("minorColor", &Self::minorColor)
      .Field("majorColor", &Self::majorColor)
      .Field("grandColor", &Self::grandColor)
      .Field("backGroundBar", &Self::backGroundBar)
      .Field("undimTrigger", &Self::undimTrigger);
}

void NTMagicSymbolController::OnStart() {
  // A coin whose node carries no tile view gets no such signal and must be reset by its owner, as
  // Recollect does.
  if (auto* tile = GetNode().Get<Tiles::TileView>())
    tile->ReturnToPoolRequested.Add(this, [this](auto&) { Func(); });
}

// Reset comes last and fires undimTrigger through DimSymbol, so the animator receives TriggerIdle
// first and undimTrigger after it.
void NTMagicSymbolController::Func() {
  SetColorToDefault();
  SetTrigger("TriggerIdle");
  Reset();
}

void NTMagicSymbolController::SetTrigger(const char* trigger) {
  if (auto* animator = GetNode().Get<Engine::Animator>()) animator->SetTrigger(trigger);
}

// The glow colour is not touched here, which is why callers that want a blank coin pair this with
// SetColorToDefault.
void NTMagicSymbolController::Reset() {
  DImSymbol(false);
  if (prizeText) prizeText->text.clear();
  if (jackpotText) jackpotText->text.clear();
  if (jackpotActive) jackpotActive->SetActive(false);
  if (jackpotInactive) jackpotInactive->SetActive(false);
  _prizeValue = 0;
  _jp.clear();
}

void NTMagicSymbolController::SetPrizeValue(std::int64_t value) {
  // A zero prize shows a random text from the list purely for looks: _prizeValue keeps what it
  // held before. With an empty list, zero is stored and the label goes blank.
  if (value == 0 && !randomPrizeValues.empty()) {
    if (prizeText) prizeText->text = randomPrizeValues[Core::SharedRandom().Index(randomPrizeValues.size())];
    return;
  }
  _prizeValue = value;
  if (prizeText) prizeText->text = value > 0 ? Utils::FormattingTools::FormatBMKC(value) : "";
}

void NTMagicSymbolController::SetJackpotSprite(const Core::Own<Engine::Sprite>& sprite) {
  if (!sprite) return;
  // Both marks get the same sprite, since SetJackpotValue shows one or the other. A null sprite
  // leaves the old ones in place.
  for (const auto& mark : {jackpotActive, jackpotInactive}) {
    if (auto* image = mark ? mark->Get<Engine::Image>() : nullptr) image->sprite = sprite;
  }
}

// Takes over the label from a prize: the prize text goes, but the stored _prizeValue stays until
// ClearPrizeValue, SetPrizeValue or an undim changes it.
void NTMagicSymbolController::SetJackpotValue(const std::string& value, bool isActive) {
  _jp = value;
  if (prizeText) prizeText->text.clear();
  if (jackpotText) jackpotText->text = value;
  ChangColor(value);
  if (jackpotActive) jackpotActive->SetActive(isActive);
  if (jackpotInactive) jackpotInactive->SetActive(!isActive);
}

void NTMagicSymbolController::ClearPrizeValue() {
  if (prizeText) prizeText->text.clear();
  _prizeValue = 0;
}

// The match is exact and case-sensitive; any other id keeps the current glow, including one left
// by an earlier jackpot.
void NTMagicSymbolController::ChangColor(const std::string& JackPotId) {
  if (!glowStripImage) return;
  if (JackPotId == "MINI") {
    glowStripImage->color = miniColor;
  } else if (JackPotId == "MINOR") {
    glowStripImage->color = minorColor;
  } else if (JackPotId == "MAJOR") {
    glowStripImage->color = majorColor;
  } else if (JackPotId == "GRAND") {
    glowStripImage->color = grandColor;
  }
}

void NTMagicSymbolController::SetColorToDefault() {
  if (glowStripImage) glowStripImage->color = defaultColor;
}

void NTMagicSymbolController::ActivateNumberBar() {
  if (backGroundBar) backGroundBar->SetActive(true);
}

void NTMagicSymbolController::DImSymbol(bool val) {
  SetTrigger(val ? "TriggerDim" : undimTrigger.c_str());
  // Undimming also drops the stored prize, while the label keeps its text. Read the amount before
  // calling this with false.
  if (!val) _prizeValue = 0;
}

void NTMagicSymbolController::SetAndTrigger(std::int32_t sequenceNo) {
  SetTrigger("TriggerDim");
  // Without a trail template the callback runs at once, inside this call, so a caller waiting on
  // the sequence still moves on.
  if (!particalObject) {
    if (AnimationComplete) AnimationComplete(sequenceNo);
    return;
  }
  Engine::Node& trail = particalObject->Instantiate(GetNode().Parent());
  const Engine::Vec3 from = GetNode().Position();
  trail.SetPosition(Engine::Vec3(from.x, from.y, 0));
  const Engine::Vec3 to = _targetPos;
  // The two control points bend the path. From (0, 0) to (4, 2) they are (0, 1) and (2, 0), so the
  // trail leaves along y before it swings across.
  const Engine::Vec3 first(from.x, (from.y + to.y) / 2, 0);
  const Engine::Vec3 second((from.x + to.x) / 2, from.y, 0);
  Core::Ref<Engine::Node> flying = trail;
  if (auto* effect = trail.Get<CollectionEffectView>()) effect->StartCollection();
  Engine::Tweens::MoveAlong(trail, Engine::BezierPath({from, first, second, to}), flightSeconds)
      .WithEase(Engine::Ease::InOutCubic)
      .OnComplete({this, [this, flying, sequenceNo] {
                     // The callback comes before the check on the trail, so the sequence advances
                     // even when the trail was destroyed in flight. The check after it also covers
                     // a callback that destroys the trail.
                     if (AnimationComplete) AnimationComplete(sequenceNo);
                     if (!flying) return;
                     if (auto* effect = flying->Get<CollectionEffectView>()) effect->EndCollection();
                     if (trailLingerSeconds <= 0) return flying->Destroy();
                     // The trail outlives its stopped sparkles by this delay, and is checked again
                     // because it may be gone by then.
                     Engine::Tweens::Delay(*this, trailLingerSeconds, {this, [flying] {
                                                                         if (flying) flying->Destroy();
                                                                       }});
                   }});
}

void CollectionEffectView::Describe(Core::TypeTable<CollectionEffectView>& type) {
  type.Base<Component>().Field("sparkles", &CollectionEffectView::sparkles);
}

void CollectionEffectView::StartCollection() {
  for (const auto& sparkle : sparkles) {
    if (sparkle) sparkle->Play();
  }
}

void CollectionEffectView::EndCollection() {
  for (const auto& sparkle : sparkles) {
    if (sparkle) sparkle->Stop();
  }
}

void NTObjectPooler::Describe(Core::TypeTable<NTObjectPooler>& type) {
  type.Base<Component>()
      .Field("gameTemplate", &NTObjectPooler::gameTemplate)
      .Field("PoolLimit", &NTObjectPooler::PoolLimit);
}

// The container is made even without a template, as a sibling of this node. The overlays start
// inactive, which marks them free.
void NTObjectPooler::OnCreate() {
  Engine::Node& container = Engine::Scene::Current().CreateNode("NTTile Pool");
  container.SetParent(GetNode().Parent());
  PoolContainer = container;
  if (!gameTemplate) return;
  for (int i = 0; i < PoolLimit; ++i) {
    Engine::Node& pooled = gameTemplate->Instantiate(&container);
    pooled.SetActive(false);
    pooledObjects.emplace_back(pooled);
  }
}

// Activating the node is what reserves it, so two calls in a row never return the same one. Null
// means that none is free, and the caller may then turn to Grow.
Engine::Node* NTObjectPooler::GetPooledObject() {
  for (const auto& pooled : pooledObjects) {
    if (pooled && !pooled->ActiveSelf()) {
      pooled->SetActive(true);
      return pooled.Get();
    }
  }
  return nullptr;
}

Engine::Node* NTObjectPooler::Grow() {
  if (!gameTemplate || !PoolContainer) return nullptr;
  Core::LogWarning(Core::Format("The pool of {0} grows past its {1} overlays", GetNode().name, PoolLimit));
  Engine::Node& pooled = gameTemplate->Instantiate(PoolContainer.Get());
  // Joining the list lets RecollectAllinPool take the extra overlay back and GetPooledObject hand
  // it out later; the pool does not shrink again.
  pooledObjects.emplace_back(pooled);
  return &pooled;
}

void NTObjectPooler::Recollect(Engine::Node& pooled) {
  if (auto* coin = pooled.Get<NTMagicSymbolController>()) {
    coin->SetColorToDefault();
    coin->Reset();
  }
  // A user may have moved the overlay under another parent, so it is brought home before being
  // marked free.
  pooled.SetParent(PoolContainer.Get());
  pooled.SetActive(false);
}

void NTObjectPooler::RecollectAllinPool() {
  for (const auto& pooled : pooledObjects) {
    if (pooled && pooled->ActiveSelf()) Recollect(*pooled);
  }
}

}  // namespace Qor::Slots::MagicScatter
