// The magic scatter's coin, on the reels' coin tiles and on the overlays that stand on locked cells, and
// the pools the overlays come from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/callback.h"
#include "core/object.h"
#include "engine/content/template.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Qor::Slots::MagicScatter {

// The coin: its prize or jackpot mark, dimming, and the flight of its trail into the total.
class NTMagicSymbolController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NTMagicSymbolController>& type);
  // A coin on a reel's tile is reset as its tile goes back to the tile pool, so that the tile shows no
  // prize of its last landing when it comes back as another symbol.
  void OnStart() override;

  void Reset();
  void SetXY(std::int32_t x, std::int32_t y) {
    _x = x;
    _y = y;
  }
  // A coin worth nothing that has a list of stand-in texts shows one of them, drawn evenly, and keeps its
  // value.
  void SetPrizeValue(std::int64_t value);
  // Won or not: a jackpot coin without a prize shows its mark dimmed.
  void SetJackpotValue(const std::string& value, bool isActive);
  // The picture of the jackpot's mark, won or not.
  void SetJackpotSprite(const Core::Own<Engine::Sprite>& sprite);
  void ClearPrizeValue();
  // The glow strip takes the colour of the coin's jackpot; other names leave it as it is.
  void ChangColor(const std::string& JackPotId);
  void SetColorToDefault();
  void ResetSymbol() { SetColorToDefault(); }
  // The bar behind the prize's label.
  void ActivateNumberBar();
  void DImSymbol(bool val);
  void PlayAttention() { SetTrigger("TriggerAttention"); }
  void SetTargetPostion(Engine::Vec3 position) { _targetPos = position; }
  // The trail flies from the coin to the target; AnimationComplete gets the sequence number on arrival.
  void SetAndTrigger(std::int32_t sequenceNo);

  std::int64_t PrizeValue() const { return _prizeValue; }
  const std::string& Jackpot() const { return _jp; }
  void ClearJackpot() { _jp.clear(); }
  std::int32_t X() const { return _x; }
  std::int32_t Y() const { return _y; }
  bool IsUpgraded() const { return upgraded; }
  void SetUpgraded(bool value) { upgraded = value; }

  Core::Ref<Engine::Label> prizeText;
  Core::Ref<Engine::Label> jackpotText;
  Core::Ref<Engine::Node> jackpotActive;
  Core::Ref<Engine::Node> jackpotInactive;
  Core::Own<Engine::Template> particalObject;
  float flightSeconds = 0.3f;
  // How long the trail stays once it has arrived, for its sparkles to fade.
  float trailLingerSeconds = 0;
  std::vector<std::string> randomPrizeValues;
  // Nettle Coin's coin: a glow strip tinted by jackpot, and a bar behind its label.
  Core::Ref<Engine::Image> glowStripImage;
  Engine::Color defaultColor;
  Engine::Color miniColor;
  Engine::Color minorColor;
  Engine::Color majorColor;
  Engine::Color grandColor;
  Core::Ref<Engine::Node> backGroundBar;
  // The trigger that takes a dimmed coin back: Pinecrest-2's coin idles, Nettle Coin's stops.
  std::string undimTrigger = "TriggerIdle";
  Core::Action<std::int32_t> AnimationComplete;

 private:
  void SetTrigger(const char* trigger);
  // The tile has gone back to its pool.
  void Func();

  Engine::Vec3 _targetPos{0};
  std::int64_t _prizeValue = 0;
  std::int32_t _x = 0;
  std::int32_t _y = 0;
  std::string _jp;
  bool upgraded = false;
};

// The sparkles of a coin's trail as it flies into the total.
class CollectionEffectView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CollectionEffectView>& type);

  void StartCollection();
  void EndCollection();

  std::vector<Core::Ref<Engine::Particles>> sparkles;
};

// A pool of coin overlays, all made when it starts; the feature only shows, moves and hides them.
class NTObjectPooler final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NTObjectPooler>& type);
  void OnCreate() override;

  // The first idle overlay, shown; none when every one is in use.
  Engine::Node* GetPooledObject();
  // One more overlay, shown, for a round that locks more coins than the pool was made for.
  Engine::Node* Grow();
  // Every overlay in use back to the pool, reset.
  void RecollectAllinPool();
  void Recollect(Engine::Node& pooled);

  Core::Own<Engine::Template> gameTemplate;
  std::int32_t PoolLimit = 0;

 private:
  Core::Ref<Engine::Node> PoolContainer;
  std::vector<Core::Ref<Engine::Node>> pooledObjects;
};

}  // namespace Qor::Slots::MagicScatter
