/*
 * Keeps one arrow at the latest wanted position and scale; since each request is recorded first,
 * an instance that finishes loading later is placed, or destroyed if Remove came meanwhile.
 */
#include "app/host_notifications/tutorial_arrow.h"

namespace Qor::Modules::HostNotifications {

void TutorialArrow::PointAt(Engine::Vec3 position, Engine::Node* parent, Engine::Vec3 scale) {
  isWanted = true;
  wantedPosition = position;
  wantedScale = scale;
  if (arrow) return Place();
  // A call during loading just updates the wanted values, so no second arrow is made.
  if (std::exchange(isBeingMade, true)) return;
  assets.InstantiatePrefab(assetId, parent, nullptr, {this, [this](Engine::Node* instance) {
                                                        isBeingMade = false;
                                                        arrow = instance;
                                                        isWanted ? Place() : Remove();
                                                      }});
}

void TutorialArrow::Remove() {
  isWanted = false;
  if (arrow) arrow->Destroy();
  arrow.Reset();
}

void TutorialArrow::Place() {
  if (!arrow) return;
  arrow->SetPosition(wantedPosition);
  arrow->SetLocalScale(wantedScale);
}

}  // namespace Qor::Modules::HostNotifications
