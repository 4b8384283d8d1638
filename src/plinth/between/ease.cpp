/*
 * Builds easing families from the curves they are given and derives the variants left out. A call
 * to In, Out or InOut uses the given function if there is one; otherwise it goes to the matching
 * Generic method, which works from the other curve. The families under Ease are shared objects,
 * while the functions under Generic make new families or ease a single value.
 */
#include "plinth/between/ease.h"

#include <stdexcept>
#include <utility>

#include "engine/animation/easing.h"

namespace Between {

// Captures a bare pointer to the family and calls In through it, so a derived class's version
// runs.
EaseFunc IEase::InFunc() const {
  return {[this](float percent) { return In(percent); }, "IEase", "In"};
}

EaseFunc IEase::OutFunc() const {
  return {[this](float percent) { return Out(percent); }, "IEase", "Out"};
}

EaseFunc IEase::InOutFunc() const {
  return {[this](float percent) { return InOut(percent); }, "IEase", "InOut"};
}

GenericEaseImpl::GenericEaseImpl(EaseFunc easeInFunc, EaseFunc easeOutFunc, EaseFunc easeInOutFunc)
    : easeInFunc(std::move(easeInFunc)),
      easeOutFunc(std::move(easeOutFunc)),
      easeInOutFunc(std::move(easeInOutFunc)) {
  // `this->` is needed: the parameters have the same names and have been moved from. An in-out
  // function alone is not enough, since In and Out would then call each other without end.
  if (!this->easeInFunc && !this->easeOutFunc) {
    throw std::invalid_argument("Both in and out arguments none, this should not happen! This is bad.");
  }
}

GenericEaseImpl GenericEaseImpl::From(EaseFunc easeInFunc, EaseFunc easeOutFunc, EaseFunc easeInOutFunc) {
  return {std::move(easeInFunc), std::move(easeOutFunc), std::move(easeInOutFunc)};
}

GenericEaseImpl GenericEaseImpl::FromIn(EaseFunc easeInFunc, EaseFunc easeInOutFunc) {
  return From(std::move(easeInFunc), nullptr, std::move(easeInOutFunc));
}

GenericEaseImpl GenericEaseImpl::FromOut(EaseFunc easeOutFunc, EaseFunc easeInOutFunc) {
  return From(nullptr, std::move(easeOutFunc), std::move(easeInOutFunc));
}

float GenericEaseImpl::In(float percent) const {
  return easeInFunc ? easeInFunc(percent) : GenericIn(percent);
}

float GenericEaseImpl::Out(float percent) const {
  return easeOutFunc ? easeOutFunc(percent) : GenericOut(percent);
}

float GenericEaseImpl::InOut(float percent) const {
  return easeInOutFunc ? easeInOutFunc(percent) : GenericInOut(percent);
}

// Goes through Out, which is a given function here because the constructor requires one of the
// two.
float GenericEaseImpl::GenericIn(float percent) const {
  return Engine::Easing::Mirror(percent, [this](float progress) { return Out(progress); });
}

float GenericEaseImpl::GenericOut(float percent) const {
  return Engine::Easing::Mirror(percent, [this](float progress) { return In(progress); });
}

// Uses Out whichever curve was given: in a family made from an in curve, Out itself comes from
// GenericOut.
float GenericEaseImpl::GenericInOut(float percent) const {
  return Engine::Easing::InOut(percent, [this](float progress) { return Out(progress); });
}

namespace Ease {

float Linear(float percent) {
  return percent;
}

EaseFunc LinearFunc() {
  return {Linear, "Ease", "Linear"};
}

// Built on the first call and kept until the program ends, so functions taken from it with OutFunc
// stay valid. The other families work the same way.
const IEase& Quad() {
  static const GenericEaseImpl family = GenericEaseImpl::FromIn(Engine::Easing::QuadIn);
  return family;
}

const IEase& Cubic() {
  static const GenericEaseImpl family = GenericEaseImpl::FromIn(Engine::Easing::CubicIn);
  return family;
}

const IEase& Quart() {
  static const GenericEaseImpl family = GenericEaseImpl::FromIn(Engine::Easing::QuartIn);
  return family;
}

const IEase& Quint() {
  static const GenericEaseImpl family = GenericEaseImpl::FromIn(Engine::Easing::QuintIn);
  return family;
}

const IEase& Sine() {
  static const GenericEaseImpl family = GenericEaseImpl::FromOut(Engine::Easing::SineOut);
  return family;
}

// The in curve is passed as the out function on purpose: it gives the exchange of In and Out that
// authored timings rely on.
const IEase& Expo() {
  static const GenericEaseImpl family = GenericEaseImpl::FromOut(Engine::Easing::ExpoIn);
  return family;
}

const IEase& Circ() {
  static const GenericEaseImpl family = GenericEaseImpl::FromOut(Engine::Easing::CircOut);
  return family;
}

const IEase& Back() {
  static const GenericEaseImpl family = GenericEaseImpl::FromIn(Engine::Easing::BackIn);
  return family;
}

const IEase& Elastic() {
  static const GenericEaseImpl family = GenericEaseImpl::FromOut(Engine::Easing::ElasticOut);
  return family;
}

const IEase& Bounce() {
  static const GenericEaseImpl family = GenericEaseImpl::FromOut(Engine::Easing::BounceOut);
  return family;
}

namespace Generic {

// The caller owns the family, and must keep it for as long as functions taken from it with InFunc
// and the like are in use.
std::unique_ptr<IEase> Create(EaseFunc easeInFunc, EaseFunc easeOutFunc, EaseFunc easeInOutFunc) {
  return std::make_unique<GenericEaseImpl>(std::move(easeInFunc), std::move(easeOutFunc),
                                           std::move(easeInOutFunc));
}

std::unique_ptr<IEase> CreateFromIn(EaseFunc easeInFunc, EaseFunc easeInOutFunc) {
  return Create(std::move(easeInFunc), nullptr, std::move(easeInOutFunc));
}

std::unique_ptr<IEase> CreateFromOut(EaseFunc easeOutFunc, EaseFunc easeInOutFunc) {
  return Create(nullptr, std::move(easeOutFunc), std::move(easeInOutFunc));
}

float Reverse(float percent, const EaseFunc& easeFunc) {
  return Engine::Easing::Mirror(percent, easeFunc);
}

// Expects an out curve, as GenericInOut does.
float InOut(float percent, const EaseFunc& out) {
  return Engine::Easing::InOut(percent, out);
}

}  // namespace Generic
}  // namespace Ease
}  // namespace Between
