/*
 * Runs a particle effect: it emits, moves, ages and draws small sprites. Play opens a round, and
 * each update calls Simulate, which moves the living particles, removes the dead and then lets
 * RunEmitter add new ones. Stop ends only the emission, so particles live out their time unless
 * Clear removes them. Particles are kept in the node's space or in world space, as `worldSpace`
 * says, and Paint must read them the same way.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "engine/render/painter.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

constexpr int kPrewarmSteps = 40;

// Apart from the shared random source, so that adding an effect to a screen changes no game's outcome.
struct ParticleSeeds {
  Core::Random random{1};
};

}  // namespace

void Particles::Describe(Core::TypeTable<Particles>& type) {
  type.Base<Graphic>()
      .Field("sprite", &Particles::sprite)
      .Field("playOnEnable", &Particles::playOnEnable)
      .Field("loop", &Particles::loop)
      .Field("prewarm", &Particles::prewarm)
      .Field("duration", &Particles::duration)
      .Field("rate", &Particles::rate)
      .Field("burst", &Particles::burst)
      .Field("maxParticles", &Particles::maxParticles)
      .Field("worldSpace", &Particles::worldSpace)
      .Field("area", &Particles::area)
      .Field("direction", &Particles::direction)
      .Field("spread", &Particles::spread)
      .Field("lifetime", &Particles::lifetime)
      .Field("speed", &Particles::speed)
      .Field("size", &Particles::size)
      .Field("angle", &Particles::angle)
      .Field("spin", &Particles::spin)
      .Field("gravity", &Particles::gravity)
      .Field("drag", &Particles::drag)
      .Field("endScale", &Particles::endScale)
      .Field("gradient", &Particles::gradient)
      .Field("fadeIn", &Particles::fadeIn)
      .Field("fadeOut", &Particles::fadeOut)
      .Method("Play", &Particles::Play)
      .Method("Pause", &Particles::Pause)
      .Method("Stop", &Particles::Stop)
      .Method("Clear", &Particles::Clear)
      .Method("Emit", &Particles::Emit);
}

void Particles::OnCreate() {
  // Each effect gets a generator of its own, seeded from the shared seeds, so its draws do not
  // disturb another effect's.
  random = Core::Random(Core::Runtime::Current().Local<ParticleSeeds>().random.NextBits());
}

void Particles::OnEnable() {
  if (playOnEnable) Play();
}

void Particles::OnDisable() {
  Stop();
  Clear();
}

void Particles::OnUpdate() {
  if (IsPlaying()) Simulate(Core::Time().delta);
}

void Particles::Play() {
  // A paused effect just goes on where it was, with its round and particles kept; one that is
  // already emitting is left alone.
  if (std::exchange(paused, false) || emitting) return;
  emitting = true;
  roundTime = 0;
  owed = 0;
  Emit(burst);
  // Runs the loop ahead by `lifetime.y` seconds, so that it starts out populated: a value of 2
  // gives 40 steps of 0.05 seconds.
  for (int step = 0; prewarm && loop && step < kPrewarmSteps; ++step) Simulate(lifetime.y / kPrewarmSteps);
}

void Particles::Pause() {
  // With nothing running the flag stays false; otherwise the next Play would only clear it and
  // start no round.
  paused = emitting || !particles.empty();
}

void Particles::Stop() {
  emitting = false;
  paused = false;
}

void Particles::Clear() {
  particles.clear();
}

void Particles::Emit(int count) {
  for (int i = 0; i < count && std::ssize(particles) < maxParticles; ++i) {
    Particle& particle = particles.emplace_back();
    particle.position = Vec3{Pick({-0.5f, 0.5f}) * area.x, Pick({-0.5f, 0.5f}) * area.y, 0};
    const float heading = direction + Pick({-0.5f, 0.5f}) * spread;
    particle.velocity = Rotated({Pick(speed), 0}, heading);
    particle.size = Pick(size);
    particle.angle = Pick(angle);
    particle.spin = Pick(spin);
    particle.lifetime = Pick(lifetime);
    // World particles are placed once, at birth, and do not follow the node afterwards.
    if (!worldSpace) continue;
    const Mat4& toWorld = GetNode().WorldMatrix();
    particle.position = TransformPoint(toWorld, particle.position);
    // The last 0 keeps the node's position out of the velocity, leaving only its turn and scale.
    particle.velocity = Vec2(toWorld * Vec4(particle.velocity, 0, 0));
  }
}

void Particles::Simulate(float seconds) {
  // The exponential makes drag independent of the step: two half steps slow a particle as much as
  // one whole step.
  const float slowing = std::exp(-drag * seconds);
  for (Particle& particle : particles) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + gravity * seconds) * slowing;
    particle.position += Vec3(particle.velocity * seconds, 0);
    particle.angle += particle.spin * seconds;
  }
  // The dead go before the emitter runs, which frees their places under `maxParticles`. New
  // particles come last and so start at age 0.
  std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (emitting) RunEmitter(seconds);
}

void Particles::RunEmitter(float seconds) {
  // Fractions are carried over: at a rate of 10 and steps of 0.016 seconds, 0.16 is owed each
  // time, and the seventh step emits one and keeps 0.12. A single round counts no time past its
  // duration.
  owed += rate * (loop ? seconds : std::min(seconds, duration - roundTime));
  const float due = std::floor(owed);
  owed -= due;
  // Limited before the cast, because a float too large for an int has no defined result.
  Emit(static_cast<int>(std::min(due, static_cast<float>(maxParticles))));

  roundTime += seconds;
  if (roundTime < duration) return;
  roundTime = 0;
  emitting = loop;
  if (loop) Emit(burst);
}

void Particles::Paint(Painter& painter) const {
  if (worldSpace) painter.UseWorldSpace();
  painter.Use(sprite ? sprite->GetBitmap() : nullptr);
  const Rect uv = sprite ? sprite->Uv() : Rect();
  const float tallness = sprite ? sprite->Size().y / sprite->Size().x : 1;
  for (const Particle& particle : particles) {
    const float life = InverseLerp(0, particle.lifetime, particle.age);
    Color tint = color.WithAlpha(1) * SampleGradient(gradient, life);
    // Fades are shares of the life: with a `fadeIn` of 0.2, a life of 0.05 gives a quarter of the
    // alpha. At 0 the test fails, so nothing is divided by zero.
    if (life < fadeIn) tint.a *= life / fadeIn;
    if (1 - life < fadeOut) tint.a *= (1 - life) / fadeOut;

    // Half the width, turned: a size of 20 with an `endScale` of 0 is 10 across at half its life.
    // `up` is the same vector a quarter turn on, stretched to the sprite's proportions.
    const Vec3 right(Rotated({particle.size * Lerp(1.f, endScale, life) / 2, 0}, particle.angle), 0);
    const Vec3 up = Vec3(-right.y, right.x, 0) * tallness;
    painter.AddQuad({{{particle.position - right + up, uv.Min(), tint},
                      {particle.position + right + up, {uv.Max().x, uv.y}, tint},
                      {particle.position + right - up, uv.Max(), tint},
                      {particle.position - right - up, {uv.x, uv.Max().y}, tint}}});
  }
}

}  // namespace Engine
