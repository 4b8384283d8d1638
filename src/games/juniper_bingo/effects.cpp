/*
 * Runs the short visual effects of the bingo board, mostly as routines that wait on seconds or
 * frames while tweens move and scale the nodes. The word animations share a pattern: remember the
 * authored transforms, pop the pieces in one after another beside a separately running burst, then
 * shrink them to nothing and hide them. The puzzle-piece flight also has a game effect, since it
 * pays a prize and reports the piece. The cheat panel at the end turns debug input into the same
 * events and flags that the game uses. Waits are matched to tween lengths by hand, so a change to
 * one usually needs a change to the other.
 */
#include "games/juniper_bingo/effects.h"

#include <algorithm>
#include "core/build.h"
#include "core/text.h"
#include "engine/animation/tweens.h"
#include "engine/render/label.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/queue.h"
#include "games/juniper_bingo/score.h"
#include "games/shared/bingo/cards.h"
#include "games/shared/event_manager.h"

namespace Games::JuniperBingo {

void BingoPuzzlePieceEffect::Describe(Core::TypeTable<BingoPuzzlePieceEffect>& type) {
  using Self = BingoPuzzlePieceEffect;
  // These names are the keys under which templates supply the values, so a renamed member should
  // keep its string.
  type.Base<Engine::Component>()
      .Field("puzzlePrizeDaub", &Self::puzzlePrizeDaub)
      .Field("puzzlePrizeDaub_AlignRight", &Self::puzzlePrizeDaub_AlignRight)
      .Field("cardNumberScript", &Self::cardNumberScript)
      .Field("flightSeconds", &Self::flightSeconds);
}

// Pays first, flies second and reports last. Only a prize piece takes the first block, but each
// piece goes on to the flight, the AddPiece event and its own destruction.
Core::Routine BingoPuzzlePieceEffect::AddPuzzlePiece() {
  const BingoCardManager* manager = BingoCardManager::Instance();
  if (cardNumberScript && cardNumberScript->isPrizePuzzlePiece) {
    Queue<BingoPlayAudioEvent>("PuzzlePieceAdded");
    BingoScoreCalculator* scores = BingoScoreCalculator::Instance();
    const float value = scores == nullptr ? 0.0f : static_cast<float>(scores->cardValue);
    // The popup's number is worked out here and not taken from the prize returned below, so the
    // two 0.3f factors have to stay equal. A cardValue of 100 shows 30, and without a score
    // calculator it shows 0.
    const std::int64_t shown = RoundHalfEven(static_cast<double>(value * 0.3f));
    const std::int32_t index = cardNumberScript->cardParentIndex;
    const std::int32_t prize =
        scores == nullptr ? 0 : scores->ProcessPrizeForCard(index, cardNumberScript, 0.3f);
    Trigger(BingoGotPrizeEvent(index, cardNumberScript, prize));
    // The right-aligned popup is for card index 2 and only if that template is set; otherwise the
    // usual one serves. Binding a reference leaves ownership with the fields.
    const Core::Own<Engine::Template>& label =
        index == 2 && puzzlePrizeDaub_AlignRight ? puzzlePrizeDaub_AlignRight : puzzlePrizeDaub;
    // The popup is made beside the flight target and not under this piece. It lasts 3 seconds,
    // while this node is destroyed after the flight, 0.6 seconds by default.
    if (label && manager != nullptr && manager->puzzlePieceAnimTarget &&
        manager->puzzlePieceAnimTarget->Parent() != nullptr) {
      Engine::Node& daub = label->Instantiate(manager->puzzlePieceAnimTarget->Parent());
      daub.SetPosition(GetNode().Position());
      if (auto* text = daub.GetInChildren<Engine::Label>()) text->text = "+" + Tokens(shown);
      daub.DestroyAfter(3);
    }
  }
  // Without a manager or a target there is no flight and no wait, and the piece is still reported
  // below.
  if (manager != nullptr && manager->puzzlePieceAnimTarget) {
    // The tween runs on its own, so the wait of the same length is what holds back the event and
    // the destruction until the piece has landed.
    Engine::Tweens::Move(GetNode(), manager->puzzlePieceAnimTarget->Position(), flightSeconds);
    co_await Core::Seconds(flightSeconds);
  }
  Shared::EventManager::TriggerEvent("AddPiece", {Core::Value(1), Core::Value("in-game")});
  Queue<BingoPlayAudioEvent>("PuzzlePieceNotification");
  CleanupListeners();
  GetNode().Destroy();
}

}  // namespace Games::JuniperBingo

namespace Games::JuniperBingo {
namespace {

// Switches the graphics and leaves the node active, with its scale and position untouched. An
// empty reference is skipped, so callers need not test optional pieces.
void Rendering(const Core::Ref<Engine::Node>& node, bool on) {
  if (!node) return;
  for (Engine::Graphic* graphic : node->GetAll<Engine::Graphic>()) graphic->SetEnabled(on);
}

// Jumps to `from` and grows back to the scale the node has.
void ScaleFrom(Engine::Node& node, Engine::Vec3 from, float seconds, Engine::Ease ease) {
  // The goal is read before the jump. A node already at scale zero would grow from zero to zero,
  // so its scale must be put back before it is shown again.
  const Engine::Vec3 to = node.LocalScale();
  node.SetLocalScale(from);
  Engine::Tweens::Scale(node, to, seconds).WithEase(ease);
}

}  // namespace

void BingoBallAppearanceAnimation::Describe(Core::TypeTable<BingoBallAppearanceAnimation>& type) {
  using Self = BingoBallAppearanceAnimation;
  type.Base<Engine::Component>()
      .Field("circleSprite", &Self::circleSprite)
      .Field("initialDelay", &Self::initialDelay)
      .Field("speed", &Self::speed)
      .Field("initialOpacity", &Self::initialOpacity)
      .Field("opacityFadeSpeed", &Self::opacityFadeSpeed)
      .Field("finalScale", &Self::finalScale)
      .Field("scaleSpeed", &Self::scaleSpeed);
}

Core::Routine BingoBallAppearanceAnimation::AnimateCircle() {
  Engine::Node& node = GetNode();
  // Taken once, before any growth. Computed inside the loop it would move away with each step and
  // the ring would never settle.
  const Engine::Vec3 target = node.LocalScale() * finalScale;
  // Counted in a local and not read from the sprite, so the node still reaches its end when no
  // sprite is set. With the defaults 0.4 falls by 0.5 a second, which gives 0.8 seconds after the
  // delay.
  float opacity = initialOpacity;
  if (circleSprite) circleSprite->alpha = 0;
  co_await Core::Seconds(initialDelay);
  if (circleSprite) circleSprite->alpha = initialOpacity;
  while (true) {
    if (opacity <= 0) {
      node.Destroy();
      co_return;
    }
    const float delta = Core::Time().delta;
    opacity -= opacityFadeSpeed * speed * delta;
    if (circleSprite) circleSprite->alpha = opacity;
    // Each frame covers a share of the remaining distance, so growth slows near the target. From
    // scale 1 towards 2.5, a frame of 0.1 seconds gives 1 + 1.5 * 0.1 = 1.15. The clamp stops a
    // long frame from overshooting.
    const float fraction = std::clamp(scaleSpeed * speed * delta, 0.0f, 1.0f);
    node.SetLocalScale(node.LocalScale() + (target - node.LocalScale()) * fraction);
    co_await Core::NextFrame();
  }
}

void BingoMoveWithFade::Describe(Core::TypeTable<BingoMoveWithFade>& type) {
  using Self = BingoMoveWithFade;
  type.Base<Engine::Component>()
      .Field("moveVector", &Self::moveVector)
      .Field("moveTime", &Self::moveTime)
      .Field("fadeSprite", &Self::fadeSprite)
      .Field("fadeSpeed", &Self::fadeSpeed);
}

// The move and the fade start together but keep separate clocks, so neither waits for the other.
void BingoMoveWithFade::OnStart() {
  Engine::Tweens::MoveLocal(GetNode(), GetNode().LocalPosition() + moveVector, moveTime)
      .WithEase(Engine::Ease::InOutQuad);
  StartRoutine(HandleFade());
}

Core::Routine BingoMoveWithFade::HandleFade() {
  float fade = 0;
  if (fadeSprite) fadeSprite->alpha = 0;
  while (fade < 1) {
    co_await Core::EndOfFrame();
    fade += fadeSpeed * Core::Time().delta;
    if (fadeSprite) fadeSprite->alpha = std::clamp(fade, 0.0f, 1.0f);
  }
  if (fadeSprite) fadeSprite->alpha = 1;
  co_await Core::Seconds(moveTime * 0.5);
  fade = 0;
  while (fade < 1) {
    co_await Core::EndOfFrame();
    fade += fadeSpeed * Core::Time().delta;
    if (fadeSprite) fadeSprite->alpha = 1 - std::clamp(fade, 0.0f, 1.0f);
  }
  if (fadeSprite) fadeSprite->alpha = 0;
}

void BingoLoadingSpinner::OnUpdate() {
  // One full turn a second at any frame rate: a frame of 0.25 seconds turns it by 90 degrees.
  GetNode().SetLocalAngle(GetNode().LocalAngle() - 360 * Core::Time().delta);
}

void PfxAnimation::Describe(Core::TypeTable<PfxAnimation>& type) {
  type.Base<Engine::Component>()
      .Field("pfxEnabled", &PfxAnimation::pfxEnabled)
      .Field("pfx", &PfxAnimation::pfx);
}

void PfxAnimation::OnUpdate() {
  const bool on = pfxEnabled > 0;
  // Acts only on a change, so Play and Stop are not repeated each frame. Because _playing starts
  // as true, a first update with pfxEnabled at 0 calls Stop, while a positive start value calls
  // nothing. Without particles the remembered state stays as it was, so the change is applied once
  // they are set.
  if (on == _playing || !pfx) return;
  if (on) {
    pfx->Play();
  } else {
    pfx->Stop();
  }
  _playing = on;
}

void WidgetAlpha::Describe(Core::TypeTable<WidgetAlpha>& type) {
  // The update copies alpha onto the widget every time, so a value written straight to the widget
  // is overwritten. Change this field instead.
  type.Base<Engine::Component>().Field("alpha", &WidgetAlpha::alpha).Field("widget", &WidgetAlpha::widget);
}

void PlayAfterDelay::Describe(Core::TypeTable<PlayAfterDelay>& type) {
  // PlayPfx is registered because OnStart schedules it by name; the string here and the one given
  // to CallLater must match.
  type.Base<Engine::Component>()
      .Field("delay", &PlayAfterDelay::delay)
      .Method("PlayPfx", &PlayAfterDelay::PlayPfx);
}

void PlayAfterDelay::OnStart() {
  if (auto* particles = GetNode().Get<Engine::Particles>()) particles->Pause();
  CallLater("PlayPfx", delay);
}

void PlayAfterDelay::PlayPfx() {
  // The particles are looked up again after the delay, so no pointer is held across the wait.
  if (auto* particles = GetNode().Get<Engine::Particles>()) particles->Play();
}

// The round-start words.

void BingoGameStartAnimation::Describe(Core::TypeTable<BingoGameStartAnimation>& type) {
  using Self = BingoGameStartAnimation;
  type.Base<Engine::Component>()
      .Field("lets", &Self::lets)
      .Field("play", &Self::play)
      .Field("bingo", &Self::bingo)
      .Field("burst", &Self::burst)
      .Field("starsTemplate", &Self::starsTemplate)
      .Method("StartAnimation", &Self::StartAnimation);
}

void BingoGameStartAnimation::OnStart() {
  // Stores only if StartAnimation has not done so already. Reading the transforms again during a
  // run would record half-grown words as the originals.
  if (originalPositions.empty()) StoreOriginalTransforms();
  // A start that came before this first frame goes on.
  if (running) return;
  Render(false);
  GetNode().SetActive(false);
}

void BingoGameStartAnimation::Render(bool on) {
  for (const Core::Ref<Engine::Node>* piece : {&lets, &play, &bingo, &burst}) Rendering(*piece, on);
}

void BingoGameStartAnimation::StoreOriginalTransforms() {
  originalPositions.clear();
  originalScales.clear();
  for (const Core::Ref<Engine::Node>* piece : {&lets, &play, &bingo}) {
    originalPositions.push_back(*piece ? (*piece)->LocalPosition() : Engine::Vec3(0));
    originalScales.push_back(*piece ? (*piece)->LocalScale() : Engine::Vec3(1));
  }
  if (bingo) originalBingoScale = bingo->LocalScale();
}

void BingoGameStartAnimation::RestoreOriginalTransforms() {
  const Core::Ref<Engine::Node>* pieces[] = {&lets, &play, &bingo};
  for (std::size_t i = 0; i < originalPositions.size(); ++i) {
    if (!*pieces[i]) continue;
    (*pieces[i])->SetLocalPosition(originalPositions[i]);
    (*pieces[i])->SetLocalScale(originalScales[i]);
  }
  // Written after the loop, so this value wins over the third entry of originalScales.
  // StoreOriginalTransforms fills both from the same scale.
  if (bingo) bingo->SetLocalScale(originalBingoScale);
}

void BingoGameStartAnimation::StartAnimation() {
  if (originalPositions.empty()) StoreOriginalTransforms();
  // Set before the node is activated, so that an OnStart which comes later sees a run in progress
  // and does not hide it.
  running = true;
  GetNode().SetActive(true);
  // The previous run left the words at scale and position zero. ScaleFrom takes its goal from the
  // current scale, so this must come before the routine starts.
  RestoreOriginalTransforms();
  Render(false);
  StartRoutine(AnimateMessage());
}

Core::Routine BingoGameStartAnimation::AnimateMessage() {
  GetNode().SetActive(true);
  co_await Core::NextFrame();
  // The burst is started without waiting and runs beside the words. It takes about 0.1 + 1 + 0.4 +
  // 1 = 2.5 seconds, and the words about 1.05 + 1 + 1.5 = 3.55, so it is over before the node is
  // switched off. Keep that order when changing times.
  StartRoutine(AnimateBurst());
  co_await AnimateWordsIn();
  co_await Core::Seconds(1);
  co_await AnimateWordsOut();
  // Sent once the words are hidden, but while the node is still active and running is still set.
  Trigger(BingoGameStartAnimationFinishedEvent());
  running = false;
  GetNode().SetActive(false);
}

Core::Routine BingoGameStartAnimation::AnimateWordsIn() {
  co_await Core::NextFrame();
  const Core::Ref<Engine::Node>* pieces[] = {&lets, &play, &bingo};
  for (std::size_t i = 0; i < 3; ++i) {
    if (*pieces[i]) {
      // Shown and shrunk to zero with no wait between, so the word does not flash at full size.
      Rendering(*pieces[i], true);
      ScaleFrom(**pieces[i], Engine::Vec3(0), 0.75f, Engine::Ease::OutBack);
    }
    // Words start at 0, 0.15 and 0.3 seconds and overlap. The last wait equals the 0.75-second
    // tween, so the routine returns when the third word is full size. A missing word still uses up
    // its wait.
    co_await Core::Seconds(i < 2 ? 0.15 : 0.75);
  }
}

Core::Routine BingoGameStartAnimation::AnimateWordsOut() {
  co_await Core::NextFrame();
  const Core::Ref<Engine::Node>* pieces[] = {&lets, &play, &bingo};
  for (std::size_t i = 0; i < 3; ++i) {
    if (*pieces[i]) {
      Engine::Tweens::Scale(**pieces[i], Engine::Vec3(0), 0.5f).WithEase(Engine::Ease::InBack);
      Engine::Tweens::MoveLocal(**pieces[i], Engine::Vec3(0), 0.5f).WithEase(Engine::Ease::InBack);
    }
    // The words leave at 0, 0.25 and 0.5 seconds. The last wait is twice the tween length, which
    // leaves half a second of empty board before the end.
    co_await Core::Seconds(i < 2 ? 0.25 : 1.0);
  }
  Render(false);
}

Core::Routine BingoGameStartAnimation::AnimateBurst() {
  if (!burst) co_return;
  auto* sprite = burst->Get<Engine::Graphic>();
  if (sprite == nullptr) co_return;
  // The fades run on the sprite's own alpha, so the authored value is kept here and put back once
  // the sprite is disabled.
  const float remembered = sprite->alpha;
  const float fadeSpeed = 1;
  sprite->alpha = 0;
  sprite->SetEnabled(true);
  co_await Core::Seconds(0.1);
  Core::Ref<Engine::Node> stars;
  if (starsTemplate) {
    Engine::Node& made = starsTemplate->Instantiate(burst->Parent());
    made.name = "game start stars";
    made.SetPosition(burst->Position());
    if (auto* particles = made.Get<Engine::Particles>()) particles->Play();
    stars = &made;
  }
  while (sprite->alpha < 1) {
    // The cap makes alpha land on exactly 1, which ends the loop. At a fade speed of 1 each
    // direction takes a second.
    sprite->alpha = std::min(1.0f, sprite->alpha + fadeSpeed * Core::Time().delta);
    co_await Core::NextFrame();
  }
  co_await Core::Seconds(0.4);
  while (sprite->alpha > 0) {
    sprite->alpha = std::max(0.0f, sprite->alpha - fadeSpeed * Core::Time().delta);
    co_await Core::NextFrame();
  }
  sprite->SetEnabled(false);
  sprite->alpha = remembered;
  if (stars) stars->Destroy();
}

// The bonus-token words.

void BingoBonusTokenAnimation::Describe(Core::TypeTable<BingoBonusTokenAnimation>& type) {
  using Self = BingoBonusTokenAnimation;
  type.Base<Engine::Component>()
      .Field("numberLabel", &Self::numberLabel)
      .Field("bonus", &Self::bonus)
      .Field("tokens", &Self::tokens)
      .Field("burst", &Self::burst)
      .Field("starsTemplate", &Self::starsTemplate);
}

std::string BingoBonusTokenAnimation::FormatNumber(std::int64_t value) {
  return Tokens(value);
}

void BingoBonusTokenAnimation::Render(bool on) {
  if (numberLabel) numberLabel->SetEnabled(on);
  for (const Core::Ref<Engine::Node>* piece : {&bonus, &tokens, &burst}) Rendering(*piece, on);
}

void BingoBonusTokenAnimation::StoreOriginalTransforms() {
  originalPositions.clear();
  originalScales.clear();
  // The number is a label and the other two are nodes, so the label's node is used to treat all
  // three alike. RestoreOriginalTransforms relies on the same order.
  const Engine::Node* pieces[] = {numberLabel ? &numberLabel->GetNode() : nullptr, bonus.Get(), tokens.Get()};
  for (const Engine::Node* piece : pieces) {
    originalPositions.push_back(piece != nullptr ? piece->LocalPosition() : Engine::Vec3(0));
    originalScales.push_back(piece != nullptr ? piece->LocalScale() : Engine::Vec3(1));
  }
}

void BingoBonusTokenAnimation::RestoreOriginalTransforms() {
  Engine::Node* pieces[] = {numberLabel ? &numberLabel->GetNode() : nullptr, bonus.Get(), tokens.Get()};
  // Does nothing until StoreOriginalTransforms has filled the lists.
  for (std::size_t i = 0; i < originalPositions.size() && i < 3; ++i) {
    if (pieces[i] == nullptr) continue;
    pieces[i]->SetLocalPosition(originalPositions[i]);
    pieces[i]->SetLocalScale(originalScales[i]);
  }
}

void BingoBonusTokenAnimation::StartAnimation(Engine::Vec3 onPosition, std::int64_t prizeAmount) {
  SetText(numberLabel, FormatNumber(prizeAmount));
  GetNode().SetActive(true);
  // Placed in world space, 0.25 above the given point, so a y of 1 becomes 1.25. Only afterwards
  // is the local z set to zero, which puts the words in the parent's plane whatever depth the
  // point had.
  GetNode().SetPosition(onPosition + Engine::Vec3(0, 0.25f, 0));
  const Engine::Vec3 at = GetNode().LocalPosition();
  GetNode().SetLocalPosition(Engine::Vec3(at.x, at.y, 0));
  StartRoutine(AnimateMessage());
}

void BingoBonusTokenAnimation::StopAnimation() {
  Engine::Node* pieces[] = {numberLabel ? &numberLabel->GetNode() : nullptr, bonus.Get(), tokens.Get()};
  for (Engine::Node* piece : pieces) {
    // Ends the tweens on the three pieces before hiding them. The transforms are not put back
    // here; that is the job of RestoreOriginalTransforms.
    if (piece != nullptr) Engine::Tweens::Cancel(*piece);
  }
  Render(false);
}

Core::Routine BingoBonusTokenAnimation::AnimateMessage() {
  GetNode().SetActive(true);
  Render(true);
  co_await Core::NextFrame();
  StartRoutine(AnimateBurst());
  Engine::Node* pieces[] = {numberLabel ? &numberLabel->GetNode() : nullptr, bonus.Get(), tokens.Get()};
  co_await Core::NextFrame();
  for (std::size_t i = 0; i < 3; ++i) {
    if (pieces[i] != nullptr) ScaleFrom(*pieces[i], Engine::Vec3(0), 0.5f, Engine::Ease::OutBack);
    // Starts are 0.15 seconds apart, and the last wait matches the 0.5-second growth, so all three
    // are full size after 0.8 seconds.
    co_await Core::Seconds(i < 2 ? 0.15 : 0.5);
  }
  co_await Core::Seconds(0.6);
  co_await Core::NextFrame();
  for (std::size_t i = 0; i < 3; ++i) {
    if (pieces[i] != nullptr) {
      Engine::Tweens::Scale(*pieces[i], Engine::Vec3(0), 0.45f).WithEase(Engine::Ease::InBack);
      Engine::Tweens::MoveLocal(*pieces[i], Engine::Vec3(0), 0.45f).WithEase(Engine::Ease::InBack);
    }
    // The pieces leave one frame apart, almost together, unlike their staggered entry. The
    // 0.45-second wait after the loop covers the last tween before StopAnimation cancels what is
    // left.
    if (i < 2) co_await Core::NextFrame();
  }
  co_await Core::Seconds(0.45);
  StopAnimation();
  GetNode().SetActive(false);
}

Core::Routine BingoBonusTokenAnimation::AnimateBurst() {
  if (!burst) co_return;
  auto* sprite = burst->Get<Engine::Graphic>();
  if (sprite == nullptr) co_return;
  const BingoGameControl* control = BingoGameControl::Instance();
  // At the default speed of 4 the rate is 30 a second, so a fade takes about a thirtieth of a
  // second. The lower bound of 0.01 prevents a division by zero and caps the rate at 12000.
  const float fadeSpeed = 120.0f / std::max(control == nullptr ? 4.0f : control->GameSpeed(), 0.01f);
  const float remembered = sprite->alpha;
  sprite->alpha = 0;
  sprite->SetEnabled(true);
  Core::Ref<Engine::Node> stars;
  if (starsTemplate) {
    Engine::Node& made = starsTemplate->Instantiate(burst->Parent());
    made.name = "prize particles";
    made.SetPosition(burst->Position());
    stars = &made;
  }
  co_await Core::Seconds(0.2);
  while (sprite->alpha < 1) {
    sprite->alpha = std::min(1.0f, sprite->alpha + fadeSpeed * Core::Time().delta);
    co_await Core::NextFrame();
  }
  co_await Core::Seconds(1.0);
  while (sprite->alpha > 0) {
    sprite->alpha = std::max(0.0f, sprite->alpha - fadeSpeed * Core::Time().delta);
    co_await Core::NextFrame();
  }
  sprite->SetEnabled(false);
  sprite->alpha = remembered;
  if (stars) {
    if (auto* particles = stars->Get<Engine::Particles>()) {
      particles->Stop();
      particles->Clear();
    }
    stars->Destroy();
  }
}

// Cheats.

void BingoCheatControl::Describe(Core::TypeTable<BingoCheatControl>& type) {
  type.Base<Engine::Component>().Field("cheatsDisplayed", &BingoCheatControl::cheatsDisplayed);
}

void BingoCheatControl::OnCreate() {
  // Outside development builds the panel is not hooked up and both references stay empty, which is
  // why the methods below test them. Inactive objects are included in the search, so the panel
  // finds a manager or queue that is not switched on yet.
  if constexpr (!Core::kDevelopmentBuild) return;
  Engine::Scene& scene = Engine::Scene::Current();
  cardManager = scene.Find<BingoCardManager>(Engine::Inactive::Include);
  ballQueue = scene.Find<BingoBallQueue>(Engine::Inactive::Include);
  Engine::Gui::Instance().Drawing.Add(this, &BingoCheatControl::Draw);
}

void BingoCheatControl::Draw(Engine::Gui& gui) {
  if (!cheatsDisplayed || !IsActiveAndEnabled()) return;
  gui.Box({0, 0, 320, 180}, "Ball Force");
  // The slider draws and returns its value in one call, so the ball number is written back on each
  // draw.
  SetBallNumber(gui.Slider({10, 30, 300, 24}, static_cast<float>(ballNumber), 1,
                           static_cast<float>(Shared::Bingo::kHighestNumber)));
  gui.Label({10, 60, 70, 26}, "Ball #");
  // Formatted after the slider has been applied, so the text differs only when the field itself
  // was edited. An edited number then wins over the slider, and 0 becomes 1 through the clamp in
  // SetBallNumber.
  const std::string shown = std::to_string(ballNumber);
  const std::string typed = gui.TextField({80, 60, 70, 26}, shown);
  // Text that is not a number leaves the ball as it was.
  if (typed != shown) {
    if (const std::optional<std::int32_t> number = Core::TryParseInt32(Core::Trim(typed)))
      SetBallNumber(static_cast<float>(*number));
  }
  if (gui.Button({10, 92, 300, 24}, "Call Ball")) CallBall();
  if (gui.Button({10, 120, 300, 24}, "Force Next Prize")) ForceNextPrize();
  if (gui.Button({10, 148, 300, 24}, "Force Next Bonus")) ForceNextBonus();
  gui.Box({0, 180, 420, 200}, "Bingo Force");
  static const char* const kCards[] = {"Card 1:", "Card 2:", "Card 3:"};
  static const char* const kBingos[] = {"Bingo", "Double Bingo", "Triple Bingo"};
  for (std::int32_t card = 1; card <= 3; ++card) {
    // Rows start at 210, 266 and 322, and columns at 90, 200 and 310, which keeps the nine buttons
    // inside the box above.
    const float y = 210 + 56 * static_cast<float>(card - 1);
    gui.Label({10, y, 80, 40}, kCards[card - 1]);
    for (std::int32_t count = 1; count <= 3; ++count) {
      if (gui.Button({90 + 110 * static_cast<float>(count - 1), y, 104, 40}, kBingos[count - 1]))
        ForceBingo(card, count);
    }
  }
}

// The slider gives fractions, so the value is rounded to a whole ball first: 12.6 becomes 13.
void BingoCheatControl::SetBallNumber(float value) {
  // The voices and the balls go from 1 to the highest number.
  ballNumber = std::clamp(static_cast<std::int32_t>(RoundHalfEven(value)), 1, Shared::Bingo::kHighestNumber);
}

void BingoCheatControl::CallBall() {
  // Sends the pick event with a newly made ball and does not go through ballQueue, so it also
  // works without a queue.
  Trigger(BingoBallPickEvent(std::make_shared<BingoBall>(ballNumber), false, false, true));
}

void BingoCheatControl::ForceNextPrize() {
  // Only raises a flag on the queue; no ball is called here.
  if (ballQueue) ballQueue->forceNextPrize = true;
}

void BingoCheatControl::ForceNextBonus() {
  if (ballQueue) ballQueue->forceNextBonus = true;
}

void BingoCheatControl::ForceBingo(std::int32_t card, std::int32_t count) {
  // The panel counts cards from 1 and GetCard from 0, so card 3 asks for index 2.
  BingoCard* target = cardManager ? cardManager->GetCard(card - 1) : nullptr;
  // A card that was not dealt has no bingo to force.
  if (target == nullptr) return;
  // Announces the bingo without daubing any number. The count is held to 1 to 3, so 5 is sent as
  // 3.
  Trigger(BingoGotBingoEvent(std::clamp(count, 1, 3), target));
}

}  // namespace Games::JuniperBingo
