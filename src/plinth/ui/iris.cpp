/*
 * Draws a filled rectangle with a round opening, and plays the animations that open and close it.
 * IrisShape paints from its centre and opening, and UIIris starts the animator states.
 * UIIrisService forwards calls to the UIIris once InstantiateIris has delivered one, and raises an
 * event for each call. IrisCallTask and IrisProxy let flows and content reach the service.
 */
#include "plinth/ui/iris.h"

#include <cmath>
#include <numbers>

#include "engine/render/painter.h"

namespace Qor::Modules::UI::Iris {
namespace {

struct IrisCircle {
  float radius;
  Engine::Color color;
};

// Builds the ring from 72 quads of 5 degrees each, with one colour along the inner edge and one
// along the outer, so the colour blends across its width.
void PaintIrisRing(Engine::Painter& painter, Engine::Vec2 middle, IrisCircle inner, IrisCircle outer) {
  constexpr int kSegments = 72;
  const auto corner = [middle](int segment, const IrisCircle& circle) {
    // The modulo makes segment 72 the same as segment 0, so the last quad ends exactly on the
    // points where the first began.
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(segment % kSegments) / kSegments;
    const Engine::Vec2 point = middle + circle.radius * Engine::Vec2(std::cos(angle), std::sin(angle));
    return Engine::Corner{Engine::Vec3(point, 0), {}, circle.color};
  };
  for (int i = 0; i < kSegments; ++i) {
    painter.AddQuad({corner(i, inner), corner(i, outer), corner(i + 1, outer), corner(i + 1, inner)});
  }
}

}  // namespace

void IrisShape::Describe(Core::TypeTable<IrisShape>& type) {
  type.Base<Graphic>()
      .Field("center", &IrisShape::center)
      .Field("opening", &IrisShape::opening)
      .Field("rimColor", &IrisShape::rimColor);
}

void IrisShape::Paint(Engine::Painter& painter) const {
  if (opening >= 1) return;
  const Engine::Rect bounds = LocalBounds();
  // The painter applies the opacity.
  const Engine::Color solid{color.r, color.g, color.b, 1};
  painter.Use(nullptr);
  if (opening <= 0) return painter.AddRect(bounds, {}, solid);

  const Engine::Vec2 middle = bounds.Min() + center * bounds.Size();
  // The larger distance on each axis leads to the farthest corner. In a 200 by 100 rectangle with
  // the centre in the middle this is (100, 50), so reach is about 111.8 and an opening of 0.5
  // gives a radius of about 55.9.
  const Engine::Vec2 farthest = glm::max(middle - bounds.Min(), bounds.Max() - middle);
  const float reach = std::hypot(farthest.x, farthest.y);
  const float radius = reach * opening;
  // The soft edge is at most 10 wide and shrinks with a small hole: at radius 4 the rings end at 8
  // and 12, so the edge vanishes as the hole closes.
  const float edge = std::min(radius, 10.0f);
  // Keeps the rim's colour at zero alpha, so only the opacity fades towards the hole.
  const IrisCircle hole{radius, {rimColor.r, rimColor.g, rimColor.b, 0}};
  const IrisCircle rim{radius + edge, rimColor};
  const IrisCircle dark{radius + 2 * edge, solid};
  PaintIrisRing(painter, middle, hole, rim);
  PaintIrisRing(painter, middle, rim, dark);
  // The outer circle is a polygon whose sides run slightly inside its radius; the extra 1% keeps
  // the corners covered. It also stays outside the dark circle, as opening is below 1 here.
  PaintIrisRing(painter, middle, dark, {reach * 1.01f + 2 * edge, solid});
}

void UIIris::Describe(Core::TypeTable<UIIris>& type) {
  type.Base<Component>()
      .Field("animator", &UIIris::animator)
      .Field("openIrisState", &UIIris::openIrisState)
      .Field("closeIrisState", &UIIris::closeIrisState)
      .Field("irisCenterControl", &UIIris::irisCenterControl);
}

void UIIris::Move(bool opens, float speed, Engine::Vec2 screenPosition) {
  // Stores the new direction and stops if it is the old one, so a repeated call changes neither
  // speed nor position. As open starts out true, an Open before any Close does nothing.
  if (std::exchange(open, opens) == opens) return;
  // Hide may have switched the node off.
  GetNode().SetActive(true);
  irisCenterControl->parameterValue = screenPosition;
  animator->speed = speed;
  animator->Play(opens ? openIrisState : closeIrisState);
}

UIIrisService::UIIrisService(Plinth::AssetLoading::IAssetLoadingService& assets,
                             Plinth::Authentication::IUserService& userService, std::string irisPrefabName)
    : assets(assets), irisPrefabName(std::move(irisPrefabName)) {
  // A logout opens the iris, so a closed one does not stay over the screen.
  userService.LogoutStarted.Add(this, [this] { Open(); });
}

void UIIrisService::InstantiateIris() {
  const auto adopt = [this](Engine::Node* instance) {
    if (instance == nullptr) return;
    iris = instance->Require<UIIris>();
    // This is the service's own Hide, so HideRequested is raised when the iris arrives too.
    Hide();
  };
  assets.InstantiatePrefab(irisPrefabName, {this, adopt});
}

void UIIrisService::Open(float speed, Engine::Vec2 screenPosition) {
  if (iris) iris->Open(speed, screenPosition);
  OpenRequested.Raise();
}

void UIIrisService::Close(float speed, Engine::Vec2 screenPosition) {
  if (iris) iris->Close(speed, screenPosition);
  CloseRequested.Raise();
}

void UIIrisService::Hide() {
  if (iris) iris->Hide();
  HideRequested.Raise();
}

void IrisCallTask::Execute() {
  TimedAbstractTask::Execute();
  switch (method) {
    case IrisMethod::Instantiate:
      irisService.InstantiateIris();
      break;
    case IrisMethod::Open:
      // Open and Close run here at the default speed and on the screen's centre.
      irisService.Open();
      break;
    case IrisMethod::Close:
      irisService.Close();
      break;
    case IrisMethod::Hide:
      irisService.Hide();
      break;
  }
  Complete();
}

void IrisProxy::Describe(Core::TypeTable<IrisProxy>& type) {
  type.Base<Component>()
      .Inject(&IrisProxy::Init)
      .Method("Open", &IrisProxy::Open)
      .Method("Close", &IrisProxy::Close)
      .Method("OpenAtSpeed", &IrisProxy::OpenAtSpeed)
      .Method("CloseAtSpeed", &IrisProxy::CloseAtSpeed)
      .Method("OpenFrom", &IrisProxy::OpenFrom)
      .Method("CloseOn", &IrisProxy::CloseOn)
      .Method("OpenAtSpeedFrom", &IrisProxy::OpenAtSpeedFrom)
      .Method("CloseAtSpeedOn", &IrisProxy::CloseAtSpeedOn);
}

void IrisServiceInstaller::Describe(Core::TypeTable<IrisServiceInstaller>& type) {
  type.Base<Component>().Field("irisPrefabName", &IrisServiceInstaller::irisPrefabName);
}

void IrisServiceInstaller::InstallBindings(Core::Container& container) {
  container.Bind<UIIrisService>().As<IUIIrisService>().With(irisPrefabName);
}

}  // namespace Qor::Modules::UI::Iris
