#include "games/video_bingo/meta/zombies/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/animation/tweens.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::shooter {
namespace {

using Constants = MetagameShooterConstants;

std::optional<Engine::Vec2> LocalOf(const Engine::Node& node, glm::vec2 screen) {
  return Engine::Input::Current().GetRenderer().ScreenToLocal(node, screen);
}

std::string Replace(std::string text, const std::string& value) {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

Engine::Label* FirstLabel(Engine::Node& node) {
  if (auto* label = node.Get<Engine::Label>()) return label;
  for (std::int32_t i = 0; i < node.ChildCount(); ++i) {
    if (auto* label = FirstLabel(node.Child(i))) return label;
  }
  return nullptr;
}

}  // namespace

std::string PoolIdOf(ZombieType type) {
  static const char* const names[] = {"none", "normal", "speed", "granny", "brute", "blink", "trap", "max"};
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(names) ? names[index] : "";
}

// Reference cache

void MetagameShooterReferenceCache::Describe(Core::TypeTable<MetagameShooterReferenceCache>& type) {
  using Self = MetagameShooterReferenceCache;
  type.Base<Engine::Component>().Field("Prefabs", &Self::Prefabs).Field("Sprites", &Self::Sprites);
}

namespace {

// An asset's name without the bundle that it comes from.
std::string ObjectName(const Engine::Asset& asset) {
  const std::string& name = asset.AssetName();
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void MetagameShooterReferenceCache::Init() {
  prefabs.clear();
  sprites.clear();
  for (const auto& prefab : Prefabs) {
    if (prefab) prefabs[ObjectName(*prefab)] = prefab.Get();
  }
  for (const auto& sprite : Sprites) {
    if (sprite) sprites[ObjectName(*sprite)] = sprite.Get();
  }
}

const Engine::Template& MetagameShooterReferenceCache::GetPrefabByName(const std::string& name) const {
  const auto found = prefabs.find(name);
  if (found == prefabs.end()) {
    const LogException error(
        fmt::format("[MetagameShooterReferenceCache]: Prefab with id {} could not be found", name));
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

const Engine::Sprite& MetagameShooterReferenceCache::GetSpriteByName(const std::string& name) const {
  const auto found = sprites.find(name);
  if (found == sprites.end()) {
    const LogException error(
        fmt::format("[MetagameShooterReferenceCache]: Sprite with id {} could not be found", name));
    VBLog::LogHandledException(error);
    throw error;
  }
  return *found->second;
}

// A zombie

namespace {

// Lane coordinates are points; a speed of one unit a second is this many.
constexpr float kPointsPerUnit = 100;

ZombieMediator* MediatorOf(ZombieView& view) {
  return dynamic_cast<ZombieMediator*>(view.Mediator());
}

// Where the node stands in the space of the marker's parent, which is where the marker's own place is read.
float XBesideMarker(const Engine::Node& node, const Engine::Node& marker) {
  const Engine::Vec3 world = node.Position();
  return marker.Parent() != nullptr ? marker.Parent()->WorldToLocal(world).x : world.x;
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
  exitRoutine.Cancel();
  if (zombieAnim) {
    if (const auto* graphic =
            zombieAnim->GetNode().GetInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
      sortingLayer = graphic->sortingLayer;
      sortingOrder = graphic->sortingOrder;
    }
    // A zombie back from the pool stands up from its death's pose.
    zombieAnim->SetToSetupPose();
    if (zombieAnim->HasAnimation("Walk")) zombieAnim->SetAnimation("Walk", true);
  }
  initZombieSignal->Dispatch();
}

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
      if (image == nullptr) continue;
      image->sprite = _BitFull;
      unit.MoveToFront();
      meterUnits.push_back(image);
    }
    for (auto* image : _MeterMarker->GetAllInChildren<Engine::Image>(Engine::Inactive::Include)) {
      image->sortingLayer = sortingLayer;
      image->sortingOrder = sortingOrder;
    }
  }
  for (std::size_t i = static_cast<std::size_t>(std::max(health, 0)); i < meterUnits.size(); ++i) {
    if (meterUnits[i]) meterUnits[i]->sprite = _BitEmpty;
  }
}

void ZombieView::PlayDead() {
  for (const auto& unit : meterUnits) {
    if (unit) unit->sprite = _BitEmpty;
  }
  if (zombieAnim && zombieAnim->HasAnimation("Die")) zombieAnim->SetAnimation("Die", false);
  PlayLeave();
}

void ZombieView::PlayLeave() {
  exitRoutine.Cancel();
  exitRoutine = CoroutineManager::StartCoroutine(ROUTINE_GROUP, Exit());
}

Core::Routine ZombieView::Exit() {
  co_await Core::Seconds(EXIT_SECONDS);
  Reset();
  playDeadAnimCompleteSignal->Dispatch();
}

void ZombieView::Reset() {
  if (_MeterMarker) _MeterMarker->DestroyChildren();
  meterUnits.clear();
}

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
    if (updateHeath) updateHeath->RemoveListener(this, &Self::UpdateHealth);
    VBMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieMediator]: Cleanup, Error", error));
  }
}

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
  SetDirection(zombieStageData && zombieStageData->direction > 0 ? 1 : -1);
  isPaused = false;
  startMovement = true;
}

void ZombieMediator::SetDirection(std::int32_t value) {
  currentDirection = value;
  zombie->Face(value);
}

void ZombieMediator::UpdateHealth(SpawnId id, std::int32_t health) {
  if (!(id == zombie->_Id)) return;
  const std::int32_t shootsToKill = zombieData ? zombieData->shootsToKill : zombie->fullHealth;
  if (health > 0) {
    zombie->UpdateHealth(health, shootsToKill);
    return;
  }
  Reset();
  zombie->PlayDead();
  if (killZombie) killZombie->Dispatch(id, false);
}

void ZombieMediator::Reset() {
  startMovement = false;
  if (updateHeath) updateHeath->RemoveListener(this, &ZombieMediator::UpdateHealth);
  CancelUpdateMovement();
}

void ZombieMediator::OnPlayDeadAnimComplete() {
  if (assetManager->PooledAssets) assetManager->PooledAssets->ReclaimInstance(zombie->GetNode());
}

void ZombieMediator::OnFrame(float seconds) {
  if (startMovement && !isPaused) UpdateMovement(seconds);
}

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
    if (d > 0 && right && XBesideMarker(node, *right) >= right->LocalPosition().x) {
      SetDirection(-1);
    } else if (d < 0 && left && XBesideMarker(node, *left) <= left->LocalPosition().x) {
      SetDirection(1);
    }
    Engine::Vec3 position = node.LocalPosition();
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

void ZombieBlinkMediator::UpdateMovement(float) {
  if (_busy) return;
  stateIndex = (stateIndex + 1) % static_cast<std::int32_t>(std::size(SEQUENCE));
  if (const auto handler = handlers.find(SEQUENCE[stateIndex]); handler != handlers.end()) handler->second();
}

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
    const double x =
        MetaUtility::RandDoubleInRange(zombie->_LeftEndMarker->LocalPosition().x + MARKER_MARGIN,
                                       zombie->_RightEndMarker->LocalPosition().x - MARKER_MARGIN);
    const Engine::Vec3 world = markers.LocalToWorld(
        Engine::Vec3(static_cast<float>(x), zombie->_LeftEndMarker->LocalPosition().y, 0));
    Engine::Vec3 position = node.LocalPosition();
    position.x = node.Parent()->WorldToLocal(world).x;
    node.SetLocalPosition(position);
  }
  _currTween = &Engine::Tweens::MoveLocalY(node, node.LocalPosition().y + _startH,
                                           MetagameShooterConstants::BLINK_ZOMBIE_TWEEN_TIME)
                    .WithEase(Engine::Ease::Spring)
                    .OnComplete({this, &ZombieBlinkMediator::Done});
}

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
  if (const auto* trap = dynamic_cast<const ZombieTrapView*>(zombie))
    selfDestructMode = trap->selfDestructMode;
  // A trap taken from the pool again pops in afresh, with its timers from naught.
  isVisible = false;
  showTimer = 0;
  respawnTimer = 0;
  ShowZombie(true);
}

void ZombieTrapMediator::Reset() {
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
    showTimer += seconds;
    if (zombieData && showTimer > static_cast<float>(zombieData->disappearTimerInSec)) {
      isVisible = false;
      respawnTime = static_cast<float>(
          MetaUtility::RandDoubleInRange(MetagameShooterConstants::TRAP_ZOMBIE_HIDE_TIME_MIN,
                                         MetagameShooterConstants::TRAP_ZOMBIE_HIDE_TIME_MAX));
      ShowZombie(false);
      showTimer = 0;
      if (!startMovement) return;
    }
  }
  ZombieMediator::UpdateMovement(seconds);
}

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
    co_await Core::Seconds(PANEL_SECONDS);
  }
  isVisible = show;
  if (!show && selfDestructMode) SelfDestruct();
}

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

// A lane

void LaneView::Describe(Core::TypeTable<LaneView>& type) {
  type.Base<VBSceneView>()
      .Field("laneId", &LaneView::laneId)
      .Field("layerOrder", &LaneView::layerOrder)
      .Field("spawnPositions", &LaneView::spawnPositions)
      .Field("leftMarker", &LaneView::leftMarker)
      .Field("rightMarker", &LaneView::rightMarker);
}

bool LaneView::InitView() {
  VBSceneView::InitView();
  slots.assign(spawnPositions.size(), nullptr);
  return true;
}

std::int32_t LaneView::OccupiedCount() const {
  return static_cast<std::int32_t>(std::ranges::count_if(slots, [](const auto& slot) { return bool(slot); }));
}

std::int32_t LaneView::FirstFreeSlot() const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::vector<ZombieView*> LaneView::Zombies() const {
  std::vector<ZombieView*> zombies;
  for (const auto& slot : slots) zombies.push_back(slot ? slot->Get<ZombieView>() : nullptr);
  return zombies;
}

ZombieView* LaneView::ZombieAt(const SpawnId& spawnId) const {
  if (spawnId.laneId != laneId || spawnId.posId < 0 ||
      spawnId.posId >= static_cast<std::int32_t>(slots.size()))
    return nullptr;
  const auto& slot = slots[static_cast<std::size_t>(spawnId.posId)];
  return slot ? slot->Get<ZombieView>() : nullptr;
}

bool LaneView::Contains(glm::vec2 screen) const {
  const std::optional<Engine::Vec2> local = LocalOf(GetNode(), screen);
  return local && GetNode().LocalRect().Contains(*local);
}

void LaneMediator::Describe(Core::TypeTable<LaneMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&LaneMediator::Init);
}

void LaneMediator::Init(LaneView& view, MetagameZombieModel& newModel, MetagameAssets& newAssets,
                        SpawnZombie& spawn, KillZombie& kill, PlayZombieHitAnimation& hit,
                        PlayMissAnimation& missed, class OnLevelComplete& complete,
                        VBAudioController* newAudio, GameModel* newGameModel) {
  lane = &view;
  model = &newModel;
  assets = &newAssets;
  spawnZombie = &spawn;
  killZombie = &kill;
  hitAnimation = &hit;
  missAnimation = &missed;
  levelComplete = &complete;
  audio = newAudio;
  gameModel = newGameModel;
}

void LaneMediator::OnInit() {
  VBSceneMediator::OnInit();
  lane->InitView();
  using Self = LaneMediator;
  spawnZombie->AddListener(this, &Self::OnSpawn);
  levelComplete->AddListener(this, &Self::OnLevelCompleted);
  hitAnimation->AddListener(this, &Self::OnHit);
  missAnimation->AddListener(this, &Self::OnMiss);
  killZombie->AddListener(this, &Self::OnKill);
}

void LaneMediator::Cleanup() {
  try {
    using Self = LaneMediator;
    CoroutineManager::StopAllCoroutines(ROUTINE_GROUP);
    if (spawnZombie) spawnZombie->RemoveListener(this, &Self::OnSpawn);
    if (levelComplete) levelComplete->RemoveListener(this, &Self::OnLevelCompleted);
    if (hitAnimation) hitAnimation->RemoveListener(this, &Self::OnHit);
    if (missAnimation) missAnimation->RemoveListener(this, &Self::OnMiss);
    if (killZombie) killZombie->RemoveListener(this, &Self::OnKill);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[LaneMediator]: Cleanup: Error", error));
  }
}

void LaneMediator::OnSpawn(ZombieOnStage zombie) {
  if (zombie.spawnId.laneId != lane->laneId) return;
  const auto pos = static_cast<std::size_t>(zombie.spawnId.posId);
  if (zombie.spawnId.posId < 0 || pos >= lane->slots.size() || !lane->spawnPositions[pos]) return;
  // A slot holds one zombie, and a kind that the configuration lacks has nothing to walk with.
  if (lane->slots[pos] || model->GetZombieOfType(zombie.type) == nullptr || !assets->PooledAssets) return;
  Engine::Node* instance = assets->PooledAssets->GetAvailableInstanceOf(PoolIdOf(zombie.type));
  auto* view = instance != nullptr ? instance->Get<ZombieView>() : nullptr;
  if (view == nullptr) return;
  instance->SetParent(&*lane->spawnPositions[pos]);
  instance->SetLocalScale(Engine::Vec3(1));
  instance->SetLocalPosition(Engine::Vec3(0));
  for (auto* graphic : instance->GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
    graphic->sortingLayer = Engine::SortLayer::Default;
    graphic->sortingOrder = lane->layerOrder;
  }
  lane->slots[pos] = instance;
  view->_Id = zombie.spawnId;
  view->_LeftEndMarker = lane->leftMarker;
  view->_RightEndMarker = lane->rightMarker;
  // A zombie taken from the pool has its mediator before it stands.
  view->ForceInitView();
  view->InitZombie();
}

// A zombie that is killed or leaves by itself frees its slot at once; its exit goes on by itself.
void LaneMediator::OnKill(SpawnId id, bool) {
  if (id.laneId != lane->laneId || id.posId < 0 || id.posId >= static_cast<std::int32_t>(lane->slots.size()))
    return;
  lane->slots[static_cast<std::size_t>(id.posId)] = nullptr;
}

// The pool keeps its zombies: one still standing at a wave's end goes back to it at once, never destroyed,
// so that the pool never hands out an instance that is gone.
void LaneMediator::Retire(ZombieView& zombie) {
  if (ZombieMediator* mediator = MediatorOf(zombie)) mediator->Reset();
  zombie.Reset();
  if (assets->PooledAssets) assets->PooledAssets->ReclaimInstance(zombie.GetNode());
}

void LaneMediator::OnHit(ClickData click, std::int32_t award) {
  if (!click.spawnId || click.spawnId->laneId != lane->laneId) return;
  if (audio != nullptr) audio->PlaySound("SFX_ZombieKill", false);
  Engine::Vec3 drop = LaneLocal(click.location);
  drop.y = HIT_DROP_Y;
  const SpawnId id = *click.spawnId;
  DropPumpkin(drop, [this, id, drop, award] {
    CoroutineManager::StartCoroutine(ROUTINE_GROUP, HitEffects(id, drop, award));
  });
}

// Only the lane with id 1 shows a miss, so that it shows once, wherever the egg falls; its text always
// stands at the same height.
void LaneMediator::OnMiss(ClickData click) {
  if (lane->laneId != Constants::MISS_LANE_ID) return;
  if (audio != nullptr) audio->PlaySound("SFX_ZombieKill", false);
  const Engine::Vec3 drop = LaneLocal(click.location);
  DropPumpkin(drop, [this, drop] {
    ShowFloatText(Engine::Vec3(drop.x, Constants::PUMPKIN_MISS_POSITION_Y, drop.z),
                  Constants::PUMPKIN_MISS_TEXT, Engine::Color{1, 0, 0, 1});
  });
}

Engine::Vec3 LaneMediator::LaneLocal(glm::vec2 screen) const {
  return Engine::Vec3(LocalOf(lane->GetNode(), screen).value_or(Engine::Vec2(0)), 0);
}

Engine::Node* LaneMediator::DropPumpkin(Engine::Vec3 drop, std::function<void()> landed) {
  Engine::Node* pumpkin = assets->PooledAssets
                              ? assets->PooledAssets->GetAvailableInstanceOf(Constants::PREFAB_PUMPKIN)
                              : nullptr;
  // Without an egg to show, the throw still lands.
  if (pumpkin == nullptr) {
    landed();
    return nullptr;
  }
  pumpkin->SetParent(&lane->GetNode());
  pumpkin->SetLocalScale(Engine::Vec3(1));
  // It falls from the top edge of the screen, straight above the drop point.
  Engine::Vec3 from = drop;
  if (const auto top = LocalOf(lane->GetNode(), {0, Engine::ScreenSize().y})) from.y = top->y;
  pumpkin->SetLocalPosition(from);
  pumpkin->MoveToFront();
  Core::Ref<Engine::Node> egg = pumpkin;
  Engine::Tweens::MoveLocalY(*pumpkin, drop.y, Constants::PUMPKIN_MOVE_DURATION)
      .WithEase(Engine::Ease::Linear)
      .OnComplete({this, [this, egg, landed = std::move(landed)] {
                     if (egg && assets->PooledAssets) assets->PooledAssets->ReclaimInstance(*egg);
                     landed();
                   }});
  return pumpkin;
}

Core::Routine LaneMediator::HitEffects(SpawnId id, Engine::Vec3 drop, std::int32_t award) {
  Core::Ref<Engine::Node> paused;
  if (ZombieView* zombie = lane->ZombieAt(id)) {
    if (ZombieMediator* mediator = MediatorOf(*zombie)) mediator->PauseMovements();
    paused = &zombie->GetNode();
  }
  ShowBlast(drop);
  co_await Core::Seconds(Constants::REWARD_DELAY_AFTER_ZOMBIE_KILL);
  if (paused) {
    if (auto* zombie = paused->Get<ZombieView>()) {
      if (ZombieMediator* mediator = MediatorOf(*zombie)) mediator->ResumeMovements();
    }
  }
  // No award text shows while the lanes opened by themselves after a round.
  const bool opened = gameModel == nullptr || gameModel->gameState == ENUM_GAME_STATE::META_GAME;
  if (award != Constants::DAMAGE_HIT && opened) {
    ShowFloatText(drop, award > 0 ? fmt::format("+{}", award) : std::to_string(award),
                  award > 0 ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 0, 0, 1});
  }
}

void LaneMediator::OnLevelCompleted() {
  for (auto& slot : lane->slots) {
    Core::Ref<Engine::Node> node = slot;
    slot = nullptr;
    if (node) {
      if (auto* zombie = node->Get<ZombieView>()) Retire(*zombie);
    }
  }
}

void LaneMediator::ShowBlast(Engine::Vec3 at) {
  if (!assets->PooledAssets) return;
  Engine::Node* blast = assets->PooledAssets->GetAvailableInstanceOf(Constants::PREFAB_PUMPKIN_BLAST);
  if (blast == nullptr) return;
  blast->SetParent(&lane->GetNode());
  blast->SetLocalScale(Engine::Vec3(1));
  blast->SetLocalPosition(at);
  blast->MoveToFront();
  for (auto* graphic : blast->GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include))
    graphic->sortingOrder = lane->layerOrder + 10;
  if (auto* skeleton = blast->Get<Engine::Skeleton>())
    skeleton->SetAnimation(Constants::PUMPKIN_BLAST_ANIM_NAME, false);
  CoroutineManager::StartCoroutine(ROUTINE_GROUP, Blast(blast));
}

Core::Routine LaneMediator::Blast(Core::Ref<Engine::Node> blast) {
  co_await Core::Seconds(Constants::PUMPKIN_BLAST_ANIM_DURATION);
  if (blast && assets->PooledAssets) assets->PooledAssets->ReclaimInstance(*blast);
}

void LaneMediator::ShowFloatText(Engine::Vec3 at, const std::string& text, Engine::Color color) {
  if (!assets->References) return;
  const Engine::Template* floating = nullptr;
  try {
    floating = &assets->References->GetPrefabByName(Constants::PREFAB_HIT_TEXT);
  } catch (const LogException&) {
    return;  // reported by the cache
  }
  Engine::Node& popup = Engine::Instantiate(floating->Build(), &lane->GetNode());
  popup.SetLocalPosition(at);
  if (Engine::Label* label = FirstLabel(popup)) {
    label->text = text;
    label->color = color;
  }
  CoroutineManager::StartCoroutine(ROUTINE_GROUP, FloatText(&popup));
}

// The text rises a unit as it fades, over its second.
Core::Routine LaneMediator::FloatText(Core::Ref<Engine::Node> popup) {
  constexpr float kSeconds = 1;
  if (popup) {
    Engine::Tweens::MoveLocalY(*popup, popup->LocalPosition().y + kPointsPerUnit, kSeconds);
    Engine::Tweens::Fade(*popup, 0, kSeconds).WithEase(Engine::Ease::InQuad);
  }
  co_await Core::Seconds(kSeconds);
  if (popup) popup->Destroy();
}

// The level

void ZombieLevelView::Describe(Core::TypeTable<ZombieLevelView>& type) {
  type.Base<VBSceneView>().Field("lanes", &ZombieLevelView::lanes);
}

bool ZombieLevelView::InitView() {
  return VBSceneView::InitView();
}

void ZombieLevelView::Cleanup() {
  onFrame = nullptr;
  VBSceneView::Cleanup();
}

void ZombieLevelView::OnUpdate() {
  if (onFrame) onFrame(Core::Time().delta);
}

void ZombieLevelMediator::Describe(Core::TypeTable<ZombieLevelMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ZombieLevelMediator::Init);
}

void ZombieLevelMediator::Init(ZombieLevelView& view, MetagameZombieModel& newModel,
                               CollectionsModel& newCollections, ShowZombieLevel& show, OnClickSignal& click,
                               KillZombie& kill, OnLevelReady& ready, OnLevelComplete& complete,
                               PumpkinShot& shot, OnPumpkinShotComplete& shotDone, SpawnZombie& spawn,
                               UpdateZombieHealth& health, OnZombieClick& zombieClicked,
                               PlayKillStreakAnimation& streak) {
  level = &view;
  model = &newModel;
  collections = &newCollections;
  showZombieLevel = &show;
  onClick = &click;
  killZombie = &kill;
  levelReady = &ready;
  levelComplete = &complete;
  pumpkinShot = &shot;
  shotComplete = &shotDone;
  spawnZombie = &spawn;
  updateHealth = &health;
  zombieClick = &zombieClicked;
  killStreak = &streak;
}

void ZombieLevelMediator::OnInit() {
  VBSceneMediator::OnInit();
  level->InitView();
  level->onFrame = [this](float seconds) { Step(seconds); };
  using Self = ZombieLevelMediator;
  showZombieLevel->AddListener(this, &Self::OnInitializeZombieLevel);
  onClick->AddListener(this, &Self::OnClick);
  killZombie->AddListener(this, &Self::OnKillZombie);
}

void ZombieLevelMediator::Cleanup() {
  try {
    using Self = ZombieLevelMediator;
    if (level != nullptr) level->onFrame = nullptr;
    if (showZombieLevel) showZombieLevel->RemoveListener(this, &Self::OnInitializeZombieLevel);
    if (onClick) onClick->RemoveListener(this, &Self::OnClick);
    if (killZombie) killZombie->RemoveListener(this, &Self::OnKillZombie);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieLevelMediator]: Cleanup: Error", error));
  }
}

void ZombieLevelMediator::OnInitializeZombieLevel() {
  StopSpawnTimer();
  waveOver = false;
  if (!model->isMetaGameComplete()) {
    if (!model->zombiesOnStage.empty()) {
      for (const ZombieOnStage& zombie : model->zombiesOnStage) spawnZombie->Dispatch(zombie);
      if (static_cast<std::int32_t>(model->zombiesOnStage.size()) < model->currentWave.maxSpawnCount &&
          !model->zombiesInQueue.empty())
        StartSpawnTimer();
    } else {
      for (std::int32_t i = 0; i < model->currentWave.maxSpawnCount; ++i) {
        if (!model->zombiesInQueue.empty()) AddZombieToStage();
      }
    }
    // A wave whose kills are already all in, as a save made between its end and its completion leaves it,
    // ends at once.
    if (model->currentWave.totalEnemiesToKill > 0 &&
        model->zombiesKilledInWave >= model->currentWave.totalEnemiesToKill) {
      ResetLevel();
      waveOver = true;
      levelReady->Dispatch();
      levelComplete->Dispatch();
      return;
    }
  }
  levelReady->Dispatch();
}

void ZombieLevelMediator::AddZombieToStage() {
  const std::optional<SpawnId> slot = GetFreeSpawnPosition();
  // Without a free slot the zombie stays queued for a later spawn.
  if (!slot) return;
  const ZombieType type = model->GetNextInQueue();
  if (type == ZombieType::NONE) return;
  spawnZombie->Dispatch(model->AddZombieToStageList(type, *slot));
}

std::optional<SpawnId> ZombieLevelMediator::GetFreeSpawnPosition() const {
  for (std::int32_t n = 0; n <= 2; ++n) {
    for (const auto& lane : level->lanes) {
      if (!lane) continue;
      std::int32_t occupied = 0;
      for (const ZombieOnStage& zombie : model->zombiesOnStage)
        occupied += zombie.spawnId.laneId == lane->laneId;
      if (occupied != n) continue;
      for (std::int32_t pos = 0; pos < static_cast<std::int32_t>(lane->spawnPositions.size()); ++pos) {
        const SpawnId id{.laneId = lane->laneId, .posId = pos};
        if (std::ranges::find(model->zombiesOnStage, id, &ZombieOnStage::spawnId) ==
            model->zombiesOnStage.end())
          return id;
      }
    }
  }
  return std::nullopt;
}

void ZombieLevelMediator::SpawnNextZombie() {
  if (!model->zombiesInQueue.empty()) AddZombieToStage();
}

void ZombieLevelMediator::StartSpawnTimer() {
  isSpawnTimerActive = true;
  elapsedTime = 0;
}

void ZombieLevelMediator::StopSpawnTimer() {
  isSpawnTimerActive = false;
  elapsedTime = 0;
}

void ZombieLevelMediator::Step(float seconds) {
  if (!isSpawnTimerActive) return;
  try {
    elapsedTime += seconds;
    if (elapsedTime <= static_cast<float>(model->currentWave.spawnIntervalInSec)) return;
    StopSpawnTimer();
    SpawnNextZombie();
    if (static_cast<std::int32_t>(model->zombiesOnStage.size()) < model->currentWave.maxSpawnCount &&
        !model->zombiesInQueue.empty() && !isSpawnTimerActive)
      StartSpawnTimer();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieLevelMediator]: Update: Error", error));
  }
}

void ZombieLevelMediator::OnClick(glm::vec2 position) {
  if (model->isMetaGameComplete() || waveOver) return;
  for (const auto& lane : level->lanes) {
    if (!lane) continue;
    for (ZombieView* zombie : lane->Zombies()) {
      // A zombie shows only within its lane: one sunk below it is out of reach.
      if (zombie == nullptr || !lane->Contains(position)) continue;
      Engine::Node& target = zombie->body ? *zombie->body : zombie->GetNode();
      const std::optional<Engine::Vec2> local = LocalOf(target, position);
      if (!local || !target.LocalRect().Contains(*local)) continue;
      glm::vec2 drop = position;
      drop.x +=
          static_cast<float>(zombie->currentDirection) * MetagameShooterConstants::COLLECTIBLE_DROP_OFFSET;
      const SpawnId id = zombie->_Id;
      zombieClick->Dispatch(ClickData{.spawnId = id, .location = drop});
      OnZombieClicked(id);
      return;
    }
  }
  pumpkinShot->Dispatch(std::nullopt);
  zombieClick->Dispatch(ClickData{.spawnId = std::nullopt, .location = position});
  OnZombieClicked(std::nullopt);
}

bool ZombieLevelMediator::DoesUserHaveEnoughCollectibles() const {
  return collections->GetCollectiblesCount() > 0;
}

void ZombieLevelMediator::OnZombieClicked(std::optional<SpawnId> id) {
  if (!DoesUserHaveEnoughCollectibles()) return;
  // A throw spends collectible 1 while there is one, and otherwise another that the player holds, so that
  // every throw costs one, whichever the rounds gave.
  std::int32_t spend = MetagameZombieModel::COLLECTIBLE_ID;
  if (collections->GetCollectiblesCountForId(spend) <= 0) {
    for (std::int32_t other = 1; other <= 64; ++other) {
      if (collections->GetCollectiblesCountForId(other) > 0) {
        spend = other;
        break;
      }
    }
  }
  collections->RemoveCollectible(spend, 1);
  if (id) {
    if (ZombieOnStage* zombie = model->GetZombieOnStage(*id)) {
      zombie->health -= 1;
      updateHealth->Dispatch(*id, zombie->health);
      const ZombieData* data = model->GetZombieOfType(zombie->type);
      if (data != nullptr && data->cancelSquashStreak) RewardKillStreak();
      if (zombie->health <= 0) {
        model->currentStreakCount += 1;
        if (model->currentStreakCount == model->maxKillStreakCount) RewardKillStreak();
        const ZombieOnStage killed = *zombie;
        OnZombieKilled(killed, false);
      }
    }
  } else {
    RewardKillStreak();
  }
  shotComplete->Dispatch();
}

void ZombieLevelMediator::RewardKillStreak() {
  if (const KillStreakData* award = model->GetKillStreakAward()) {
    model->UpdateKillStreakAward(*award);
    const auto& texts = MetagameShooterConstants::KILL_STREAK_FANFARE();
    if (const auto text = texts.find(award->killCount); text != texts.end())
      killStreak->Dispatch(Replace(text->second, std::to_string(award->award)));
  }
  model->currentStreakCount = 0;
}

void ZombieLevelMediator::OnZombieKilled(const ZombieOnStage& zombie, bool selfDestruct) {
  model->RemoveZombieOnStage(zombie.spawnId, selfDestruct);
  VBLog::LeaveBreadcrumb(fmt::format("zombiesKilledInWave = {}", model->zombiesKilledInWave));
  if (model->zombiesKilledInWave >= model->currentWave.totalEnemiesToKill) {
    ResetLevel();
    waveOver = true;
    levelComplete->Dispatch();
    return;
  }
  if (!model->zombiesInQueue.empty() && !isSpawnTimerActive) StartSpawnTimer();
}

void ZombieLevelMediator::OnKillZombie(SpawnId id, bool selfDestruct) {
  if (!selfDestruct) return;
  if (const ZombieOnStage* zombie = model->GetZombieOnStage(id)) {
    const ZombieOnStage left = *zombie;
    OnZombieKilled(left, true);
  }
}

void ZombieLevelMediator::ResetLevel() {
  StopSpawnTimer();
  model->zombiesOnStage.clear();
  model->zombiesInQueue.clear();
}

// The game screen

void ZombieGameView::Describe(Core::TypeTable<ZombieGameView>& type) {
  type.Base<VBSceneView>()
      .Field("_assets", &ZombieGameView::_assets)
      .Field("_pooledObjects", &ZombieGameView::_pooledObjects)
      .Field("pumpkinCount", &ZombieGameView::pumpkinCount)
      .Field("killCounter", &ZombieGameView::killCounter)
      .Field("killCount", &ZombieGameView::killCount)
      .Field("killSlider", &ZombieGameView::killSlider);
}

bool ZombieGameView::InitView() {
  return VBSceneView::InitView();
}

void ZombieGameView::UpdatePumpkinCount(std::int32_t count) {
  if (pumpkinCount) pumpkinCount->text = std::to_string(count);
}

void ZombieGameView::UpdateZombieCount(std::int32_t count, std::int32_t total) {
  if (killCount) killCount->text = fmt::format("{}/{}", count, total);
  // Without a total the slider stands empty.
  if (killSlider)
    killSlider->fillAmount =
        total > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(total), 0.f, 1.f) : 0.f;
}

void ZombieGameMediator::Describe(Core::TypeTable<ZombieGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ZombieGameMediator::Init);
}

void ZombieGameMediator::Init(ZombieGameView& view, MetagameZombieModel& newModel,
                              CollectionsModel& newCollections, MetagameAssets& newAssets,
                              class OnLevelReady& ready, class OnPumpkinShotComplete& shotDone,
                              class OnLevelComplete& complete, PlayOutofAmmoAnimation& ammo,
                              PlayKillStreakAnimation& streak, LeaveMetagame& leave,
                              MetaNodeCompletionSignal& node, CommonGameObjectRefs* common) {
  game = &view;
  model = &newModel;
  collections = &newCollections;
  assets = &newAssets;
  levelReady = &ready;
  shotComplete = &shotDone;
  levelComplete = &complete;
  outOfAmmo = &ammo;
  killStreak = &streak;
  leaveMetagame = &leave;
  nodeCompletion = &node;
  commonGameObjectRefs = common;
}

void ZombieGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  assets->References = game->_assets;
  if (game->_assets) game->_assets->Init();
  assets->PooledAssets = game->_pooledObjects;
  game->InitView();
  using Self = ZombieGameMediator;
  levelReady->AddListener(this, &Self::OnLevelReady);
  shotComplete->AddListener(this, &Self::OnPumpkinShotComplete);
  levelComplete->AddListener(this, &Self::OnWaveComplete);
  outOfAmmo->AddListener(this, &Self::OnOutofAmmo);
  killStreak->AddListener(this, &Self::OnKillStreakAward);
  leaveMetagame->AddListener(this, &Self::OnLeaveMetagameSignal);
}

void ZombieGameMediator::Cleanup() {
  try {
    CoroutineManager::StopAllCoroutines(ROUTINE_GROUP);
    using Self = ZombieGameMediator;
    if (levelReady) levelReady->RemoveListener(this, &Self::OnLevelReady);
    if (shotComplete) shotComplete->RemoveListener(this, &Self::OnPumpkinShotComplete);
    if (levelComplete) levelComplete->RemoveListener(this, &Self::OnWaveComplete);
    if (outOfAmmo) outOfAmmo->RemoveListener(this, &Self::OnOutofAmmo);
    if (killStreak) killStreak->RemoveListener(this, &Self::OnKillStreakAward);
    if (leaveMetagame) leaveMetagame->RemoveListener(this, &Self::OnLeaveMetagameSignal);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieGameMediator]: Cleanup: Error", error));
  }
}

VBAudioController* ZombieGameMediator::Audio() const {
  return commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetAudioController() : nullptr;
}

void ZombieGameMediator::OnLevelReady() {
  if (game->killCounter) game->killCounter->SetActive(!model->IsLastMileStone(model->CurrentLevel()));
  game->UpdatePumpkinCount(collections->GetCollectiblesCount());
  if (model->resultVO != nullptr) {
    const ProgressData& total = model->resultVO->metaGameWins.totalProgress;
    game->UpdateZombieCount(total.completed, total.required);
  }
  if (model->isMetaGameComplete()) ShowMetaGameCompletePopup();
}

void ZombieGameMediator::OnPumpkinShotComplete() {
  game->UpdatePumpkinCount(collections->GetCollectiblesCount());
  const std::int32_t required =
      model->resultVO != nullptr ? model->resultVO->metaGameWins.totalProgress.required : 0;
  game->UpdateZombieCount(model->totalZombiesKilled, required);
}

void ZombieGameMediator::OnOutofAmmo() {
  if (_lastNotificationObj) return;
  _lastNotificationObj = ShowTextPopup(MetagameShooterConstants::PREFAB_NOTIFY_TEXT,
                                       MetagameShooterConstants::OUT_OF_AMMO_TEXT, Engine::Vec3(0), 1);
}

void ZombieGameMediator::OnKillStreakAward(std::string awardText) {
  if (VBAudioController* audio = Audio()) audio->PlaySound("SFX_KillStreak", false);
  ShowTextPopup(MetagameShooterConstants::PREFAB_SQUASH_TEXT, awardText, Engine::Vec3(0), 2);
}

void ZombieGameMediator::OnWaveComplete() {
  ShowTextPopup(MetagameShooterConstants::PREFAB_NOTIFY_TEXT, MetagameShooterConstants::WAVE_COMPLETE_TEXT,
                Engine::Vec3(0, MetagameShooterConstants::WAVE_COMPLETE_POS_Y, 0), 1.5f);
  CoroutineManager::StartCoroutine(ROUTINE_GROUP, WaveCompleteRoutine());
}

Core::Routine ZombieGameMediator::WaveCompleteRoutine() {
  co_await Core::Seconds(1);
  nodeCompletion->Dispatch();
}

void ZombieGameMediator::OnLeaveMetagameSignal() {
  if (_lastNotificationObj) _lastNotificationObj->Destroy();
  _lastNotificationObj = nullptr;
  if (VBAudioController* audio = Audio()) audio->PlaySound("SFX_TlcOpenClose", false);
}

void ZombieGameMediator::ShowMetaGameCompletePopup() {
  if (_lastNotificationObj) return;
  _lastNotificationObj = ShowTextPopup(MetagameShooterConstants::PREFAB_NOTIFY_TEXT,
                                       MetagameShooterConstants::METAGAME_COMPLETE_TEXT, Engine::Vec3(0), -1);
}

Engine::Node* ZombieGameMediator::ShowTextPopup(const std::string& name, const std::string& message,
                                                Engine::Vec3 offset, float destroyTimer) {
  if (!assets->References) return nullptr;
  const Engine::Template* popupTemplate = nullptr;
  try {
    popupTemplate = &assets->References->GetPrefabByName(name);
  } catch (const LogException&) {
    return nullptr;  // reported by the cache
  }
  Engine::Node& popup = Engine::Instantiate(popupTemplate->Build(), &game->GetNode());
  popup.SetLocalScale(Engine::Vec3(1));
  popup.SetLocalPosition(offset);
  if (Engine::Label* label = FirstLabel(popup)) label->text = message;
  if (destroyTimer != -1) CoroutineManager::StartCoroutine(ROUTINE_GROUP, DestroyAfter(&popup, destroyTimer));
  return &popup;
}

Core::Routine ZombieGameMediator::DestroyAfter(Core::Ref<Engine::Node> popup, float seconds) {
  co_await Core::Seconds(seconds);
  if (popup) popup->Destroy();
}

}  // namespace com::qorgames::videobingo::meta::shooter
