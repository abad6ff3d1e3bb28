/*
 * Runs a particle system whose particles each get random values: a start point in a disc around
 * the emission point, a lifetime, a speed, a direction inside the spread, a gravity and a colour.
 * Emit turns the elapsed time into a count, and CreateParticle fills each pooled or new particle
 * through Randomize and then SetStartAlpha. That order matters because Randomize leaves the alpha
 * byte at 0. UpdateParticle recomputes position and colour from the particle's start and age. A
 * draw pass goes BeginDraw, which takes the first child's picture into picture_, then DrawParticle
 * for each particle, then EndDraw, which drops the picture.
 */
#include "widgets/stochastic_particle_system.h"

#include <cmath>
#include <numbers>

#include "data/numbers.h"
#include "data/random.h"
#include "widgets/image_widget.h"

namespace kestrelle {

namespace {

// The byte at `shift` of a colour; shift 24 is the alpha byte that StartColor and EndColor
// replace.
int32_t Channel(uint32_t colour, int shift) { return static_cast<int32_t>((colour >> shift) & 0xFF); }

// Only the byte at `shift` is replaced, after the value is held into 0..255: 300 becomes 255 and
// -4 becomes 0.
uint32_t WithChannel(uint32_t colour, int shift, int64_t value) {
  const auto byte = static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 255));
  return (colour & ~(0xFFu << shift)) | (byte << shift);
}

double Radians(int32_t degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

// Each of the four bytes moves linearly from `from` toward `to` by age/lifetime. For example, a
// byte going from 200 to 100 at age 250 of 1000 gets a step of -25 and becomes 175. An age past
// the lifetime keeps going, held into 0..255 by WithChannel. A lifetime of 0 or less gives `to` at
// once.
uint32_t ParticleColorAt(uint32_t from, uint32_t to, int32_t age, int32_t lifetime) {
  if (lifetime <= 0) return to;
  uint32_t colour = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int64_t start = Channel(from, shift);
    const double step = static_cast<double>(Channel(to, shift) - start) * age / lifetime;
    colour = WithChannel(colour, shift, start + RoundHalfEven(step));
  }
  return colour;
}

const TPropertyTable& TStochasticParticleSystem::GetPropertyTable() const {
  using T = TStochasticParticleSystem;
  // Built once and chained onto the base table. Every entry here is NotSaved. Colour and alpha are
  // kept apart and joined by StartColor and EndColor.
  static const TPropertyTable table(TParticleSystem::GetPropertyTable(),
                                    {
                                        Property("blendingmode", &T::blendingMode_, int32_t{kBlendNormal})
                                            .AsEnum(TImageWidget::kBlendingModeWords)
                                            .NotSaved(),
                                        Property("direction", &T::direction_).NotSaved(),
                                        Property("spread", &T::spread_, 360).NotSaved(),
                                        Property("speed_min", &T::speedMin_, 10).NotSaved(),
                                        Property("speed_max", &T::speedMax_, 100).NotSaved(),
                                        Property("lifetime_min", &T::lifetimeMin_, 1000).NotSaved(),
                                        Property("lifetime_max", &T::lifetimeMax_, 5000).NotSaved(),
                                        Property("gravity_min", &T::gravityMin_).NotSaved(),
                                        Property("gravity_max", &T::gravityMax_).NotSaved(),
                                        Property("color_start", &T::colorStart_, 0xFFFFFFFFu).AsColor().NotSaved(),
                                        Property("color_end", &T::colorEnd_, 0xFF000000u).AsColor().NotSaved(),
                                        Property("alfa_start", &T::alfaStart_, 255).NotSaved(),
                                        Property("alfa_end", &T::alfaEnd_, 255).NotSaved(),
                                        Property("color_variation", &T::colorVariation_).NotSaved(),
                                        Property("alfa_variation", &T::alfaVariation_).NotSaved(),
                                    });
  return table;
}

void TStochasticParticleSystem::Initialize() {
  TParticleSystem::Initialize();
  // Starts with no picture held, so the first BeginDraw takes one.
  picture_.Drop();
}

// The RGB of color_start with alfa_start as its alpha byte, held into 0..255. EndColor does the
// same with the end pair.
uint32_t TStochasticParticleSystem::StartColor() const { return WithChannel(colorStart_, 24, alfaStart_); }
uint32_t TStochasticParticleSystem::EndColor() const { return WithChannel(colorEnd_, 24, alfaEnd_); }

void TStochasticParticleSystem::Emit(int32_t elapsedMs) {
  // Particles per second scaled to the frame. For example, 30 per second over a 50 ms frame asks
  // 1.5, which rounds half-even to 2; over 16 ms it asks 0.48, which is 0.
  const int64_t asked = RoundHalfEven(static_cast<double>(elapsedMs) * emissionCount_ / 1000.0);
  const int32_t count = AllowParticles(static_cast<double>(asked));
  for (int32_t i = 0; i < count; ++i) {
    // Only non-null particles are appended.
    if (std::unique_ptr<TParticle> particle = CreateParticle()) particles_.push_back(std::move(particle));
  }
}

std::unique_ptr<TParticle> TStochasticParticleSystem::CreateParticle() {
  // A polar offset: the angle comes from Random(360) in whole degrees and the radius from
  // Random(emissionRadius_). Both are turned into rounded x and y offsets from the emission point.
  const double angle = Radians(Random(360));
  const int32_t radius = Random(emissionRadius_);
  std::unique_ptr<TParticle> made = Recycled<TStochasticParticle>();
  auto& p = static_cast<TStochasticParticle&>(*made);
  Randomize(p, Round32(std::cos(angle) * radius) + emissionX_, Round32(std::sin(angle) * radius) + emissionY_);
  // alfa_variation is a percentage that moves the start alpha toward the end alpha. For example,
  // 255 to 55 with a draw of 50 shifts -100, giving 155.
  const double alphaShift = static_cast<double>(alfaEnd_ - alfaStart_) * Random(alfaVariation_) / 100.0;
  SetStartAlpha(p, alfaStart_ + RoundHalfEven(alphaShift));
  return made;
}

// Sets the position, timing and motion fields, and an RGB colour that lies the same fraction of
// the way from start to end on every channel.
void TStochasticParticleSystem::Randomize(TStochasticParticle& p, int32_t x, int32_t y) const {
  p.startX = x;
  p.startY = y;
  p.x = x;
  p.y = y;
  p.age = 0;
  p.lifetime = lifetimeMin_ + Random(lifetimeMax_ - lifetimeMin_);
  p.speed = speedMin_ + Random(speedMax_ - speedMin_);
  // The spread is centred on `direction`. With the defaults, spread 360 and direction 0, this is
  // Random(360) - 180. An odd spread loses half a degree to the integer division.
  p.direction = Random(spread_) + direction_ - spread_ / 2;
  p.directionCos = std::cos(Radians(p.direction));
  p.directionSin = std::sin(Radians(p.direction));
  // Taking the smaller bound and the absolute gap lets gravity_min and gravity_max be given in
  // either order.
  p.gravity = std::min(gravityMin_, gravityMax_) + Random(std::abs(gravityMax_ - gravityMin_));
  const double variation = Random(colorVariation_) / 100.0;
  const uint32_t from = StartColor(), to = EndColor();
  uint32_t colour = 0;
  // Only shifts 0, 8 and 16 are set, so the alpha byte stays 0 until SetStartAlpha.
  for (int shift = 0; shift < 24; shift += 8) {
    const int32_t start = Channel(from, shift);
    colour = WithChannel(colour, shift, start + RoundHalfEven((Channel(to, shift) - start) * variation));
  }
  p.startColor = colour;  // the alpha is the caller's
  p.color = colour;
}

void TStochasticParticleSystem::SetStartAlpha(TStochasticParticle& p, int64_t alpha) {
  p.startColor = WithChannel(p.startColor, 24, alpha);
  p.color = p.startColor;
}

// Position is computed from the start point and the whole age, not added up frame by frame, so
// rounding does not build up. Speed is in pixels per second and gravity in pixels per second
// squared: gravity 100 at age 2000 ms falls 2000·2000·100/1e6/2 = 200 px.
void TStochasticParticleSystem::UpdateParticle(TParticle& particle, int32_t elapsedMs) {
  auto& p = static_cast<TStochasticParticle&>(particle);
  p.age += elapsedMs;
  const int64_t t = p.age;
  const double travelled = static_cast<double>(p.speed) * static_cast<double>(t) / 1000.0;
  // t² × gravity leaves 32 bits after 1.5 s at 1000 px/s²: the fall is computed in reals.
  const double fall = static_cast<double>(t) * static_cast<double>(t) * p.gravity / 1000000.0 / 2.0;
  p.x = static_cast<double>(RoundHalfEven(p.directionCos * travelled) + p.startX);
  p.y = static_cast<double>(RoundHalfEven(fall) + RoundHalfEven(p.directionSin * travelled) + p.startY);
  // The current EndColor is read on each update, so changing color_end or alfa_end affects
  // particles already alive. The start colour stays each particle's own.
  p.color = ParticleColorAt(p.startColor, EndColor(), p.age, p.lifetime);
}

void TStochasticParticleSystem::RemoveDeadParticles() {
  RemoveParticlesWhere([](const TParticle& particle) {
    const auto& p = static_cast<const TStochasticParticle&>(particle);
    // Strictly greater: a particle whose age equals its lifetime survives one more update.
    return p.age > p.lifetime;
  });
}

void TStochasticParticleSystem::BeginDraw() {
  // A picture is taken only when none is held. EndDraw drops it, so each draw pass takes it
  // afresh.
  if (!picture_.IsTaken()) picture_.Take(widgets_, 1);
}

void TStochasticParticleSystem::EndDraw() { picture_.Drop(); }

void TStochasticParticleSystem::DrawParticle(const SurfaceRef& surface, int32_t x, TParticle& particle, int32_t y) {
  // Nothing is drawn without a picture or a target surface. The transparency is held into 0..255
  // before the byte cast, so values outside that range do not wrap.
  const ISurface* picture = picture_.At(0);
  if (!picture || !surface) return;
  const auto& p = static_cast<const TStochasticParticle&>(particle);
  const int32_t left = x + Round32(p.x), top = y + Round32(p.y);
  const int32_t w = picture->GetWidth(), h = picture->GetHeight();
  surface->DrawColor(p.color, picture, static_cast<uint8_t>(blendingMode_),
                     static_cast<uint8_t>(std::clamp(transparentLevel_, 0, 255)), TRect{left, top, left + w, top + h},
                     TRect{0, 0, w, h});
}

// The bounds are the union of picture-sized rectangles placed at each particle, shifted by the
// rounded anchor. With no particles or no first child, bounds_ is left as it was.
void TStochasticParticleSystem::DoUpdate(int32_t elapsedMs) {
  TParticleSystem::DoUpdate(elapsedMs);
  WidgetRef first = widgets_->GetByIndex(0);
  if (particles_.empty() || !first) return;
  const int32_t w = first->GetWidth(), h = first->GetHeight();
  TRect box{};
  bool any = false;
  for (const auto& particle : particles_) {
    const int32_t left = Round32(particle->x), top = Round32(particle->y);
    const TRect r{left, top, left + w, top + h};
    // The first rectangle seeds the box; the later ones are merged with BoundingBox.
    box = any ? BoundingBox(box, r) : r;
    any = true;
  }
  const int32_t dx = Round32(anchorLeft_), dy = Round32(anchorTop_);
  bounds_ = TRect{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

}  // namespace kestrelle
