// The puzzle-piece flight, the word animations and the small motion and particle effects of the templates.
#pragma once

#include <cstdint>
#include <string>

#include "core/routine.h"
#include "engine/content/template.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/ui/gui.h"
#include "games/juniper_bingo/events.h"

namespace Games::JuniperBingo {

class BingoBallQueue;
class BingoCardManager;

// Flies a daubed puzzle piece to the puzzle target and, for a prize piece, pays its prize.
class BingoPuzzlePieceEffect final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoPuzzlePieceEffect>& type);

  void StartAdd() { StartRoutine(AddPuzzlePiece()); }
  Core::Routine AddPuzzlePiece();
  bool HandleEvent(const IBingoEvent&) override { return false; }
  bool CleanupListeners() override { return true; }

  Core::Own<Engine::Template> puzzlePrizeDaub;
  Core::Own<Engine::Template> puzzlePrizeDaub_AlignRight;
  Core::Ref<BingoCardNumber> cardNumberScript;
  // How long the flight to the target takes.
  float flightSeconds = 0.6f;
};

// A growing, fading ring around a new ball.
class BingoBallAppearanceAnimation final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoBallAppearanceAnimation>& type);
  Core::Ref<Engine::Image> circleSprite;
  float initialDelay = 0.25f;
  float speed = 1;
  float initialOpacity = 0.4f;
  float opacityFadeSpeed = 0.5f;
  float finalScale = 2.5f;
  float scaleSpeed = 1;

 private:
  void OnStart() override { StartRoutine(AnimateCircle()); }
  Core::Routine AnimateCircle();
};

class BingoMoveWithFade final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoMoveWithFade>& type);
  Engine::Vec3 moveVector{0};
  float moveTime = 1;
  Core::Ref<Engine::Graphic> fadeSprite;
  float fadeSpeed = 1.5f;

 private:
  void OnStart() override;
  Core::Routine HandleFade();
};

class BingoLoadingSpinner final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoLoadingSpinner>& type) { type.Base<Engine::Component>(); }

 private:
  void OnUpdate() override;
};

// Lets an authored clip switch particles on and off.
class PfxAnimation final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PfxAnimation>& type);
  float pfxEnabled = 0;
  Core::Ref<Engine::Particles> pfx;

 private:
  void OnUpdate() override;
  bool _playing = true;
};

class WidgetAlpha final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WidgetAlpha>& type);
  float alpha = 1;
  Core::Ref<Engine::Graphic> widget;

 private:
  void OnUpdate() override {
    if (widget) widget->alpha = alpha;
  }
};

class PlayAfterDelay final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PlayAfterDelay>& type);
  void PlayPfx();
  float delay = 0;

 private:
  void OnStart() override;
};

// Three words that pop in one after another over a flash, then shrink away.
class BingoGameStartAnimation final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoGameStartAnimation>& type);
  void StartAnimation();
  void EnableRendering() { Render(true); }
  void DisableRendering() { Render(false); }
  void StoreOriginalTransforms();
  void RestoreOriginalTransforms();

  Core::Ref<Engine::Node> lets;
  Core::Ref<Engine::Node> play;
  Core::Ref<Engine::Node> bingo;
  Core::Ref<Engine::Node> burst;
  Core::Own<Engine::Template> starsTemplate;

 private:
  void OnStart() override;
  void Render(bool on);
  Core::Routine AnimateMessage();
  Core::Routine AnimateWordsIn();
  Core::Routine AnimateWordsOut();
  Core::Routine AnimateBurst();

  std::vector<Engine::Vec3> originalPositions;
  std::vector<Engine::Vec3> originalScales;
  Engine::Vec3 originalBingoScale{1};
  bool running = false;
};

// A won token amount and two words at a point of the board.
class BingoBonusTokenAnimation final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoBonusTokenAnimation>& type);
  void StartAnimation(Engine::Vec3 onPosition, std::int64_t prizeAmount);
  void EnableRendering() { Render(true); }
  void DisableRendering() { Render(false); }
  void StoreOriginalTransforms();
  void RestoreOriginalTransforms();
  void StopAnimation();
  static std::string FormatNumber(std::int64_t value);

  Core::Ref<Engine::Label> numberLabel;
  Core::Ref<Engine::Node> bonus;
  Core::Ref<Engine::Node> tokens;
  Core::Ref<Engine::Node> burst;
  Core::Own<Engine::Template> starsTemplate;

 private:
  void OnStart() override { Render(false); }
  void Render(bool on);
  Core::Routine AnimateMessage();
  Core::Routine AnimateBurst();

  std::vector<Engine::Vec3> originalPositions;
  std::vector<Engine::Vec3> originalScales;
};

// The debug panel of cheats, drawn in the debug pass. It shows only in debug builds, and only while
// `cheatsDisplayed` is set.
class BingoCheatControl final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoCheatControl>& type);
  void CallBall();
  void ForceNextPrize();
  void ForceNextBonus();
  // The card from 1, and 1 to 3 bingos. A card that was not dealt gets nothing.
  void ForceBingo(std::int32_t card, std::int32_t count);
  void SetBallNumber(float value);

  bool cheatsDisplayed = false;
  std::int32_t ballNumber = 1;

 private:
  void OnCreate() override;
  void Draw(Engine::Gui& gui);

  Core::Ref<BingoCardManager> cardManager;
  Core::Ref<BingoBallQueue> ballQueue;
};

}  // namespace Games::JuniperBingo
