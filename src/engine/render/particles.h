#pragma once

#include <span>
#include <vector>

#include "core/random.h"
#include "engine/render/graphic.h"
#include "engine/render/sprite.h"

namespace Engine {

struct Particle {
  Vec3 position;
  Vec2 velocity;
  float size = 0;
  float angle = 0;
  float spin = 0;
  float age = 0;
  float lifetime = 0;
};

/// Emits and draws small moving pictures: sparks, coins, confetti. A `Vec2` named as a range holds the least
/// and the greatest value, between which each particle draws its own.
class Particles : public Graphic {
 public:
  static void Describe(Core::TypeTable<Particles>& type);

  Particles() { takesHits = false; }

  /// Resumes after a pause, and otherwise starts emitting unless it already does.
  void Play();
  void Pause();
  /// Ends the emission; the particles in flight live out their time.
  void Stop();
  void Clear();
  void Emit(int count);

  /// Emitting or with particles in flight, and not paused.
  bool IsPlaying() const { return !paused && (emitting || !particles.empty()); }
  bool IsPaused() const { return paused; }
  std::span<Particle> Live() { return particles; }

  void Paint(Painter& painter) const override;

  /// With none, particles are plain squares.
  Core::Own<Sprite> sprite;
  bool playOnEnable = true;
  bool loop = true;
  /// Starts as if it had been running for a while.
  bool prewarm = false;
  /// Of one round of emission, in seconds.
  float duration = 1;
  /// Particles a second.
  float rate = 10;
  /// Particles at the start of each round.
  int burst = 0;
  int maxParticles = 500;
  /// Particles stay behind when the node moves.
  bool worldSpace = false;

  /// The box around the node in which particles start.
  Vec2 area;
  /// Degrees anticlockwise from the right, and the whole angle around that which particles fan out over.
  float direction = 90;
  float spread = 360;
  /// Ranges: seconds, pixels a second, width in pixels, degrees at the start and degrees a second.
  Vec2 lifetime{1, 1};
  Vec2 speed{100, 100};
  Vec2 size{24, 24};
  Vec2 angle;
  Vec2 spin;

  Vec2 gravity;
  /// How fast particles lose their speed, per second.
  float drag = 0;
  /// The size at the end of a particle's life, as a multiple of that at its start.
  float endScale = 1;
  /// Over a particle's life, multiplied by `color`.
  std::vector<Color> gradient;
  /// The parts of its life over which a particle appears and disappears.
  float fadeIn = 0.1f;
  float fadeOut = 0.3f;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Simulate(float seconds);
  void RunEmitter(float seconds);
  float Pick(Vec2 range) { return random.Range(range.x, range.y); }

  std::vector<Particle> particles;
  Core::Random random{0};
  bool emitting = false;
  bool paused = false;
  float roundTime = 0;
  /// The fraction of a particle that is due.
  float owed = 0;
};

}  // namespace Engine
