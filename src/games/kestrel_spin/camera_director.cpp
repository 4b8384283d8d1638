/*
 * Requests for a place arrive as bus events and wait in a queue, from which the update takes at
 * most one a frame and moves the camera node to the matching point. A jump is finished in the same
 * update, while the move that follows the game's intro runs as a routine and holds back the queue
 * until it ends. Both ways announce their end with the same event, so listeners need not know
 * which was used. The handlers only add to the queue; the current and the last place change when a
 * request is taken from it.
 */
#include "games/kestrel_spin/camera_director.h"

#include <deque>

#include "engine/render/camera.h"
#include "games/kestrel_spin/bonus_items.h"

namespace Qor::Slots::KestrelSpin {

// Pairs a node of the scene, whose position and rotation the camera takes over, with the number of
// a place in CameraLocations. The number is a plain integer, so PointOf casts the enumeration
// before it compares.
struct CameraPoint {
  static void Describe(Core::TypeTable<CameraPoint>& type) {
    type.Field("camera", &CameraPoint::camera).Field("loc", &CameraPoint::loc);
  }
  NodeRef camera;
  std::int32_t loc = 0;
};

// The main camera of the title's one scene: it jumps to the point of the place that was asked for, one
// request a frame; after the game's intro it glides there instead.
class CameraDirector final : public Engine::Component {
 public:
  // The values are bits, so a move and a rotation can be marked together in `state`: 1 | 2 gives
  // 3, and only 0 lets the next request through.
  enum TransitionState : std::int32_t { Inactive = 0, Moving = 1, Rotating = 2 };

  static void Describe(Core::TypeTable<CameraDirector>& type) {
    using Self = CameraDirector;
    type.Base<Component>()
        .Field("cameraPoints", &Self::cameraPoints)
        .Field("cameraMoveTime", &Self::cameraMoveTime)
        .Field("changeDepth", &Self::changeDepth)
        .Method("Event_PullBackOnReels", &Self::Event_PullBackOnReels)
        .Method("Event_PullInOnReels", &Self::Event_PullInOnReels);
  }

  // The first jump goes around the queue: `currentLocation` already starts as Reels, so no last
  // place is recorded and no EndTransition is sent.
  void OnStart() override {
    SubscribeAll();
    EventManagerTyped::Subscribe(CameraDirectorEvents::GotoLastLocation, this,
                                 &CameraDirector::Event_LastLocation);
    if (const CameraPoint* reels = PointOf(CameraLocations::Reels)) SnapTo(*reels);
  }
  // Must undo each subscription made in OnStart with the same method, because the bus finds the
  // handler to remove by comparing it with the one given here.
  void OnDestroy() override {
    UnsubscribeAll();
    EventManagerTyped::Unsubscribe(CameraDirectorEvents::GotoLastLocation, this,
                                   &CameraDirector::Event_LastLocation);
  }

  // Takes one request when nothing is moving. If Minigame and Paytable are asked for in one frame
  // from Reels, the first update goes to Minigame with Reels as the last place, and the second
  // goes to Paytable with Minigame as the last place.
  void OnUpdate() override {
    if (state != Inactive || queue.empty()) return;
    const CameraLocations next = queue.front();
    queue.pop_front();
    lastLocation = currentLocation;
    currentLocation = next;
    const CameraPoint* point = PointOf(next);
    // The two places have already changed by now, so a place without a point still counts as
    // current while the camera stays where it was.
    if (point == nullptr) {
      QorLog::LogWarning("The camera has no point for the place {0}", static_cast<std::int32_t>(next));
      return;
    }
    // The choice depends on the place being left, not on the one asked for. Leaving GameIntro for
    // Reels first jumps to the ReelStart point, if there is one, and then glides from there to the
    // Reels point.
    if (lastLocation == CameraLocations::GameIntro) {
      if (const CameraPoint* start = PointOf(CameraLocations::ReelStart)) SnapTo(*start);
      EventManagerTyped::Queue(CameraDirectorEvents::BeginTransition);
      // While this flag is set OnUpdate returns early, so requests made during the glide wait in
      // order until Glide calls TransitionComplete.
      state |= Moving;
      glide = Core::StartRoutine(this, Glide(*point));
    } else {
      SnapTo(*point);
    }
    // The depth is taken over at once, so for a glide it changes at the start of the move.
    CopyDepth(*point);
    // A jump leaves the state Inactive and reports its end here; a glide has set Moving and
    // reports through Clear instead.
    if (state == Inactive) EventManagerTyped::Queue(CameraDirectorEvents::EndTransition);
  }

  void TransitionComplete() { Clear(Moving); }
  void RotationComplete() { Clear(Rotating); }
  CameraLocations CurrentLocation() const { return currentLocation; }

  std::vector<CameraPoint> cameraPoints;
  float cameraMoveTime = 1.5f;
  bool changeDepth = false;

 private:
  // One handler a place, since a handler is told apart by its method.
  void Event_SnapToReels() { GoToCameraLoc(CameraLocations::Reels); }
  void Event_SnapToMinigame() { GoToCameraLoc(CameraLocations::Minigame); }
  void Event_SnapToMinigameDJ() { GoToCameraLoc(CameraLocations::MinigameDJ); }
  void Event_SnapToMinigameBalloon() { GoToCameraLoc(CameraLocations::MinigameBalloon); }
  void Event_SnapToMinigamePartyFoul() { GoToCameraLoc(CameraLocations::MinigamePartyFoul); }
  void Event_SnapToMinigameStarPrize() { GoToCameraLoc(CameraLocations::MinigameStarPrize); }
  void Event_SnapToMinigameIntro() { GoToCameraLoc(CameraLocations::MinigameIntro); }
  void Event_SnapToMinigameFanfare() { GoToCameraLoc(CameraLocations::MinigameFanfare); }
  void Event_SnapToPaytable() { GoToCameraLoc(CameraLocations::Paytable); }
  void Event_SnapToIntro() { GoToCameraLoc(CameraLocations::GameIntro); }
  // No request on the bus asks for these two; only a call does.
  void Event_PullBackOnReels() { GoToCameraLoc(CameraLocations::ReelsPulledBack); }
  void Event_PullInOnReels() { GoToCameraLoc(CameraLocations::ReelsPulledIn); }
  // Reads the last place when the event is handled, not when the request is taken from the queue.
  // Asked for again after each arrival, it swaps between two places, since each move makes the
  // place just left the last one.
  void Event_LastLocation() { GoToCameraLoc(lastLocation); }
  void GoToCameraLoc(CameraLocations location) { queue.push_back(location); }

  void SubscribeAll() {
    EventManagerTyped::Subscribe(CameraLocations::Reels, this, &CameraDirector::Event_SnapToReels);
    EventManagerTyped::Subscribe(CameraLocations::Minigame, this, &CameraDirector::Event_SnapToMinigame);
    EventManagerTyped::Subscribe(CameraLocations::MinigameDJ, this, &CameraDirector::Event_SnapToMinigameDJ);
    EventManagerTyped::Subscribe(CameraLocations::MinigameBalloon, this,
                                 &CameraDirector::Event_SnapToMinigameBalloon);
    EventManagerTyped::Subscribe(CameraLocations::MinigamePartyFoul, this,
                                 &CameraDirector::Event_SnapToMinigamePartyFoul);
    EventManagerTyped::Subscribe(CameraLocations::MinigameStarPrize, this,
                                 &CameraDirector::Event_SnapToMinigameStarPrize);
    EventManagerTyped::Subscribe(CameraLocations::MinigameIntro, this,
                                 &CameraDirector::Event_SnapToMinigameIntro);
    EventManagerTyped::Subscribe(CameraLocations::MinigameFanfare, this,
                                 &CameraDirector::Event_SnapToMinigameFanfare);
    EventManagerTyped::Subscribe(CameraLocations::Paytable, this, &CameraDirector::Event_SnapToPaytable);
    EventManagerTyped::Subscribe(CameraLocations::GameIntro, this, &CameraDirector::Event_SnapToIntro);
  }
  void UnsubscribeAll() {
    EventManagerTyped::Unsubscribe(CameraLocations::Reels, this, &CameraDirector::Event_SnapToReels);
    EventManagerTyped::Unsubscribe(CameraLocations::Minigame, this, &CameraDirector::Event_SnapToMinigame);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigameDJ, this,
                                   &CameraDirector::Event_SnapToMinigameDJ);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigameBalloon, this,
                                   &CameraDirector::Event_SnapToMinigameBalloon);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigamePartyFoul, this,
                                   &CameraDirector::Event_SnapToMinigamePartyFoul);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigameStarPrize, this,
                                   &CameraDirector::Event_SnapToMinigameStarPrize);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigameIntro, this,
                                   &CameraDirector::Event_SnapToMinigameIntro);
    EventManagerTyped::Unsubscribe(CameraLocations::MinigameFanfare, this,
                                   &CameraDirector::Event_SnapToMinigameFanfare);
    EventManagerTyped::Unsubscribe(CameraLocations::Paytable, this, &CameraDirector::Event_SnapToPaytable);
    EventManagerTyped::Unsubscribe(CameraLocations::GameIntro, this, &CameraDirector::Event_SnapToIntro);
  }

  // Gives the first point with that number whose node is set, or null. The pointer leads into
  // `cameraPoints`, so it must not be kept past a change of that list.
  const CameraPoint* PointOf(CameraLocations location) const {
    for (const CameraPoint& point : cameraPoints) {
      if (point.loc == static_cast<std::int32_t>(location) && point.camera) return &point;
    }
    return nullptr;
  }
  // The scene moves so that the point comes to the middle of the screen.
  // The point's position in the local space of the camera's parent.
  Engine::Vec3 PlaceFor(const CameraPoint& point) const { return LocalPlaceOf(GetNode(), *point.camera); }
  // Copies the point's rotation and position as they are, unlike the glide, which needs the
  // position in the space of the camera's parent.
  void SnapTo(const CameraPoint& point) {
    GetNode().SetRotation(point.camera->Rotation());
    GetNode().SetPosition(point.camera->Position());
  }
  // Does nothing unless `changeDepth` is on and both nodes carry a camera.
  void CopyDepth(const CameraPoint& point) {
    const auto* marker = point.camera->Get<Engine::Camera>();
    auto* own = GetNode().Get<Engine::Camera>();
    if (changeDepth && marker && own) own->depth = marker->depth;
  }
  // The point is passed by value because the routine goes on in later frames, when a pointer into
  // `cameraPoints` might no longer hold.
  Core::Routine Glide(CameraPoint point) {
    co_await Tween(NodeRef(GetNode()), PlaceFor(point), std::nullopt, cameraMoveTime, &EaseOutQuad);
    TransitionComplete();
  }
  // Takes away one flag and reports the end only when none is left: from 3, clearing Moving leaves
  // 2 and sends nothing, and clearing Rotating then gives 0 and sends EndTransition.
  void Clear(TransitionState flag) {
    state &= ~flag;
    if (state == Inactive) EventManagerTyped::Queue(CameraDirectorEvents::EndTransition);
  }

  std::int32_t state = Inactive;
  std::deque<CameraLocations> queue;
  // Starts as 0, which is no named place, until the first request is taken.
  CameraLocations lastLocation{};
  CameraLocations currentLocation = CameraLocations::Reels;
  Core::Handle glide;
};

void RegisterCameraDirector(Core::TypeRegistry& registry) {
  registry.Add<CameraPoint, CameraDirector>();
}

}  // namespace Qor::Slots::KestrelSpin
