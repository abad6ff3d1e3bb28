// Particle systems in a screen tree: emission counts, closed-form motion and colour, births on a
// picture's visible pixels, the function-driven system's slots, and the multi-type tree in
// which a dead parent lingers until its children are gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "data/size_limits.h"
#include "memory_resources.h"
#include "support/fixture_game.h"
#include "support/widget_harness.h"
#include "widgets/function_particle_system.h"
#include "widgets/montecarlo_particle_system.h"
#include "widgets/multi_particle_system.h"
#include "widgets/particle_limit.h"
#include "widgets/stochastic_particle_system.h"

namespace kestrelle {
namespace {

using testing::ScriptedRandom;
using testing::WidgetHarness;

// Splices `attributes` into the opening tag after a space, so they must be well-formed attribute
// text; the single child "dot" is the picture each particle is drawn through.
std::string Stochastic(const std::string& attributes) {
  return R"(<widget type="stochastic_particle_system" name="ps" visible="yes" )" + attributes +
         R"(><widgets><widget type="image_widget" name="dot" resourcename="white" width="4" height="4"/></widgets></widget>)";
}

// The harness with the 4 x 4 opaque white picture the particles are drawn through.
void AddWhite(WidgetHarness& h) {
  // Every pixel is opaque white, so a particle's colour reaches the back buffer unchanged, which
  // is why the green and red pixel checks below can compare exact RGB values.
  h.engine->AddResource("white", test::MakeImage(4, 4, [](int32_t, int32_t) { return 0xFFFFFFFFu; }));
}

// Yields null when "ps" is missing or is not a stochastic system, so callers that go on to
// dereference it depend on the markup built by Stochastic.
std::shared_ptr<TStochasticParticleSystem> System(const WidgetHarness& h) {
  return std::dynamic_pointer_cast<TStochasticParticleSystem>(h.Find("ps"));
}

// Emission is per second times the frame length, rounded each frame. For example, 100/s over 16 ms
// gives 1.6, which rounds to 2 per frame. 20/s gives 0.32, which rounds to 0 every frame and never
// adds up. With delta_step, only whole steps emit: 20/s over 50 ms is 1 per step, and 10 frames of
// 16 ms make 160 ms, which is three steps. With delta_step 0, 1000/s over 3 ms gives 3.
TEST(StochasticParticleSystem, EmitsPerFrameWithoutCarryingFractionsOrInFixedSteps) {
  struct Case {
    const char* attributes;
    int32_t frameMs;
    int frames;
    int64_t expected;
  } cases[] = {
      {R"(emission_count="100")", 16, 1, 2},  // Round(1.6)
      {R"(emission_count="100")", 16, 5, 10},
      {R"(emission_count="20")", 16, 10, 0},                  // Round(0.32) every frame
      {R"(emission_count="20" delta_step="50")", 16, 10, 3},  // 160 ms: three 50 ms steps
      {R"(emission_count="20" delta_step="50")", 200, 1, 4},  // one frame, four steps
      {R"(emission_count="1000" delta_step="0")", 3, 1, 3},
  };
  // Each case builds its own harness, so neither particles nor leftover step time carry from one
  // case to the next.
  for (const Case& c : cases) {
    // A lifetime of 99999 ms outlasts every case, so the count equals the number emitted, with no
    // deaths.
    WidgetHarness h(Stochastic(std::string(c.attributes) + R"( lifetime_min="99999" lifetime_max="99999")"));
    for (int i = 0; i < c.frames; ++i) h.Frame(c.frameMs);
    EXPECT_EQ(h.Prop("ps/count").ToInt(), c.expected) << c.attributes << " " << c.frameMs << " ms";
  }
}

// The expected offsets follow x = speed·t·cos(direction) and y = speed·t·sin(direction) +
// gravity·t²/2, with t in seconds and 90° pointing down. For example, 100 × 0.5 = 50 and 200 ×
// 0.25 / 2 = 25. The 3000 ms case gives 1000 × 9 / 2 = 4500.
TEST(StochasticParticleSystem, PositionsAreClosedFormulasOfTheAge) {
  struct Case {
    int32_t direction, speed, gravity, ageMs;
    double x, y;
  } cases[] = {
      {0, 100, 0, 500, 50, 0},           {90, 100, 200, 500, 0, 75},   // 50 along the direction + 25 of fall
      {180, 100, 0, 250, -25, 0},        {0, 0, 1000, 3000, 0, 4500},  // t² × gravity is beyond 32 bits
      {0, 0, -400, 100000, 0, -2000000},
  };
  for (const Case& c : cases) {
    // Spread 0 and equal min/max speed and gravity take the randomness out of the motion. Emission
    // (7, -3) is the origin that the checks at the end add to the expected offsets.
    const std::string attributes =
        "spread=\"0\" emission_count=\"1000\" emission_x=\"7\" emission_y=\"-3\" direction=\"" +
        std::to_string(c.direction) + "\" speed_min=\"" + std::to_string(c.speed) + "\" speed_max=\"" +
        std::to_string(c.speed) + "\" gravity_min=\"" + std::to_string(c.gravity) + "\" gravity_max=\"" +
        std::to_string(c.gravity) + "\" lifetime_min=\"999999\" lifetime_max=\"999999\"";
    WidgetHarness h(Stochastic(attributes));
    h.Frame(1);  // one particle, age 0
    // Stopping emission leaves exactly one particle, so ParticleAt(0) is the one born in the first
    // frame.
    h.SetProp("ps/emission_count", 0);
    h.Frame(c.ageMs);
    auto ps = System(h);
    ASSERT_EQ(ps->GetParticleCount(), 1);
    // EXPECT_DOUBLE_EQ needs the position to come out exactly, which holds because every case's
    // trigonometry lands on 0°, 90° or 180°.
    EXPECT_DOUBLE_EQ(ps->ParticleAt(0).x, 7 + c.x) << c.direction << "/" << c.gravity;
    EXPECT_DOUBLE_EQ(ps->ParticleAt(0).y, -3 + c.y) << c.direction << "/" << c.gravity;
  }
}

TEST(StochasticParticleSystem, LivesExactlyItsLifetimeAndFadesBetweenTheColours) {
  WidgetHarness h(Stochastic(R"(emission_count="1000" lifetime_min="100" lifetime_max="100" speed_min="0"
                                speed_max="0" color_start="$FFFFFFFF" color_end="$FF000000")"));
  h.Frame(1);
  h.SetProp("ps/emission_count", 0);
  auto ps = System(h);
  // The reference is read again after later frames, so the test relies on the particle keeping its
  // place while none is born and none dies.
  const auto& particle = static_cast<const TStochasticParticle&>(ps->ParticleAt(0));
  EXPECT_EQ(particle.color, 0xFFFFFFFFu);
  h.Frame(50);
  EXPECT_EQ(particle.color, 0xFF7F7F7Fu);  // 255 + Round(-127.5)
  h.Frame(50);
  EXPECT_EQ(ps->GetParticleCount(), 1);  // age 100 is not past 100
  // At age 101 the age is past the lifetime, so the particle is removed, and an empty system
  // reports the kNoBounds sentinel rather than a zero rectangle.
  h.Frame(1);
  EXPECT_EQ(ps->GetParticleCount(), 0);
  EXPECT_EQ(ps->GetRect(), TParticleSystem::kNoBounds);
}

// Each channel, alpha included, is interpolated by age / lifetime. For example, at 250/1000: alpha
// 128 + 0.25 × 127 = 159.75, which rounds to 0xA0; red 255 − 63.75 = 191.25, which gives 0xBF;
// blue 63.75, which gives 0x40.
TEST(StochasticParticleSystem, ColourBetweenTwoColours) {
  struct Case {
    uint32_t from, to;
    int32_t age, lifetime;
    uint32_t expected;
  } cases[] = {
      {0xFFFFFFFF, 0xFF000000, 0, 1000, 0xFFFFFFFF},
      {0xFFFFFFFF, 0x00000000, 1000, 1000, 0x00000000},
      {0x80FF0000, 0xFF0000FF, 250, 1000, 0xA0BF0040},
      {0xFFFFFFFF, 0x10203040, 5, 0, 0x10203040},  // lifetime 0: the end colour, no division
  };
  for (const Case& c : cases) EXPECT_EQ(ParticleColorAt(c.from, c.to, c.age, c.lifetime), c.expected) << c.age;
}

// With speed 0 and spread 0, the single particle stays where it was emitted. Its 4 × 4 picture
// then spans the anchor (100, 50) to (104, 54), and the white picture is tinted to the particle's
// green.
TEST(StochasticParticleSystem, DrawsItsColourThroughTheChildAndReportsTheParticlesBox) {
  WidgetHarness h(Stochastic(R"(anchor_left="100" anchor_top="50" emission_count="1000" spread="0" speed_min="0"
                                speed_max="0" lifetime_min="9999" lifetime_max="9999" color_start="$FF00FF00"
                                color_end="$FF00FF00")"));
  // The resource is added after the harness is built, so the particle's picture resolves only from
  // the first frame on.
  AddWhite(h);
  h.Frame(1);
  h.SetProp("ps/emission_count", 0);
  h.Frame(10);
  EXPECT_EQ(System(h)->GetRect(), (TRect{100, 50, 104, 54}));
  EXPECT_EQ(h.engine->back->GetPixel(101, 51) & 0xFFFFFF, 0x00FF00u);
  // One pixel right of the box stays black, so nothing is drawn outside the reported rectangle.
  EXPECT_EQ(h.engine->back->GetPixel(105, 51) & 0xFFFFFF, 0u);
}

// A 4 x 1 source whose alphas are 0, 19, 20 and 255.
std::shared_ptr<test::MemoryImage> AlphaStrip() {
  // Only the alpha varies per column; RGB is white everywhere. The alpha threshold is therefore
  // the only thing that decides where particles may be born.
  return test::MakeImage(4, 1, [](int32_t x, int32_t) {
    // Indexed by x alone, so the table must have one entry per column of the 4-wide image.
    static const uint32_t alphas[] = {0, 19, 20, 255};
    return (alphas[x] << 24) | 0xFFFFFFu;
  });
}

// Each birth draws a column and row per try and rejects pixels below alpha 20. In the first case,
// (1, 0) has alpha 19 and is rejected, and (2, 0) has alpha 20 and is accepted, followed by one
// variation draw. Sixteen zeros make eight tries on the transparent column 0; no particle is born,
// and no variation is drawn.
TEST(MonteCarloParticleSystem, IsBornOnPixelsWithAlphaOfAtLeastTwenty) {
  struct Case {
    const char* what;
    std::vector<int32_t> answers;  // bx, by per try, then the alpha variation
    bool born;
    int32_t x;
    uint32_t alpha;
  } cases[] = {
      {"19 is too faint, 20 is enough", {1, 0, 2, 0, 5}, true, 2, 15},
      {"opaque", {3, 0, 0}, true, 3, 255},
      {"eight transparent tries", std::vector<int32_t>(16, 0), false, 0, 0},
  };
  for (const Case& c : cases) {
    // The source sits at (30, 40), so born particles' start positions are that offset plus the
    // pixel they were born on.
    WidgetHarness h(R"(<widget type="image_widget" name="src" resourcename="strip" width="4" height="1"
                         anchor_left="30" anchor_top="40"/>
                       <widget type="montecarlo_particle_system" name="mc" emission_count="1000" spread="0"
                         speed_min="0" speed_max="0" lifetime_min="9999" lifetime_max="9999" alfa_variation="10"/>)");
    h.engine->AddResource("strip", AlphaStrip());
    h.Frame(0);
    // The source is bound through the "widget" property as a widget Variant, after a first frame
    // has already run without one.
    h.Find("mc")->SetProperty("widget", Variant(h.Find("src")));
    {
      // The scripted answers feed the random draws made in this block only. Checking used()
      // against the full list proves that the birth consumed exactly the scripted tries and
      // nothing more.
      ScriptedRandom random(c.answers);
      h.Frame(1);
      EXPECT_EQ(random.used(), static_cast<int>(c.answers.size())) << c.what;
    }
    auto mc = std::dynamic_pointer_cast<TMonteCarloParticleSystem>(h.Find("mc"));
    ASSERT_EQ(mc->GetParticleCount(), c.born ? 1 : 0) << c.what;
    if (!c.born) continue;
    const auto& p = static_cast<const TStochasticParticle&>(mc->ParticleAt(0));
    EXPECT_EQ(p.startX, 30 + c.x) << c.what;
    // The strip has a single row, so every birth has y 0 inside the source and 40 on screen.
    EXPECT_EQ(p.startY, 40) << c.what;
    EXPECT_EQ(p.startColor >> 24, c.alpha) << c.what;
  }
  // Without a source widget nothing is born.
  WidgetHarness none(R"(<widget type="montecarlo_particle_system" name="mc" emission_count="1000"/>)");
  // Ten ms at 1000/s would ask for 10 particles, so a count of 0 shows that the missing source,
  // not the rate, stops births.
  none.Frame(10);
  EXPECT_EQ(none.Prop("mc/count").ToInt(), 0);
}

// Particle slots: vector 0 dead, x, y, picture, red, green, blue, alpha; vector 1 age, speed.
// Create gives each particle the speed 10 × index; Update moves it right and kills it after
// "life" ms.
std::string FunctionSystem(const std::string& attributes, const std::string& perSecond = "100") {
  // The outer paramspace names the particle slots by column and row, and Update's paramspace
  // repeats them at the same positions so its assignments land in those slots. x = 20 + speed ·
  // age / 1000 treats speed as px per second and age as ms. Dead turns on once age exceeds "life".
  return R"(<widget type="function_particle_system" name="fps" visible="yes" )" + attributes + R"(>
  <paramspace><paramdefs>
    <paramdef name="dead" col="0" row="0" static="yes"/><paramdef name="x" col="0" row="1" static="yes"/>
    <paramdef name="y" col="0" row="2" static="yes"/><paramdef name="image" col="0" row="3" static="yes"/>
    <paramdef name="red" col="0" row="4" static="yes"/><paramdef name="green" col="0" row="5" static="yes"/>
    <paramdef name="blue" col="0" row="6" static="yes"/><paramdef name="alpha" col="0" row="7" static="yes"/>
    <paramdef name="age" col="1" row="0" static="yes"/><paramdef name="speed" col="1" row="1" static="yes"/>
  </paramdefs></paramspace>
  <function type="function_complex">
    <paramspace><paramdefs>
      <paramdef name="time" col="1" static="yes"/>
      <paramdef name="count" col="2" static="yes" value=")" +
         perSecond + R"("/>
      <paramdef name="life" col="2" static="yes" value="1000"/>
    </paramdefs></paramspace>
    <functions>
      <function name="Create" type="function_eval">
        <paramspace><paramdefs>
          <paramdef name="age0" col="0" row="0" static="yes"/><paramdef name="speed0" col="0" row="1" static="yes"/>
          <paramdef name="index" col="1" static="yes"/><paramdef name="total_index" col="1" static="yes"/>
        </paramdefs></paramspace>
        <expression>age0 := 0
speed0 := index * 10</expression>
      </function>
      <function name="Update" type="function_eval">
        <paramspace><paramdefs>
          <paramdef name="dead" col="0" row="0" static="yes"/><paramdef name="x" col="0" row="1" static="yes"/>
          <paramdef name="y" col="0" row="2" static="yes"/><paramdef name="image" col="0" row="3" static="yes"/>
          <paramdef name="red" col="0" row="4" static="yes"/><paramdef name="green" col="0" row="5" static="yes"/>
          <paramdef name="blue" col="0" row="6" static="yes"/><paramdef name="alpha" col="0" row="7" static="yes"/>
          <paramdef name="age" col="1" row="0" static="yes"/><paramdef name="speed" col="1" row="1" static="yes"/>
          <paramdef name="life" col="2"/>
        </paramdefs></paramspace>
        <expression>dead := age > life
x := 20 + speed * age / 1000
y := 20
image := 0
red := 255
green := 0
blue := 0
alpha := 255</expression>
      </function>
    </functions>
  </function>
  <widgets><widget type="image_widget" name="dot" resourcename="white" width="4" height="4"/></widgets>
</widget>)";
}

TEST(FunctionParticleSystem, InitialBurstContinuousEmissionAndDeathBySlot) {
  struct Case {
    const char* attributes;
    int32_t frameMs;
    int frames;
    int64_t expected;
  } cases[] = {
      {R"(delta_step="-1" init_creation_count="30")", 10, 5, 30},  // the burst once, nothing more
      {R"(delta_step="0")", 16, 5, 8},                             // 100/s carries the fraction: 80 ms → 8
      {R"(delta_step="50")", 16, 10, 15},                          // three 50 ms steps of 5
  };
  for (const Case& c : cases) {
    WidgetHarness h(FunctionSystem(c.attributes));
    for (int i = 0; i < c.frames; ++i) h.Frame(c.frameMs);
    EXPECT_EQ(h.Prop("fps/count").ToInt(), c.expected) << c.attributes;
  }

  // Particles die when the Update function sets the dead slot: "life" is fed by property.
  WidgetHarness h(FunctionSystem(R"(delta_step="-1" init_creation_count="3")"));
  // The white picture is added after construction, which is why the next line has the system take
  // its static pictures again.
  AddWhite(h);
  h.Find("fps")->Invalidate();  // static pictures are taken again
  h.SetProp("fps/life", 100);
  // A zero-length frame fires the burst of three. Create gives indices 0, 1 and 2 the speeds 0, 10
  // and 20.
  h.Frame(0);
  auto fps = std::dynamic_pointer_cast<TFunctionParticleSystem>(h.Find("fps"));
  ASSERT_EQ(fps->GetParticleCount(), 3);
  h.Frame(100);
  EXPECT_FLOAT_EQ(SlotValue(fps->ParticleAt(2), 0, 1), 22);  // 20 + 20 px/s × 0.1 s
  EXPECT_EQ(fps->GetRect(), (TRect{18, 18, 24, 22}));        // 4 x 4 pictures centred at 20 and 22
  EXPECT_EQ(h.engine->back->GetPixel(20, 20) & 0xFFFFFF, 0xFF0000u);
  // At age 101 all three satisfy age > life (100), so each is marked dead in the same frame.
  h.Frame(1);
  EXPECT_EQ(fps->GetParticleCount(), 0);
}

TEST(FunctionParticleSystem, EventOneCreatesFromParametersAndEventTwoClearsAndRedraws) {
  WidgetHarness h(FunctionSystem(R"(delta_step="-1")"));
  h.Frame(0);
  // Event 1 creates a particle whose slots come from these named values. "speed" overrides
  // Create's value, while "unknown" matches no slot and must not stop the creation.
  auto params = Create<TParamCollection>();
  params->SetValue("speed", Variant(int64_t{1000}));
  params->SetValue("unknown", Variant(int64_t{5}));
  h.Find("fps")->HandleEvent(1, params);
  auto fps = std::dynamic_pointer_cast<TFunctionParticleSystem>(h.Find("fps"));
  ASSERT_EQ(fps->GetParticleCount(), 1);
  h.Frame(100);
  // 20 + 1000 px/s × 0.1 s = 120.
  EXPECT_FLOAT_EQ(SlotValue(fps->ParticleAt(0), 0, 1), 120);
  const TRect area = fps->GetRect();
  // Clearing first makes InvalidatedBounds show only what event 2 marks, which should be the area
  // the particles covered before they were cleared.
  h.engine->ClearInvalidated();
  h.Find("fps")->HandleEvent(2, nullptr);
  EXPECT_EQ(fps->GetParticleCount(), 0);
  EXPECT_EQ(h.engine->InvalidatedBounds(), area);
}

// A particle type whose particles die when their age passes `life`, sit at (x, 20) and show
// picture 0 in opaque white; with `rate` above 0 it has a "Create" function emitting that many per second.
std::string ParticleType(const std::string& name, int life, int64_t rate, int x, const std::string& children) {
  // With rate 0 the type has no Create function; in these tests such types are only spawned by
  // event 1.
  std::string create;
  if (rate > 0)
    create = R"(<function name="Create" type="function_eval"><paramspace><paramdefs>
        <paramdef name="age0" col="0" row="0" static="yes"/>
        <paramdef name="index" col="1" static="yes"/><paramdef name="total_index" col="1" static="yes"/>
        <paramdef name="count" col="2" static="yes" value=")" +
             std::to_string(rate) + R"("/>
      </paramdefs></paramspace><expression>age0 := 0</expression></function>)";
  // Child types nest inside their parent's particle_type under <particle_types>, and Update places
  // every particle at (x, 20).
  return R"(<particle_type name=")" + name + R"("><paramspace><paramdefs>
      <paramdef name="dead" col="0" row="0" static="yes"/><paramdef name="x" col="0" row="1" static="yes"/>
      <paramdef name="y" col="0" row="2" static="yes"/><paramdef name="image" col="0" row="3" static="yes"/>
      <paramdef name="red" col="0" row="4" static="yes"/><paramdef name="green" col="0" row="5" static="yes"/>
      <paramdef name="blue" col="0" row="6" static="yes"/><paramdef name="alpha" col="0" row="7" static="yes"/>
      <paramdef name="age" col="1" row="0" static="yes"/>
    </paramdefs></paramspace>
    <function type="function_complex"><paramspace><paramdefs><paramdef name="time" col="1" static="yes"/></paramdefs>
      </paramspace><functions>)" +
         create + R"(
      <function name="Update" type="function_eval"><paramspace><paramdefs>
        <paramdef name="dead" col="0" row="0" static="yes"/><paramdef name="x" col="0" row="1" static="yes"/>
        <paramdef name="y" col="0" row="2" static="yes"/><paramdef name="image" col="0" row="3" static="yes"/>
        <paramdef name="red" col="0" row="4" static="yes"/><paramdef name="green" col="0" row="5" static="yes"/>
        <paramdef name="blue" col="0" row="6" static="yes"/><paramdef name="alpha" col="0" row="7" static="yes"/>
        <paramdef name="age" col="1" row="0" static="yes"/>
        <paramdef name="life" col="2" static="yes" value=")" +
         std::to_string(life) + R"("/>
      </paramdefs></paramspace><expression>dead := age > life
x := )" + std::to_string(x) +
         R"(
y := 20
image := 0
red := 255
green := 255
blue := 255
alpha := 255</expression></function></functions></function>)" +
         (children.empty() ? "" : "<particle_types>" + children + "</particle_types>") + "</particle_type>";
}

// In 10 ms frames, 100/s emits one child per frame. A child of life 20 is alive at ages 0, 10 and
// 20 and dies at 30, so at frame 5 the parent has three children, giving 4 particles. With life
// 1000, the children born in frames 1–5 survive, and the dead parent is kept with them even at
// frame 60.
TEST(MultiParticleSystem, ADeadParentLingersWithoutEmittingUntilItsChildrenAreGone) {
  // One parent (life 50 ms) spawned by event 1; its children are emitted while it lives. Frames
  // of 10 ms: the parent's dead slot turns on in frame 6 (age 60).
  struct Case {
    int childRate;
    int childLife;
    int frame;
    int64_t parents;
    int64_t particles;  // parents and children
  } cases[] = {
      {0, 20, 5, 1, 1},     {0, 20, 6, 0, 0},       // no children: removed as it dies
      {100, 20, 5, 1, 4},                           // one child per frame, each lives 3 frames
      {100, 20, 6, 1, 3},   {100, 20, 7, 1, 2},     // dead: no new children, still there
      {100, 20, 8, 0, 0},                           // its last child gone, it goes too
      {100, 1000, 6, 1, 6}, {100, 1000, 60, 1, 6},  // five children and a lingering parent
  };
  for (const Case& c : cases) {
    WidgetHarness h(R"(<widget type="multi_particle_system" name="mps" visible="yes">
      <widgets><widget type="image_widget" name="dot" resourcename="white" width="4" height="4"/></widgets>
      <particle_types>)" +
                    ParticleType("parent", 50, 0, 10, ParticleType("child", c.childLife, c.childRate, 30, "")) +
                    "</particle_types></widget>");
    // A zero-length frame runs before the event spawns the parent, so that frame gives the parent
    // no age.
    h.Frame(0);
    // Null parameters pick the first top-level type, "parent".
    h.Find("mps")->HandleEvent(1, nullptr);
    auto mps = std::dynamic_pointer_cast<TMultiParticleSystem>(h.Find("mps"));
    ASSERT_TRUE(mps);
    for (int i = 0; i < c.frame; ++i) h.Frame(10);
    const std::string at = "rate " + std::to_string(c.childRate) + " life " + std::to_string(c.childLife) + " frame " +
                           std::to_string(c.frame);
    // The root particle's children are the live top-level particles, so this counts parents,
    // including a dead one that is lingering.
    EXPECT_EQ(static_cast<int64_t>(mps->GetRootParticle().children.size()), c.parents) << at;
    EXPECT_EQ(h.Prop("mps/count").ToInt(), c.particles) << at;
  }
}

TEST(MultiParticleSystem, DrawsChildrenOverParentsAndEventTwoClears) {
  WidgetHarness h(R"(<widget type="multi_particle_system" name="mps" visible="yes" anchor_left="100" anchor_top="100">
      <widgets><widget type="image_widget" name="dot" resourcename="white" width="4" height="4"/></widgets>
      <particle_types>)" +
                  ParticleType("parent", 1000, 0, 10, ParticleType("child", 1000, 100, 30, "")) +
                  ParticleType("other", 1000, 0, 50, "") + "</particle_types></widget>");
  AddWhite(h);
  // As in the function system test, the resource was added after construction, so the static
  // pictures are taken again.
  h.Find("mps")->Invalidate();  // static pictures are taken again
  h.Frame(0);
  auto params = Create<TParamCollection>();
  params->SetValue("particle_type", Variant(std::string("other")));
  h.Find("mps")->HandleEvent(1, params);   // a named type
  h.Find("mps")->HandleEvent(1, nullptr);  // the first type
  h.Frame(10);
  auto mps = std::dynamic_pointer_cast<TMultiParticleSystem>(h.Find("mps"));
  EXPECT_EQ(h.Prop("mps/count").ToInt(), 3);
  // Pictures centred on x = 50 (other), 10 (parent) and 30 (its child), y = 20.
  EXPECT_EQ(mps->GetRect(), (TRect{108, 118, 152, 122}));
  for (int x : {110, 130, 150}) EXPECT_EQ(h.engine->back->GetPixel(x, 120) & 0xFFFFFF, 0xFFFFFFu) << x;
  const TRect area = mps->GetRect();
  // Clearing first makes InvalidatedBounds show only what event 2 marks, so it must equal the box
  // the three particles covered.
  h.engine->ClearInvalidated();
  h.Find("mps")->HandleEvent(2, nullptr);
  EXPECT_EQ(h.Prop("mps/count").ToInt(), 0);
  EXPECT_EQ(h.engine->InvalidatedBounds(), area);
}

// The asked amount is truncated toward zero (7.8 gives 7, 0.9 gives 0). Negative and NaN requests
// give 0. The result is capped both by kMostParticlesPerEmission and by the room left below
// kMostLiveParticles, and it never goes negative when live already exceeds the limit.
TEST(ParticleLimit, CutsWhatDataAskForToBothBounds) {
  struct Case {
    double asked;
    int64_t live;
    int32_t allowed;
  } cases[] = {
      {0.9, 0, 0},
      {-5, 0, 0},
      {std::nan(""), 0, 0},
      {7.8, 0, 7},
      {1e300, 0, kMostParticlesPerEmission},
      {1e9, kMostLiveParticles - 10, 10},
      {5, kMostLiveParticles, 0},
      {5, kMostLiveParticles + 50, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParticlesAllowed(c.asked, c.live), c.allowed) << c.asked << " with " << c.live;
}

// Each kind of system asks for a hundred million particles a second (and the function system
// for as many in its first burst): the game runs, each keeps the bounded number alive, and each
// tells the first cut once.
TEST(ParticleLimit, SystemsAskingForMillionsKeepToTheBoundsInARunningGame) {
  // The multi system has no picture child; only its particle count is checked here, not its
  // drawing.
  const std::string widgets = Stochastic(R"(emission_count="100000000" lifetime_min="99999" lifetime_max="99999")") +
                              FunctionSystem(R"(delta_step="0" init_creation_count="100000000")", "100000000") +
                              R"(<widget type="multi_particle_system" name="mps" visible="yes"><particle_types>)" +
                              ParticleType("spark", 99999, 100000000, 10, "") + "</particle_types></widget>";
  // For each system this keeps the highest count seen in any frame, so the final check shows the
  // bound was reached and never passed.
  std::map<std::string, int64_t> most;
  // The run ends by its script's quit at 300 virtual ms. The visitor is called after every frame.
  const testing::FixtureGameRun run =
      testing::RunFixtureGame(testing::OneScreenGame("particles", widgets), "particle_bounds", "at 300 quit\n",
                              [&](const WidgetRef& window, uint32_t) {
                                for (const char* name : {"ps", "fps", "mps"}) {
                                  // The window is null before the first screen shows, and
                                  // FindWidget may find nothing, so both are skipped rather than
                                  // counted.
                                  if (WidgetRef system = window ? window->FindWidget(name) : nullptr)
                                    most[name] = std::max(most[name], system->GetProperty("count").ToInt());
                                }
                              });
  // On a failed run the captured standard error is printed, showing why the game stopped.
  ASSERT_EQ(run.status, 0) << run.log;
  for (const char* kind :
       {"stochastic_particle_system \"ps\"", "function_particle_system \"fps\"", "multi_particle_system \"mps\""}) {
    const std::string line = std::string(kind) + ": data ask for ";
    // Each system's cut is reported under its type and quoted name. Searching again from first + 1
    // for a second occurrence proves the line is written only once, although every frame asks for
    // more than is allowed.
    const size_t first = run.log.find(line);
    EXPECT_NE(first, std::string::npos) << run.log;
    EXPECT_EQ(run.log.find(line, first + 1), std::string::npos) << "one line per system\n" << run.log;
  }
  // Each maximum equals the live bound exactly, so each system filled up to the bound and was
  // never allowed past it.
  for (const char* name : {"ps", "fps", "mps"}) EXPECT_EQ(most[name], kMostLiveParticles) << name;
}

}  // namespace
}  // namespace kestrelle
