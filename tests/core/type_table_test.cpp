/*
 * Checks what a type's Describe function makes possible: reading a record from JSON and writing it
 * back, naming the place of a value that does not fit, and creating an object by its class name to
 * reach fields and methods through an untyped pointer. Prize serves as the plain record, and
 * PaddedFader as the class with inherited members.
 */
#include "core/json.h"
#include "core/type_registry.h"
#include "core/value_mapping.h"
#include "support/runtime_test.h"

namespace {

using TypeTableTest = Testing::RuntimeTest;

CORE_ENUM(Tier, Small, Big = 5, Huge);

struct Prize {
  static void Describe(Core::TypeTable<Prize>& type) {
    type.Field("tier", &Prize::tier)
        .Field("amount", &Prize::amount)
        .Field("flags", &Prize::flags)
        .Field("byTier", &Prize::byTier)
        .Field("note", &Prize::note)
        .Field("extras", &Prize::extras);
  }
  Tier tier = Tier::Small;
  std::int64_t amount = 1;
  std::vector<bool> flags;
  Core::OrderedMap<Tier, float> byTier;
  std::optional<std::string> note;
  std::vector<Prize> extras;
};

// As the first base, with data of its own, this moves the Fader part away from the start of a
// PaddedFader, so an untyped pointer used without adjustment would miss it.
struct Padding {
  virtual ~Padding() = default;
  int unused = 0;
};

struct Fader : Core::Object {
  static void Describe(Core::TypeTable<Fader>& type) {
    type.Property("alpha", &Fader::Alpha, &Fader::SetAlpha)
        .Field("next", &Fader::next)
        .Method("Fade", &Fader::SetAlpha);
  }
  float Alpha() const { return alpha; }
  // The limit shows that "alpha" is written through the setter: 3 arrives as 1.
  void SetAlpha(float value) { alpha = std::min(value, 1.0f); }
  float alpha = 0;
  Core::Ref<Fader> next;
};
struct PaddedFader final : Padding, Fader {};

TEST_F(TypeTableTest, ARecordSurvivesTheRoundTrip) {
  // Huge follows Big = 5 and so is 6. The inner tier 9 has no name and must come back as a number,
  // and the inner record's unset note must not appear as a member.
  const Core::Value value = Core::ParseJson(
      R"({"tier": "Huge", "amount": 5000000000, "flags": [true, false], "byTier": {"Big": 0.5}, "note": "n",
          "extras": [{"tier": 9, "amount": 1, "flags": [], "byTier": {}, "extras": []}]})");
  const Prize prize = Core::FromValue<Prize>(value);
  EXPECT_EQ(static_cast<int>(prize.tier), 6);
  EXPECT_EQ(Core::ToValue(prize), value);
}

TEST_F(TypeTableTest, AValueThatDoesNotFitIsReportedWithItsPath) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"extras": [{}, {"amout": 1}]})", R"(extras.1.amout: Prize has no field "amout")"},
      {R"({"tier": "big"})", R"(tier: expected one of Small, Big, Huge, found "big")"},
      {R"({"amount": "1"})", R"(amount: expected a whole number, found "1")"},
  };
  for (const auto& [json, message] : cases) {
    try {
      Core::FromValue<Prize>(Core::ParseJson(json));
      ADD_FAILURE() << json;
    } catch (const Core::MappingError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

TEST_F(TypeTableTest, AClassFoundByNameHasItsBasesFieldsAndMethods) {
  Core::TypeRegistry registry;
  registry.Add<PaddedFader, Prize>();
  // The name is already taken by Prize.
  EXPECT_THROW(registry.AddAs<Fader>("Prize"), std::logic_error);
  const Core::TypeInfo& type = *registry.Find("PaddedFader");
  const Core::Own<Core::Object> object = type.makeObject();
  // Field and method access needs the address of the described type, which may differ from that of
  // its Core::Object part.
  void* instance = type.fromObject(object.Get());

  Core::ReadField(*type.FindField("alpha"), instance, 3);
  EXPECT_EQ(object.As<Fader>()->alpha, 1.0f);
  Core::CallMethod(*type.FindMethod("Fade"), instance, 0.25);
  EXPECT_EQ(object.As<Fader>()->alpha, 0.25f);

  const Core::FieldInfo& next = *type.FindField("next");
  EXPECT_TRUE(type.DerivesFrom(next.type().element()));
  // setObject answers whether the object was accepted: owner is refused for a Fader reference, the
  // PaddedFader is taken.
  EXPECT_FALSE(next.type().setObject(next.Address(instance), &owner));
  EXPECT_TRUE(next.type().setObject(next.Address(instance), object.Get()));
  EXPECT_EQ(object.As<Fader>()->next, object.As<Fader>().Get());
}

}  // namespace
