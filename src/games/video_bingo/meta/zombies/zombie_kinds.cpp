/*
 * Runs a pooled zombie's life from standing up to going back to the pool. The view's InitZombie
 * signals the mediator, which looks up the zombie's data by type and id, fills the meter and
 * starts the movement, so the view's id must be set beforehand. From then on the view's frame
 * callback drives the movement unless it is paused. Health of zero or less stops the movement,
 * starts the exit and reports the kill; when the exit's wait ends, the view clears its meter and
 * the mediator returns the node to the pool. The blinking kind replaces the walk with a cycle of
 * tweens, and the trap kind adds timed showing and hiding.
 */
#include "games/video_bingo/meta/zombies/views.h"

#include "engine/animation/tweens.h"
#include "games/video_bingo/meta/zombies/screen_parts.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::shooter {
using namespace screen;

std::string PoolIdOf(ZombieType type) {
  // The enum's value is the index, so the names must stay in the order of ZombieType. A value
  // outside the table gives an empty string.
  static const char* const names[] = {"none", "normal", "speed", "granny", "brute", "blink", "trap", "max"};
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(names) ? names[index] : "";
}

// A zombie

namespace {

// Where the node stands in the space of the marker's parent, which is where the marker's own place is read.
float XBesideMarker(const Engine::Node& node, const Engine::Node& marker) {
  return parts::InParentOf(marker, node.Position()).x;
}

}  // namespace

void ZombieView::Describe(Core::TypeTable<ZombieView>& type) {
  using Self = ZombieView;
  type.Base<VBView>()
      .Field("_MeterMarker", &Self::_MeterMarker)
      .Field("_MeterUnitObj", &Self::_MeterUnitObj)
      .Field("_BitFull", &Self::_BitFull)
      .Field("_BitEmpty", &Self::_BitEmpty)
      .Field("zombieAnim", &Self::zombieAnim)
      .Field("_naturalDirection", &Self::_naturalDirection)
      .Field("body", &Self::body);
}

void ZombieView::InitZombie() {
  // An exit still pending from the zombie's last life would otherwise clear the new meter and send
  // the zombie back to the pool while it is in play.
  exitRoutine.Cancel();
  if (zombieAnim) {
    if (const auto* graphic =
            zombieAnim->GetNode().GetInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
      // Read before the signal below, because the mediator answers it by building the meter, which
      // copies this layer and order.
      sortingLayer = graphic->sortingLayer;
      sortingOrder = graphic->sortingOrder;
    }
    // A zombie back from the pool stands up from its death's pose.
    zombieAnim->SetToSetupPose();
    if (zombieAnim->HasAnimation("Walk")) zombieAnim->SetAnimation("Walk", true);
  }
  initZombieSignal->Dispatch();
}

// Units are only ever emptied here, never refilled. With a full health of 3 and a health of 2,
// units 0 and 1 are left alone and unit 2 turns empty. A rise in health shows only after Reset,
// when the meter is built anew.
void ZombieView::UpdateHealth(std::int32_t health, std::int32_t newFullHealth) {
  if (meterUnits.empty() && _MeterMarker && _MeterUnitObj) {
    for (std::int32_t i = 0; i < newFullHealth; ++i) {
      Engine::Node& unit = Engine::Instantiate(_MeterUnitObj->Build(), &*_MeterMarker);
      unit.SetLocalScale(Engine::Vec3(1));
      Engine::Vec3 at = unit.LocalPosition();
      at.z = 0;
      unit.SetLocalPosition(at);
      auto* image = unit.Get<Engine::Image>();
      if (image == nullptr) image = unit.GetInChildren<Engine::Image>(Engine::Inactive::Include);
      // A unit without an image is left out of the list, so the meter may hold fewer units than
      // the full health.
      if (image == nullptr) continue;
      image->sprite = _BitFull;
      unit.MoveToFront();
      meterUnits.push_back(image);
    }
    // Covers every image under the marker, not just the units, so that the whole meter draws with
    // the skeleton.
    for (auto* image : _MeterMarker->GetAllInChildren<Engine::Image>(Engine::Inactive::Include)) {
      image->sortingLayer = sortingLayer;
      image->sortingOrder = sortingOrder;
    }
  }
  // Negative health counts as 0 and empties the whole meter; without the clamp it would turn into
  // a huge index and empty nothing.
  for (std::size_t i = static_cast<std::size_t>(std::max(health, 0)); i < meterUnits.size(); ++i) {
    if (meterUnits[i]) meterUnits[i]->sprite = _BitEmpty;
  }
}

void ZombieView::PlayDead() {
  for (const auto& unit : meterUnits) {
    if (unit) unit->sprite = _BitEmpty;
  }
  // A skeleton without "Die" still goes through the same exit, only without the animation.
  if (zombieAnim && zombieAnim->HasAnimation("Die")) zombieAnim->SetAnimation("Die", false);
  PlayLeave();
}

void ZombieView::PlayLeave() {
  // Leaves a single exit pending; two would signal the end twice and return the same node to the
  // pool twice.
  exitRoutine.Cancel();
  exitRoutine = CoroutineManager::StartCoroutine(ROUTINE_GROUP, Exit());
}

Core::Routine ZombieView::Exit() {
  co_await Core::Seconds(EXIT_SECONDS);
  // The meter is cleared before the signal, since the listener hands the node back to the pool and
  // it must go there without old units.
  Reset();
  playDeadAnimCompleteSignal->Dispatch();
}

void ZombieView::Reset() {
  if (_MeterMarker) _MeterMarker->DestroyChildren();
  // The empty list is what makes the next UpdateHealth build a meter, sized for the zombie's next
  // life.
  meterUnits.clear();
}

// With the default natural direction of -1, facing -1 leaves the skeleton unturned and facing 1
// turns it by 180 degrees.
void ZombieView::Face(std::int32_t direction) {
  currentDirection = direction;
  if (zombieAnim)
    zombieAnim->GetNode().SetLocalEuler(Engine::Vec3(0, direction == _naturalDirection ? 0.f : 180.f, 0));
}

void ZombieView::OnUpdate() {
  if (onFrame) onFrame(Core::Time().delta);
}

void ZombieView::Cleanup() {
  try {
    exitRoutine.Cancel();
    // The callback holds a pointer to the mediator, so it must not outlive this cleanup.
    onFrame = nullptr;
    meterUnits.clear();
    zombieAnim = nullptr;
    _BitFull = nullptr;
    _BitEmpty = nullptr;
    VBView::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieView]: Cleanup: Error", error));
  }
}

void ZombieTrapView::Describe(Core::TypeTable<ZombieTrapView>& type) {
  type.Base<ZombieView>()
      .Field("panelAnim", &ZombieTrapView::panelAnim)
      .Field("selfDestructMode", &ZombieTrapView::selfDestructMode);
}

void ZombieTrapView::Cleanup() {
  panelAnim = nullptr;
  ZombieView::Cleanup();
}

void ZombieMediator::Describe(Core::TypeTable<ZombieMediator>& type) {
  type.Base<VBMediator>().Inject(&ZombieMediator::Init);
}

void ZombieMediator::Init(ZombieView& view, UpdateZombieHealth& health, MetagameZombieModel& model,
                          MetagameAssets& assets, KillZombie& kill) {
  zombie = &view;
  updateHeath = &health;
  metaGameModel = &model;
  assetManager = &assets;
  killZombie = &kill;
}

// The health signal is not joined here: InitZombie joins it for each life and Reset leaves it, so
// a zombie resting in the pool hears nothing.
void ZombieMediator::OnInit() {
  VBMediator::OnInit();
  using Self = ZombieMediator;
  zombie->initZombieSignal->AddListener(this, &Self::InitZombie);
  zombie->playDeadAnimCompleteSignal->AddListener(this, &Self::OnPlayDeadAnimComplete);
  zombie->onFrame = [this](float seconds) { OnFrame(seconds); };
}

void ZombieMediator::Cleanup() {
  try {
    using Self = ZombieMediator;
    if (zombie != nullptr) {
      zombie->initZombieSignal->RemoveListener(this, &Self::InitZombie);
      zombie->playDeadAnimCompleteSignal->RemoveListener(this, &Self::OnPlayDeadAnimComplete);
      zombie->onFrame = nullptr;
    }
    // Needed for a zombie that is taken down while still in play, when Reset has not yet removed
    // this listener.
    if (updateHeath) updateHeath->RemoveListener(this, &Self::UpdateHealth);
    VBMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieMediator]: Cleanup, Error", error));
  }
}

// Copies the kind's and the stage's data for this life. Without the kind's data the zombie takes
// one hit, and without the stage's it starts at full health. For a kind of 3 hits standing at
// health 2, the meter is built with 3 units and the last shows empty.
void ZombieMediator::InitZombie() {
  const ZombieData* data = metaGameModel->GetZombieOfType(zombie->Type());
  zombieData = data != nullptr ? std::optional<ZombieData>(*data) : std::nullopt;
  const ZombieOnStage* stage = metaGameModel->GetZombieOnStage(zombie->_Id);
  zombieStageData = stage != nullptr ? std::optional<ZombieOnStage>(*stage) : std::nullopt;
  const std::int32_t shootsToKill = zombieData ? zombieData->shootsToKill : 1;
  zombie->fullHealth = shootsToKill;
  zombie->UpdateHealth(zombieStageData ? zombieStageData->health : shootsToKill, shootsToKill);
  updateHeath->AddListener(this, &ZombieMediator::UpdateHealth);
  if (zombie->zombieAnim) zombie->zombieAnim->GetNode().SetLocalEuler(Engine::Vec3(0));
  // Only a positive stage direction gives 1; zero, a negative one or missing stage data gives -1.
  SetDirection(zombieStageData && zombieStageData->direction > 0 ? 1 : -1);
  isPaused = false;
  startMovement = true;
}

// Sets the mediator's and the view's direction together, so that the walk and the facing agree.
void ZombieMediator::SetDirection(std::int32_t value) {
  currentDirection = value;
  zombie->Face(value);
}

void ZombieMediator::UpdateHealth(SpawnId id, std::int32_t health) {
  // The signal reaches every zombie in play, so each one picks out its own id.
  if (!(id == zombie->_Id)) return;
  const std::int32_t shootsToKill = zombieData ? zombieData->shootsToKill : zombie->fullHealth;
  if (health > 0) {
    zombie->UpdateHealth(health, shootsToKill);
    return;
  }
  // Comes first, so that the zombie stops and no longer hears its health; a further zero could
  // otherwise start a second death. The false below tells the kill's listeners that this was not a
  // self-destruction.
  Reset();
  zombie->PlayDead();
  if (killZombie) killZombie->Dispatch(id, false);
}

void ZombieMediator::Reset() {
  startMovement = false;
  if (updateHeath) updateHeath->RemoveListener(this, &ZombieMediator::UpdateHealth);
  // A hook for kinds that move by other means than the walk: the blinking kind cancels its tween
  // here.
  CancelUpdateMovement();
}

void ZombieMediator::OnPlayDeadAnimComplete() {
  if (assetManager->PooledAssets) assetManager->PooledAssets->ReclaimInstance(zombie->GetNode());
}

void ZombieMediator::OnFrame(float seconds) {
  if (startMovement && !isPaused) UpdateMovement(seconds);
}

// Missing data or a missing skeleton is logged on each frame that the walk is tried, and the
// zombie stands still.
void ZombieMediator::UpdateMovement(float seconds) {
  if (!zombieData) {
    VBLog::LogHandledException(LogException("[ZombieMediator]: UpdateMovement, zombieData is null"));
    return;
  }
  if (!zombie->zombieAnim) {
    VBLog::LogHandledException(LogException("[ZombieMediator]: UpdateMovement, view.zombieAnim is null"));
    return;
  }
  try {
    Engine::Node& node = zombie->GetNode();
    const std::int32_t d = currentDirection;
    const auto& left = zombie->_LeftEndMarker;
    const auto& right = zombie->_RightEndMarker;
    // Only the marker ahead is tested, so a zombie that has overshot it and turned does not turn
    // back while still beyond it. Using >= and <= catches a step that jumps past the marker.
    if (d > 0 && right && XBesideMarker(node, *right) >= right->LocalPosition().x) {
      SetDirection(-1);
    } else if (d < 0 && left && XBesideMarker(node, *left) <= left->LocalPosition().x) {
      SetDirection(1);
    }
    Engine::Vec3 position = node.LocalPosition();
    // Scaled by the frame's seconds, so the pace does not depend on the frame rate. At moveSpeed 2
    // and direction -1, half a second moves the zombie by -1 times the two constants.
    position.x += seconds * static_cast<float>(d) * static_cast<float>(zombieData->moveSpeed) *
                  MetagameShooterConstants::ZOMBIE_SPEED_MULTIPLIER * kPointsPerUnit;
    node.SetLocalPosition(position);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieMediator]: UpdateMovement, Error", error));
  }
}

// The blinking zombie

void ZombieBlinkMediator::OnInit() {
  ZombieMediator::OnInit();
  // The distance between standing and hidden is five times the node's height: a height of 120
  // gives 600.
  _startH = 5 * zombie->GetNode().Size().y;
  handlers[ZombieBlinkState::POPIN] = [this] { PopIn(); };
  handlers[ZombieBlinkState::STAY] = [this] {
    Stay(MetagameShooterConstants::BLINK_ZOMBIE_STAY_TIME_MIN,
         MetagameShooterConstants::BLINK_ZOMBIE_STAY_TIME_MAX);
  };
  handlers[ZombieBlinkState::POPOUT] = [this] { PopOut(); };
  handlers[ZombieBlinkState::HIDE] = [this] {
    Stay(MetagameShooterConstants::BLINK_ZOMBIE_HIDE_TIME_MIN,
         MetagameShooterConstants::BLINK_ZOMBIE_HIDE_TIME_MAX);
  };
}

// Expects the node at its standing height and lowers it by _startH, so that the first PopIn brings
// it back up to that height. The position must therefore be set anew before each life, or the
// drops would add up.
void ZombieBlinkMediator::InitZombie() {
  ZombieMediator::InitZombie();
  CancelUpdateMovement();
  stateIndex = -1;
  _busy = false;
  Engine::Vec3 position = zombie->GetNode().LocalPosition();
  position.y -= _startH;
  zombie->GetNode().SetLocalPosition(position);
}

ZombieBlinkState ZombieBlinkMediator::State() const {
  return stateIndex < 0 ? ZombieBlinkState::HIDE : SEQUENCE[stateIndex];
}

// Starts one step and then waits until its tween calls Done. The index runs from -1 to 0 for the
// first PopIn, and from 3 back to 0 after the hiding. A pause keeps the next step from starting,
// but a tween already under way is not paused here.
void ZombieBlinkMediator::UpdateMovement(float) {
  if (_busy) return;
  stateIndex = (stateIndex + 1) % static_cast<std::int32_t>(std::size(SEQUENCE));
  if (const auto handler = handlers.find(SEQUENCE[stateIndex]); handler != handlers.end()) handler->second();
}

// Clears _busy itself, so that the cycle can go on without waiting for the cancelled tween's Done.
void ZombieBlinkMediator::CancelUpdateMovement() {
  if (_currTween) _currTween->Cancel();
  _currTween = nullptr;
  _busy = false;
}

void ZombieBlinkMediator::Done() {
  _busy = false;
  _currTween = nullptr;
}

void ZombieBlinkMediator::PopIn() {
  _busy = true;
  Engine::Node& node = zombie->GetNode();
  // A place between the markers, kept clear of each, read in the markers' space and taken into the
  // zombie's parent.
  if (zombie->_LeftEndMarker && zombie->_RightEndMarker && node.Parent() != nullptr &&
      zombie->_LeftEndMarker->Parent() != nullptr) {
    const Engine::Node& markers = *zombie->_LeftEndMarker->Parent();
    // Markers at -300 and 300 give a place from -260 to 260. Both are read in the space of the
    // left marker's parent, so the right marker must share that parent.
    const double x =
        MetaUtility::RandDoubleInRange(zombie->_LeftEndMarker->LocalPosition().x + MARKER_MARGIN,
                                       zombie->_RightEndMarker->LocalPosition().x - MARKER_MARGIN);
    const Engine::Vec3 world = markers.LocalToWorld(
        Engine::Vec3(static_cast<float>(x), zombie->_LeftEndMarker->LocalPosition().y, 0));
    Engine::Vec3 position = node.LocalPosition();
    // Only x is taken over; the height belongs to the tweens.
    position.x = node.Parent()->WorldToLocal(world).x;
    node.SetLocalPosition(position);
  }
  // The target is relative to the present height, and PopOut takes off the same _startH, so a
  // finished cycle ends where it began: from -600 up to 0 and back to -600.
  _currTween = &Engine::Tweens::MoveLocalY(node, node.LocalPosition().y + _startH,
                                           MetagameShooterConstants::BLINK_ZOMBIE_TWEEN_TIME)
                    .WithEase(Engine::Ease::Spring)
                    .OnComplete({this, &ZombieBlinkMediator::Done});
}

// Serves both the standing and the hidden wait. As a tween rather than a coroutine, it is
// cancelled by CancelUpdateMovement like the moves.
void ZombieBlinkMediator::Stay(float minimum, float maximum) {
  _busy = true;
  _currTween = &Engine::Tweens::Delay(zombie->GetNode(),
                                      static_cast<float>(MetaUtility::RandDoubleInRange(minimum, maximum)),
                                      {this, &ZombieBlinkMediator::Done});
}

void ZombieBlinkMediator::PopOut() {
  _busy = true;
  Engine::Node& node = zombie->GetNode();
  _currTween = &Engine::Tweens::MoveLocalY(node, node.LocalPosition().y - _startH,
                                           MetagameShooterConstants::BLINK_ZOMBIE_TWEEN_TIME)
                    .WithEase(Engine::Ease::Spring)
                    .OnComplete({this, &ZombieBlinkMediator::Done});
}

// The trap zombie

void ZombieTrapMediator::InitZombie() {
  ZombieMediator::InitZombie();
  // Read again for each life, so the view's setting decides whether this trap leaves or comes
  // back.
  if (const auto* trap = dynamic_cast<const ZombieTrapView*>(zombie))
    selfDestructMode = trap->selfDestructMode;
  // A trap taken from the pool again pops in afresh, with its timers from naught.
  isVisible = false;
  showTimer = 0;
  respawnTimer = 0;
  ShowZombie(true);
}

void ZombieTrapMediator::Reset() {
  // A trap killed while it pops out must not finish that routine, which would report a second kill
  // and restart its exit.
  showRoutine.Cancel();
  ZombieMediator::Reset();
}

void ZombieTrapMediator::UpdateMovement(float seconds) {
  if (!selfDestructMode && !isVisible) {
    // Hidden, it stands still until its time to come back, counted from when it began to hide.
    respawnTimer += seconds;
    if (respawnTimer > respawnTime) {
      ShowZombie(true);
      respawnTimer = 0;
    }
    return;
  }
  // Once it is on its way out, its time is not counted again.
  if (!(showRoutine.IsActive() && !isVisible)) {
    // The condition above also holds the count back while "PopIn" plays, so the trap's time starts
    // once it is fully shown, though it already walks in self-destruct mode.
    showTimer += seconds;
    if (zombieData && showTimer > static_cast<float>(zombieData->disappearTimerInSec)) {
      // Set before the panel starts to hide, so that the coming frames see the trap as on its way
      // out and do not count its time again.
      isVisible = false;
      respawnTime = static_cast<float>(
          MetaUtility::RandDoubleInRange(MetagameShooterConstants::TRAP_ZOMBIE_HIDE_TIME_MIN,
                                         MetagameShooterConstants::TRAP_ZOMBIE_HIDE_TIME_MAX));
      ShowZombie(false);
      showTimer = 0;
      // Without a panel, ShowZombie has already run SelfDestruct, which clears startMovement; the
      // zombie must not take another step after that.
      if (!startMovement) return;
    }
  }
  ZombieMediator::UpdateMovement(seconds);
}

// A new change cancels the one in progress. Without a panel the change takes effect within this
// call, so callers must expect the zombie to have left by the time it returns.
void ZombieTrapMediator::ShowZombie(bool show) {
  showRoutine.Cancel();
  const auto* trap = dynamic_cast<const ZombieTrapView*>(zombie);
  if (trap == nullptr || !trap->panelAnim) {
    isVisible = show;
    if (!show && selfDestructMode) SelfDestruct();
    return;
  }
  showRoutine = CoroutineManager::StartCoroutine(ROUTINE_GROUP, ShowRoutine(show));
}

Core::Routine ZombieTrapMediator::ShowRoutine(bool show) {
  if (const auto* trap = dynamic_cast<const ZombieTrapView*>(zombie); trap != nullptr && trap->panelAnim) {
    trap->panelAnim->Play(show ? "PopIn" : "PopOut");
    // The wait is a fixed time and does not follow the clip's length, so a longer clip would still
    // be playing when the state changes.
    co_await Core::Seconds(PANEL_SECONDS);
  }
  isVisible = show;
  if (!show && selfDestructMode) SelfDestruct();
}

// Calls the base Reset by name, because the trap's own would cancel showRoutine, which may be the
// routine running this. The true tells the kill's listeners that the trap left by itself, and
// PlayLeave returns it to the pool without the death animation.
void ZombieTrapMediator::SelfDestruct() {
  const SpawnId id = zombie->_Id;
  // The walk ends here; the routine that may have called this ends by itself.
  ZombieMediator::Reset();
  if (killZombie) killZombie->Dispatch(id, true);
  zombie->PlayLeave();
}

void ZombieTrapMediator::Cleanup() {
  ZombieMediator::Cleanup();
  showRoutine.Cancel();
  CoroutineManager::StopAllCoroutines(ROUTINE_GROUP);
}

}  // namespace com::qorgames::videobingo::meta::shooter
