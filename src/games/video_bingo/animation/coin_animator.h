// Reward effects that look after themselves: a count that runs up while coins fly, items that fly to a
// target or drop, and a coin or text that rises, fades in and out and goes. Each runs on a behaviour of its
// own, which ends with the effect.
#pragma once

#include <cstdint>
#include <string>

#include "core/routine.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace com::qorgames::videobingo {

using CoinAnimCallback = Core::Action<>;

class CoinAnimator {
 public:
  // Runs the effects of one caller; destroying it stops them, and no callback runs.
  class CoinAnimBehavior final : public Engine::Component {
   public:
    void StartCoinAnimation(std::uint64_t startCount, std::uint64_t endCount, Core::Ref<Engine::Label> text,
                            const Engine::Template* coinObj, Core::Ref<Engine::Node> startFlyMarker,
                            Core::Ref<Engine::Node> flyToMarker, Engine::Vec2 flyToPosition,
                            CoinAnimCallback callback, float animDuration, float spawnInterval);
    void StartObjectAnimation(const Engine::Template* obj, Core::Ref<Engine::Node> startFlyMarker,
                              Core::Ref<Engine::Node> flyToMarker, Core::Own<Engine::Sprite> sprite,
                              CoinAnimCallback callback, float animDuration, float spawnInterval,
                              std::int32_t itemcount);
    void StartObjectDropAnimation(const Engine::Template* obj, Core::Ref<Engine::Node> startFlyMarker,
                                  Engine::Vec3 position, Core::Own<Engine::Sprite> sprite,
                                  CoinAnimCallback callback, float animDuration, float spawnInterval,
                                  std::int32_t itemcount);
    void StartCoinFloatAnim(CoinAnimCallback callback, float moveTime);
    void StartObjectDropAnim(CoinAnimCallback callback, float moveTime);
  };

  static void CoinCountRunnerWithFlyAnim(std::uint64_t startCount, std::uint64_t endCount,
                                         Engine::Label* text, const Engine::Template* coinObj,
                                         Engine::Node* startFlyMarker, Engine::Node* flyToMarker,
                                         CoinAnimCallback callback, float animDuration, float spawnInterval);
  static void CoinCountRunnerWithFlyAnim(std::uint64_t startCount, std::uint64_t endCount,
                                         Engine::Label* text, const Engine::Template* coinObj,
                                         Engine::Node* startFlyMarker, Engine::Vec2 flyToPosition,
                                         CoinAnimCallback callback, float animDuration, float spawnInterval);
  static void CoinCountRunner(std::uint64_t startCount, std::uint64_t endCount, Engine::Label* text);
  static void ObjectRunnerWithFlyAnim(const Engine::Template* obj, Engine::Node* startFlyMarker,
                                      Engine::Node* flyToMarker, Core::Own<Engine::Sprite> sprite,
                                      CoinAnimCallback callback, float animDuration, float spawnInterval,
                                      std::int32_t itemcount);
  static void ObjectRunnerWithDropAnim(const Engine::Template* obj, Engine::Node* startFlyMarker,
                                       Engine::Vec3 position, Core::Own<Engine::Sprite> sprite,
                                       CoinAnimCallback callback, float animDuration, float spawnInterval,
                                       std::int32_t itemcount);

  // The float-text template of the board's asset references, or the one given.
  static Engine::Node* ShowCoinFloatEffect(Engine::Node& parentObj, const std::string& text,
                                           CoinAnimCallback callback, float moveTime);
  static Engine::Node* ShowCoinFloatEffect(const Engine::Template& prefab, Engine::Node& parentObj,
                                           const std::string& text, CoinAnimCallback callback,
                                           float moveTime);
  static Engine::Node* ShowTextFloatEffect(Engine::Node& parentObj, const std::string& text, float moveTime,
                                           CoinAnimCallback callback);
  // From a place of its own beside the parent, for a parent whose own text it would cover.
  static Engine::Node* ShowTextFloatEffect(Engine::Node& parentObj, const std::string& text, float moveTime,
                                           Engine::Vec3 position, CoinAnimCallback callback);
  static Engine::Node* ShowTextFloatEffect(const Engine::Template& prefab, Engine::Node& parentObj,
                                           const std::string& text, float moveTime,
                                           CoinAnimCallback callback);
  // A colour of zero leaves the label's scale and colour as authored.
  static Engine::Node* ShowTextFloatEffect(const Engine::Template& prefab, Engine::Node& parentObj,
                                           const std::string& text, float moveTime, Engine::Vec3 position,
                                           Engine::Vec3 scale, Engine::Vec4 color, CoinAnimCallback callback);

  // The count shown at a moment of a run-up, which reaches the end value in its last frames.
  static std::uint64_t CountAt(std::uint64_t startCount, std::uint64_t endCount, float elapsed,
                               float animDuration);
};

}  // namespace com::qorgames::videobingo
