/*
 * Turns JSON into checked car descriptions in two stages: complete body style files are loaded
 * into a library, then a car's own object is laid over a copy of the style it names. One table
 * linking field names to members drives the reading in both stages, and the same shape check
 * follows each. Problems travel back as text in the result, with the source name in front; the
 * folder loader logs them instead and carries on with the next file. The library has to be filled
 * before cars are parsed, since an unknown style name is an error.
 */
#include "cars/car_model_desc.h"

#include <algorithm>
#include <fstream>
#include <span>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "cars/json_fields.h"
#include "platform/core/log.h"

namespace cs {
namespace {

using Json = nlohmann::json;
using Desc = CarModelDesc;

using Member = std::variant<std::string Desc::*, int32_t Desc::*, bool Desc::*, float Desc::*,
                            std::vector<float> Desc::*>;
// Ties a JSON name to the member it fills. The variant keeps the member's type, and that type
// decides how the value is read. A new description field needs a row in the table below, and from
// then on each style file has to supply it.
struct Field {
  const char* name;
  Member member;
};

// Every field a style file must hold and a car may change, in the description's order.
const Field kFields[] = {
    {"length", &Desc::length},
    {"width", &Desc::width},
    {"height", &Desc::height},
    {"wheelbase", &Desc::wheelbase},
    {"frontOverhang", &Desc::frontOverhang},
    {"wheelRadius", &Desc::wheelRadius},
    {"rideHeight", &Desc::rideHeight},
    {"hoodFrontHeight", &Desc::hoodFrontHeight},
    {"beltHeight", &Desc::beltHeight},
    {"beltRise", &Desc::beltRise},
    {"deckHeight", &Desc::deckHeight},
    {"windshieldBase", &Desc::windshieldBase},
    {"windshieldTop", &Desc::windshieldTop},
    {"rearWindowTop", &Desc::rearWindowTop},
    {"rearWindowBase", &Desc::rearWindowBase},
    {"sideWindowRear", &Desc::sideWindowRear},
    {"roofWidth", &Desc::roofWidth},
    {"topRadius", &Desc::topRadius},
    {"noseRound", &Desc::noseRound},
    {"tailRound", &Desc::tailRound},
    {"noseDrop", &Desc::noseDrop},
    {"tailDrop", &Desc::tailDrop},
    {"frontLift", &Desc::frontLift},
    {"rearLift", &Desc::rearLift},
    {"archGap", &Desc::archGap},
    {"archFlareFront", &Desc::archFlareFront},
    {"archFlareRear", &Desc::archFlareRear},
    {"spoiler", &Desc::spoiler},
    {"headlights", &Desc::headlights},
    {"taillights", &Desc::taillights},
    {"exhausts", &Desc::exhausts},
    {"hoodScoop", &Desc::hoodScoop},
    {"sideSkirts", &Desc::sideSkirts},
    {"bPillar", &Desc::bPillar},
    {"roofRails", &Desc::roofRails},
    {"skidAudioPitch", &Desc::skidAudioPitch},
    {"updateEnginePitch", &Desc::updateEnginePitch},
    {"enginePitch", &Desc::enginePitch},
};

// Matches the exact name, capitals included, and returns a row of the static table, or null for an
// unknown name.
const Field* findField(std::string_view name) {
  for (const Field& f : kFields)
    if (name == f.name) return &f;
  return nullptr;
}

// Leaves the description unset and fills in the error alone, giving messages such as: coupe.json:
// not valid JSON.
CarModelLoadResult failure(std::string_view sourceName, const std::string& what) {
  CarModelLoadResult result;
  result.error = std::string(sourceName) + ": " + what;
  return result;
}

// Applied to the two lists in validate. The window positions are not in those lists but stay
// within the limit too, because their order and the length check tie them to a length of at most
// 10.
constexpr float kMaxModelMetres = 10.0f;
constexpr float kMaxSoundPitch = 4.0f;  // the highest pitch a sound source plays

bool oneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return value == a; });
}

/// Checks the shape the generator needs; returns the first offending field and why, with
/// `prefix` before the field name, or an empty string.
std::string validate(const Desc& d, const std::string& prefix) {
  // The prefix tells the reader where to look: width is reported as model.width for a car and as
  // plain width for a style file.
  const auto bad = [&](const char* field, const std::string& why) {
    return "field \"" + prefix + field + "\" " + why;
  };
  const std::pair<const char*, float> positive[] = {
      {"length", d.length},
      {"width", d.width},
      {"height", d.height},
      {"wheelbase", d.wheelbase},
      {"frontOverhang", d.frontOverhang},
      {"wheelRadius", d.wheelRadius},
      {"rideHeight", d.rideHeight},
      {"hoodFrontHeight", d.hoodFrontHeight},
      {"beltHeight", d.beltHeight},
      {"deckHeight", d.deckHeight},
      {"windshieldBase", d.windshieldBase},
      {"topRadius", d.topRadius},
      {"noseRound", d.noseRound},
      {"tailRound", d.tailRound},
      {"noseDrop", d.noseDrop},
      {"tailDrop", d.tailDrop},
      {"skidAudioPitch", d.skidAudioPitch},
  };
  // The negated comparison also turns away NaN, which a test for value <= 0 would let through.
  for (const auto& [name, value] : positive)
    if (!(value > 0)) return bad(name, "must be above 0");
  const std::pair<const char*, float> notNegative[] = {
      {"beltRise", d.beltRise},
      {"frontLift", d.frontLift},
      {"rearLift", d.rearLift},
      {"archGap", d.archGap},
      {"archFlareFront", d.archFlareFront},
      {"archFlareRear", d.archFlareRear},
  };
  // Zero is accepted here, meaning no lift, no flare or a level belt line.
  for (const auto& [name, value] : notNegative)
    if (value < 0) return bad(name, "must not be below 0");
  // No road car part is longer than this: a bigger number is a typing error, and one near the
  // float limit would turn the generated mesh into infinities.
  for (const auto& list : {std::span<const std::pair<const char*, float>>(positive),
                           std::span<const std::pair<const char*, float>>(notNegative)})
    for (const auto& [name, value] : list)
      if (std::string_view(name) != "skidAudioPitch" && value > kMaxModelMetres)
        return bad(name, "must lie in 0.." + std::to_string(int(kMaxModelMetres)) + " metres");
  // The lower end was settled by the positive list above, so just the upper limit is left; exactly
  // 4 passes.
  if (d.skidAudioPitch > kMaxSoundPitch) return bad("skidAudioPitch", "must lie in 0..4");
  // Pitches are checked even when updateEnginePitch is off. An empty list passes here, and its
  // length is dealt with at the end.
  for (const float pitch : d.enginePitch)
    if (!(pitch > 0 && pitch <= kMaxSoundPitch))
      return bad("enginePitch", "must hold pitches in 0..4");
  // With length 4.5 and front overhang 1.0, a wheelbase of 2.5 leaves 1.0 metre behind the rear
  // axle. A wheelbase of 3.5 adds up to exactly 4.5 and is refused.
  if (d.frontOverhang + d.wheelbase >= d.length)
    return bad("wheelbase", "leaves no rear overhang (front overhang + wheel base >= length)");
  // These checks form a chain along the car from the nose: windshieldBase < windshieldTop <
  // rearWindowTop < rearWindowBase <= length. Equal neighbours are refused, so no glass or roof
  // section has zero length.
  if (!(d.windshieldTop > d.windshieldBase))
    return bad("windshieldTop", "must lie behind windshieldBase");
  if (!(d.rearWindowTop > d.windshieldTop))
    return bad("rearWindowTop", "must lie behind windshieldTop");
  if (!(d.rearWindowBase > d.rearWindowTop))
    return bad("rearWindowBase", "must lie behind rearWindowTop");
  if (d.rearWindowBase > d.length) return bad("rearWindowBase", "must lie within the length");
  // The side window may end exactly at the rear window's base, but it must end behind the
  // windshield's base or it would have no length.
  if (d.sideWindowRear <= d.windshieldBase || d.sideWindowRear > d.rearWindowBase)
    return bad("sideWindowRear", "must lie between windshieldBase and rearWindowBase");
  if (!(d.beltHeight > d.rideHeight)) return bad("beltHeight", "must be above rideHeight");
  // The belt line climbs by beltRise, so its highest point counts, plus 0.1 metres for glass. A
  // belt at 0.9 with a rise of 0.05 needs a height above 1.05.
  if (!(d.height > d.beltHeight + d.beltRise + 0.1f))
    return bad("height", "must leave room for windows above the belt line");
  if (!(d.roofWidth > 0 && d.roofWidth <= 1)) return bad("roofWidth", "must lie in 0..1");
  // For a length of 4.5 the two together must stay below 2.25; reaching 2.25 exactly is refused.
  if (d.noseRound + d.tailRound >= d.length * 0.5f)
    return bad("noseRound", "and tailRound must together stay under half the length");
  if (!oneOf(d.spoiler, {"lip", "ducktail", "wing", "bigWing", "roof"}))
    return bad("spoiler", "must be \"lip\", \"ducktail\", \"wing\", \"bigWing\" or \"roof\"");
  if (!oneOf(d.headlights, {"wrap", "round", "slim"}))
    return bad("headlights", "must be \"wrap\", \"round\" or \"slim\"");
  if (!oneOf(d.taillights, {"wrap", "bar", "round"}))
    return bad("taillights", "must be \"wrap\", \"bar\" or \"round\"");
  if (d.exhausts != 1 && d.exhausts != 2 && d.exhausts != 4)
    return bad("exhausts", "must be 1, 2 or 4");
  // Levels start at 0, so the highest level 20 needs 21 entries. With the flag off, a list of
  // another length, even an empty one, is accepted.
  if (d.updateEnginePitch &&
      d.enginePitch.size() != static_cast<size_t>(CarModelDesc::kMaxEngineLevel + 1))
    return bad("enginePitch",
               "must list 21 pitches (engine levels 0 to 20) when updateEnginePitch is set");
  return {};
}

/// Reads the fields present in `object` into `desc`; with `complete`, every field must be there.
std::string readFields(const Json& object, Desc& desc, bool complete, const std::string& prefix) {
  // Stops at the first problem, at which point desc may already hold some of the new values. Both
  // callers drop it then, and a new caller must do the same.
  for (const auto& item : object.items()) {
    // Named apart rather than bound: clang 14 cannot capture a structured binding below.
    const std::string& key = item.key();
    const Json& value = item.value();
    // Not in the table because both callers handle it themselves: a style takes its name from the
    // caller, and a car's style is looked up before this runs. In a style file the key is
    // therefore ignored.
    if (key == "bodyStyle") continue;
    const Field* field = findField(key);
    // Unknown keys are errors, so a misspelt name such as wheelBase is reported instead of quietly
    // leaving the style's wheelbase in place.
    if (!field) return "field \"" + prefix + key + "\" is not a model field";
    // The lambda is instantiated once per member type in the variant, which picks the matching
    // read. Its result is empty on success and otherwise says what type was expected.
    const std::string expected = std::visit(
        [&](auto member) { return json_fields::read(value, desc.*member); }, field->member);
    if (!expected.empty()) return json_fields::mistyped(prefix + key, expected);
  }
  // A style has nothing to fall back on, so a gap is an error. A car skips this and keeps the
  // style's value for each field it leaves out.
  if (complete)
    for (const Field& f : kFields)
      if (!object.contains(f.name)) return json_fields::missing(prefix + f.name);
  return {};
}

}  // namespace

CarModelLoadResult BodyStyleLibrary::parseStyle(std::string_view jsonText, std::string_view name,
                                                std::string_view sourceName) {
  // The last argument switches exceptions off; malformed text comes back as a discarded value,
  // tested next.
  Json document = Json::parse(jsonText, nullptr, false);
  if (document.is_discarded()) return failure(sourceName, "not valid JSON");
  if (!document.is_object()) return failure(sourceName, "not a JSON object of model fields");
  Desc desc;
  desc.bodyStyle = std::string(name);
  if (std::string why = readFields(document, desc, true, ""); !why.empty())
    return failure(sourceName, why);
  if (std::string why = validate(desc, ""); !why.empty()) return failure(sourceName, why);
  CarModelLoadResult result;
  result.desc = std::move(desc);
  return result;
}

BodyStyleLibrary BodyStyleLibrary::load(const std::filesystem::path& folder) {
  BodyStyleLibrary library;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error code overloads keep a missing folder from throwing: the loop is skipped, the empty
  // list is logged and an empty library is returned. An error partway ends the listing, and the
  // files found so far are still read.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified, so sorting makes the load and its log messages come out in the
  // same order on each run.
  std::sort(files.begin(), files.end());
  if (files.empty()) Log::error(folder.string() + ": no body style files");
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file gets past this point and is then
    // reported as invalid JSON.
    if (!in) {
      Log::error(file.string() + ": cannot read the body style file");
      continue;
    }
    // The file name without its extension becomes the style's name: coupe.json is what a car
    // refers to as coupe.
    CarModelLoadResult style = parseStyle(text.str(), file.stem().string(), file.string());
    if (style)
      library.add(std::move(*style.desc));
    else
      Log::error(style.error);
  }
  return library;
}

// The pointer leads into the library, so it must not outlive it. Null means there is no such
// style.
const CarModelDesc* BodyStyleLibrary::find(std::string_view name) const {
  const auto it = m_styles.find(name);
  return it == m_styles.end() ? nullptr : &it->second;
}

std::vector<std::string> BodyStyleLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, style] : m_styles) out.push_back(name);
  return out;
}

CarModelLoadResult parseCarModelDesc(const Json& model, const BodyStyleLibrary& styles,
                                     std::string_view sourceName) {
  if (!model.is_object()) return failure(sourceName, "field \"model\" must be an object");
  const auto styleField = model.find("bodyStyle");
  if (styleField == model.end())
    return failure(sourceName, json_fields::missing("model.bodyStyle"));
  std::string styleName;
  if (std::string expected = json_fields::read(*styleField, styleName); !expected.empty())
    return failure(sourceName, json_fields::mistyped("model.bodyStyle", expected));
  const CarModelDesc* style = styles.find(styleName);
  if (!style)
    return failure(sourceName,
                   "field \"model.bodyStyle\" names no body style (\"" + styleName + "\")");
  // Works on a copy, so one car's changes do not reach the library or other cars of that style.
  // The copy also brings along the style's name in bodyStyle.
  Desc desc = *style;
  if (std::string why = readFields(model, desc, false, "model."); !why.empty())
    return failure(sourceName, why);
  // Checks the merged result, since a change can clash with a value the car did not set. If the
  // style has overhang 1.0 and wheelbase 2.5, a car changing just its length to 3.5 is refused,
  // and the message names model.wheelbase.
  if (std::string why = validate(desc, "model."); !why.empty()) return failure(sourceName, why);
  CarModelLoadResult result;
  result.desc = std::move(desc);
  return result;
}

}  // namespace cs
