/*
 * Ties resource paths to the functions that synthesise the clips. The table is built and sorted
 * once, on the first call of `catalogue`, and later calls return the same vector. `registerAll`
 * walks it and gives `Resources` one maker per path, so registering itself passes on functions and
 * not samples.
 */
#include <algorithm>

#include "platform/audio/synth_clips.h"
#include "platform/core/resources.h"

namespace cs {

const std::vector<SynthClips::Entry>& SynthClips::catalogue() {
  // The paths the game's scenes load by name; "Audios/CrashHuman/" is loaded as a folder.
  static const std::vector<Entry> kEntries = [] {
    // The unary plus turns a captureless lambda into the plain function pointer that `Entry::make`
    // holds. The variant sounds need such a wrapper because a default argument is not part of a
    // function's type.
    std::vector<Entry> entries = {
        {"Audios/CashChime", false, &SynthClips::cashChime},
        {"Audios/CrashHuman/0", false, +[] { return SynthClips::crashVoice(0); }},
        {"Audios/CrashHuman/1", false, +[] { return SynthClips::crashVoice(1); }},
        {"Audios/CrashHuman/2", false, +[] { return SynthClips::crashVoice(2); }},
        {"Audios/CrashImpact", false, &SynthClips::crashImpact},
        {"Audios/EngineLoop", true, &SynthClips::engineLoop},
        {"Audios/GeneralClick", false, &SynthClips::uiClick},
        {"Audios/Go", false, &SynthClips::countdownGoBeep},
        {"Audios/GravityDown", false, &SynthClips::gravityDown},
        {"Audios/GravityHum", true, &SynthClips::gravityHum},
        {"Audios/GravityLoopUp", false, &SynthClips::gravityUp},
        {"Audios/NitroHiss", true, &SynthClips::nitroHiss},
        {"Audios/OffroadGravel", true, &SynthClips::offroadGravel},
        {"Audios/One", false, &SynthClips::countdownBeep},
        {"Audios/SpeedCaptured", false, &SynthClips::speedCaptured},
        {"Audios/Three", false, &SynthClips::countdownBeep},
        {"Audios/TurboBlowOff/0", false, +[] { return SynthClips::turboBlowOff(0); }},
        {"Audios/TurboBlowOff/1", false, +[] { return SynthClips::turboBlowOff(1); }},
        {"Audios/TurboBlowOff/2", false, +[] { return SynthClips::turboBlowOff(2); }},
        {"Audios/TurboSpool", true, &SynthClips::turboSpool},
        {"Audios/Two", false, &SynthClips::countdownBeep},
        {"Audios/TyreSkid", true, &SynthClips::tyreSkid},
        {"Audios/Whoosh", false, &SynthClips::whoosh},
    };
    // Sorting here keeps the promised path order wherever a new row is put in the list above.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.path < b.path; });
    return entries;
  }();
  return kEntries;
}

void SynthClips::registerAll(Resources& resources) {
  for (const Entry& entry : catalogue()) {
    // Copied so that the lambda holds the function pointer itself and no reference to the loop's
    // `entry`.
    auto make = entry.make;
    // Resources hand out `AudioClip`; clips are never changed after synthesis, so dropping the
    // const here loses nothing.
    resources.provide<AudioClip>(entry.path,
                                 [make] { return std::const_pointer_cast<AudioClip>(make()); });
  }
}

}  // namespace cs
