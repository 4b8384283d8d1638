// The model mapping and the result accessors on an arbitrary reply body. The mapping may throw
// ConversionError and nothing else; the accessors may not throw at all.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/runtime.h"
#include "weft/json/json_helpers.h"
#include "weft/result.h"

namespace {

namespace Json = Weft::SDK::Utils::Json;

CORE_ENUM(Colour, Red, Green = 4);

// One property of every kind.
struct Everything {
  static void Describe(Core::TypeTable<Everything>& type) {
    // One-letter keys put each property within reach of very short input.
    type.Attribute(Json::JsonSerializationAttribute())
        .Field("a", &Everything::count)
        .Field("b", &Everything::ratio)
        .Field("c", &Everything::price)
        .Field("d", &Everything::name)
        .Field("e", &Everything::colour)
        .Field("f", &Everything::sent, Json::JsonIsoDateTimeConverterAttribute())
        .Field("g", &Everything::opened)
        .Field("h", &Everything::pause)
        .Field("i", &Everything::version)
        .Field("j", &Everything::dates)
        .Field("k", &Everything::children)
        .Field("l", &Everything::byName)
        .Field("m", &Everything::switches, Json::JsonDictionaryStrBoolConverterAttribute())
        .Field("n", &Everything::any);
  }

  std::optional<std::int32_t> count;
  float ratio = 0;
  Core::Decimal price;
  std::string name;
  Colour colour = Colour::Red;
  std::optional<Core::DateTime> sent;
  Core::DateTime opened;
  Core::TimeSpan pause;
  Core::Version version;
  std::vector<Core::DateTime> dates;
  // This list and the map below hold the type itself, so a reply can nest models inside models.
  std::vector<Everything> children;
  Core::OrderedMap<std::string, std::shared_ptr<Everything>> byName;
  Json::CaseInsensitiveMap<bool> switches;
  Core::Value any;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Core::Runtime runtime;
  // A listener that does nothing, so what the input causes to be logged is dropped. The runtime is
  // made anew for each input.
  runtime.Logged.Add(Core::Action<Core::LogLevel, std::string_view>::Unowned([] {}));
  const std::string body(reinterpret_cast<const char*>(data), size);

  // These calls stand outside the try block on purpose: whatever they throw leaves the function
  // and ends the run as a failure.
  const Weft::SDK::WeftBaseResult result{{200, body}};
  result.WeftError().ToString();
  result.getWeftCode();
  result.getWeftDataJson();
  result.getServerTimeUtc();

  try {
    // What was mapped is written out again, so the serializer meets the same odd values. Just
    // ConversionError is caught, in either direction; another exception type escapes and is
    // reported by the fuzzer.
    Json::JsonHelpers::Serialize(Json::JsonHelpers::AutoDeserialize<Everything>(body));
  } catch (const Core::ConversionError&) {
    return 0;
  }
  return 0;
}
