// Placement and size by the screen's shape, and the parts of a scene that apply themselves only in the
// layouts where the game, not the app, shows the balance or the help.
#pragma once

#include "core/enum.h"
#include "core/routine.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Games::Shared {

// Which of three shapes the screen has: wider than `ratioWider` (when that is above 1), wider than `ratio`,
// or not. An aspect equal to a threshold falls to the lower tier.
enum class AspectTier { Square, Wide, Wider };
float ScreenAspect();
AspectTier TierOf(float aspect, float ratio, float ratioWider);

template <class T>
const T& ByTier(AspectTier tier, const T& square, const T& wide, const T& wider) {
  return tier == AspectTier::Wider ? wider : tier == AspectTier::Wide ? wide : square;
}

// Writes the chosen components of `wanted` into the node's local or world position.
void PlaceByTier(Engine::Node& node, Engine::Vec3 wanted, bool x, bool y, bool z, bool isLocal);

// The fields of a placement by the screen's shape, and the placement itself, shared by the plain component
// and the one that waits for the host's layout.
template <class Self, class Table>
void DescribeAspectPosition(Table& type) {
  type.Field("ratio", &Self::ratio)
      .Field("ratioWider", &Self::ratioWider)
      .Field("squarePosition", &Self::squarePosition)
      .Field("widePosition", &Self::widePosition)
      .Field("widerPosition", &Self::widerPosition)
      .Field("setX", &Self::setX)
      .Field("setY", &Self::setY)
      .Field("setZ", &Self::setZ)
      .Field("isLocal", &Self::isLocal);
}

template <class Self>
void PlaceByAspect(const Self& self, Engine::Node& node) {
  const AspectTier tier = TierOf(ScreenAspect(), self.ratio, self.ratioWider);
  PlaceByTier(node, ByTier(tier, self.squarePosition, self.widePosition, self.widerPosition), self.setX,
              self.setY, self.setZ, self.isLocal);
}

CORE_ENUM(CasinoEnv, All = 0, BalanceInGame = 1, BalanceInGlobalHud = 2, PaytableOrHelpInGame = 3,
          PaytableOrHelpInGlobalHud = 4, None = -1);

namespace GlobalHudHelper {
inline constexpr float STANDARD_ASPECT_RATIO = 1.34f;
inline constexpr float WIDEST_ASPECT_RATIO = 1.76f;
}  // namespace GlobalHudHelper

// Applies itself within its first three frames, and only in the layouts where the game shows the balance or
// the help itself.
class GlobalHudDetector : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GlobalHudDetector>& type);
  bool ShouldApply(bool lastAttempt) const;
  virtual void Apply() = 0;
  CasinoEnv activeEnvironment = CasinoEnv::All;

 protected:
  void OnStart() override { StartRoutine(Attempts()); }

 private:
  Core::Routine Attempts();
};

class PositionByAspectPlus final : public GlobalHudDetector {
 public:
  static void Describe(Core::TypeTable<PositionByAspectPlus>& type);
  void Apply() override;
  float ratio = GlobalHudHelper::STANDARD_ASPECT_RATIO;
  float ratioWider = GlobalHudHelper::WIDEST_ASPECT_RATIO;
  Engine::Vec3 squarePosition{0};
  Engine::Vec3 widePosition{0};
  Engine::Vec3 widerPosition{0};
  bool setX = false;
  bool setY = false;
  bool setZ = false;
  bool isLocal = true;
};

class ScaleByAspectPlus final : public GlobalHudDetector {
 public:
  static void Describe(Core::TypeTable<ScaleByAspectPlus>& type);
  void Apply() override;
  float ratio = GlobalHudHelper::STANDARD_ASPECT_RATIO;
  float ratioWider = GlobalHudHelper::WIDEST_ASPECT_RATIO;
  Engine::Vec3 squareScale{1};
  Engine::Vec3 wideScale{1};
  Engine::Vec3 widerScale{1};
};

class LodestarHide final : public GlobalHudDetector {
 public:
  static void Describe(Core::TypeTable<LodestarHide>& type);
  void Apply() override {}
  std::vector<Core::Ref<Engine::Node>> objectsToHide;
};

}  // namespace Games::Shared
