/*
 * Turns a parsed JSON document into a SoundRecipe, forgiving mistakes field by field. Recipe walks
 * the document from the top: tempo comes first because tracks and echo need the length of a beat,
 * then plain voices and the notes of tracks all end up in one list of voices. The small readers at
 * the bottom share one convention: the output argument already holds the default, and a missing or
 * unusable value leaves it alone. Only a document that is not an object yields nothing; other
 * problems are logged under the sound's name and reading goes on.
 */
#include "engine/audio/sound_recipe_reader.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "engine/audio/note_pitch.h"
#include "engine/log.h"

namespace engine::audio {

namespace {

using nlohmann::json;

// Entries must stand in the order of the enum, because Named uses the enum value as an index into
// the table when it logs the fallback. The same holds for kFilters.
constexpr std::array<std::pair<std::string_view, Waveform>, 5> kWaveforms{{{"sine", Waveform::Sine},
                                                                           {"square", Waveform::Square},
                                                                           {"triangle", Waveform::Triangle},
                                                                           {"saw", Waveform::Saw},
                                                                           {"noise", Waveform::Noise}}};
constexpr std::array<std::pair<std::string_view, FilterType>, 4> kFilters{{{"none", FilterType::None},
                                                                           {"lowpass", FilterType::LowPass},
                                                                           {"highpass", FilterType::HighPass},
                                                                           {"bandpass", FilterType::BandPass}}};

// Beats a minute below which a beat lasts longer than a float can count seconds in.
constexpr float kSlowestTempo = 1;

// Reads one document, logging each problem with the sound's name and where it sits.
class Reader {
 public:
  explicit Reader(std::string_view name) : name_(name) {}

  // Voices with a wrong shape are skipped one at a time, so a recipe may come back with fewer
  // voices than it lists, or with none.
  std::optional<SoundRecipe> Recipe(const json& document) {
    if (!document.is_object()) {
      Log::Error("Sound recipe '{0}' is not a JSON object; the sound stays silent.", name_);
      return std::nullopt;
    }
    CheckKeys(document, "the recipe", {"volume", "loop", "length", "tempo", "beats", "echo", "voices", "tracks"});
    SoundRecipe recipe;
    Number(document, "volume", recipe.volume, "the recipe");
    Flag(document, "loop", recipe.loop, "the recipe");
    float tempo = 120, beats = 0;
    Number(document, "tempo", tempo, "the recipe");
    // Number lets 0 through, and dividing by it below would make a beat infinitely long.
    if (tempo < kSlowestTempo) {
      Log::Warning("Sound recipe '{0}': tempo must be above 0 (at least {1} beat a minute); 120 is used.", name_,
                   kSlowestTempo);
      tempo = 120;
    }
    float beatSeconds = 60.0f / tempo;
    Number(document, "beats", beats, "the recipe");
    // At tempo 80 a beat lasts 0.75 s, so 32 beats make a loop of 24 s.
    recipe.loopLength = beats * beatSeconds;
    // Read after the beats so that an explicit length in seconds wins; without one, the length
    // from the beats stays.
    Number(document, "length", recipe.loopLength, "the recipe");
    if (document.contains("echo")) Echo(document["echo"], beatSeconds, recipe.echo);
    if (const json* voices = List(document, "voices")) {
      for (const json& v : *voices) {
        SynthVoice voice;
        if (Voice(v, voice, "a voice", true)) recipe.voices.push_back(voice);
      }
    }
    if (const json* tracks = List(document, "tracks")) {
      for (const json& track : *tracks) Track(track, beatSeconds, recipe.voices);
    }
    if (recipe.loop && recipe.loopLength <= 0) {
      Log::Error("Sound recipe '{0}' loops but has no length (\"length\" or \"beats\"); it plays once.", name_);
      recipe.loop = false;
    }
    if (recipe.voices.empty()) Log::Warning("Sound recipe '{0}' has no voices; the sound is silent.", name_);
    return recipe;
  }

 private:
  // Expands a track into plain voices, one for each pitch of each note, appended to those already
  // in the list. The instrument serves as a template that is copied for every pitch.
  void Track(const json& track, float beatSeconds, std::vector<SynthVoice>& out) {
    if (!track.is_object()) {
      Log::Warning("Sound recipe '{0}': a track is not an object; it is left out.", name_);
      return;
    }
    CheckKeys(track, "a track", {"name", "instrument", "notes"});
    SynthVoice instrument;
    // The instrument is read untimed, since each note sets its own start and duration. If it is
    // missing or not an object, the notes are still played, with the defaults of SynthVoice.
    if (track.contains("instrument")) Voice(track["instrument"], instrument, "an instrument", false);
    const json* notes = List(track, "notes");
    if (!notes) return;
    for (const json& note : *notes) {
      if (!note.is_object()) {
        Log::Warning("Sound recipe '{0}': a note is not an object; it is left out.", name_);
        continue;
      }
      CheckKeys(note, "a note", {"beat", "beats", "pitch", "velocity"});
      float beat = 0, length = 1, velocity = 1;
      Number(note, "beat", beat, "a note");
      Number(note, "beats", length, "a note");
      Number(note, "velocity", velocity, "a note");
      // A note without a pitch gives an empty text, so the loop below adds no voice for it.
      std::string pitches = Text(note, "pitch", "a note");
      // Splitting at white space makes chords: "C3 E3 G3" becomes three voices with the same
      // start, duration and gain. A word that is not a note drops out alone and the rest of the
      // chord stays.
      std::istringstream words(pitches);
      for (std::string word; words >> word;) {
        std::optional<float> frequency = NotePitch(word);
        if (!frequency) {
          Log::Warning("Sound recipe '{0}': '{1}' is not a note (like \"C4\" or \"F#3\"); it is left out.", name_,
                       word);
          continue;
        }
        SynthVoice voice = instrument;
        // At tempo 80, a note at beat 4 lasting 2 beats starts at 3 s and is held for 1.5 s.
        voice.start = beat * beatSeconds;
        voice.duration = length * beatSeconds;
        voice.frequency = *frequency;
        // Velocity scales the instrument's gain instead of replacing it: 0.3 at velocity 0.8 gives
        // 0.24.
        voice.gain *= velocity;
        out.push_back(voice);
      }
    }
  }

  // Fills in the fields shared by listed voices and track instruments. It returns false only when
  // the value is not an object; a bad field is logged and the voice still counts.
  bool Voice(const json& v, SynthVoice& voice, std::string_view where, bool timed) {
    if (!v.is_object()) {
      Log::Warning("Sound recipe '{0}': {1} is not an object; it is left out.", name_, where);
      return false;
    }
    CheckKeys(v, where,
              {"wave", "start", "duration", "frequency", "frequencyEnd", "sweepTime", "detune", "gain", "attack",
               "decay", "sustain", "release", "filter"});
    if (v.contains("wave")) voice.waveform = Named(v["wave"], kWaveforms, Waveform::Sine, "wave");
    if (timed) {
      Number(v, "start", voice.start, where);
      Number(v, "duration", voice.duration, where);
    }
    Frequency(v, "frequency", voice.frequency, where);
    Frequency(v, "frequencyEnd", voice.frequencyEnd, where);
    Number(v, "sweepTime", voice.sweepTime, where);
    Number(v, "detune", voice.detuneCents, where);
    Number(v, "gain", voice.gain, where);
    Number(v, "attack", voice.envelope.attack, where);
    Number(v, "decay", voice.envelope.decay, where);
    Number(v, "sustain", voice.envelope.sustain, where);
    Number(v, "release", voice.envelope.release, where);
    if (v.contains("filter")) Filter(v["filter"], voice.filter);
    return true;
  }

  // Inside this class the method's name hides the struct Echo, hence the qualified audio::Echo in
  // the parameter.
  void Echo(const json& e, float beatSeconds, audio::Echo& echo) {
    if (!e.is_object()) {
      Log::Warning("Sound recipe '{0}': the echo is not an object; there is none.", name_);
      return;
    }
    CheckKeys(e, "the echo", {"delay", "beats", "feedback", "mix"});
    float beats = 0;
    Number(e, "beats", beats, "the echo");
    // The delay in beats goes in first and "delay" in seconds overrides it: 0.75 beats at tempo 80
    // is 0.5625 s. With neither given the delay is 0, which means no echo.
    echo.delay = beats * beatSeconds;
    Number(e, "delay", echo.delay, "the echo");
    Number(e, "feedback", echo.feedback, "the echo");
    Number(e, "mix", echo.mix, "the echo");
    if (echo.feedback > 0.9f) {
      Log::Warning("Sound recipe '{0}': an echo feedback of {1} would ring for ever; 0.9 is used.", name_,
                   echo.feedback);
      echo.feedback = 0.9f;
    }
  }

  void Filter(const json& f, FilterSettings& filter) {
    if (!f.is_object()) {
      Log::Warning("Sound recipe '{0}': a filter is not an object; the voice is unfiltered.", name_);
      return;
    }
    CheckKeys(f, "a filter", {"type", "cutoff", "cutoffEnd", "resonance"});
    // A missing type and an unknown one differ: the first gives a low-pass, the second is logged
    // and leaves the voice unfiltered.
    filter.type =
        f.contains("type") ? Named(f["type"], kFilters, FilterType::None, "filter type") : FilterType::LowPass;
    Frequency(f, "cutoff", filter.cutoff, "a filter");
    Frequency(f, "cutoffEnd", filter.cutoffEnd, "a filter");
    Number(f, "resonance", filter.resonance, "a filter");
  }

  // Looks a text up in a name table. The match is exact, so "Sine" does not find "sine"; anything
  // unmatched, including a value that is not a text, gives the fallback and a warning that lists
  // the known names.
  template <class E, std::size_t N>
  E Named(const json& value, const std::array<std::pair<std::string_view, E>, N>& names, E fallback,
          std::string_view what) {
    if (value.is_string()) {
      for (const auto& [text, e] : names) {
        if (value.get_ref<const std::string&>() == text) return e;
      }
    }
    std::string known;
    for (const auto& [text, e] : names) known += (known.empty() ? "" : ", ") + std::string(text);
    Log::Warning("Sound recipe '{0}': {1} {2} is unknown (known: {3}); '{4}' is used.", name_, what, value.dump(),
                 known, names[static_cast<std::size_t>(fallback)].first);
    return fallback;
  }

  // Null covers both a missing key, which is fine and stays quiet, and a value that is not a list,
  // which is logged. The pointer leads into the document and is valid only as long as that is.
  const json* List(const json& object, const char* key) {
    if (!object.contains(key)) return nullptr;
    const json& list = object[key];
    if (list.is_array()) return &list;
    Log::Warning("Sound recipe '{0}': \"{1}\" must be a list; it is left out.", name_, key);
    return nullptr;
  }

  // Whatever `out` holds on entry is the default. A missing key keeps it quietly; a negative,
  // oversized or non-numeric value keeps it with a warning. Zero is accepted, so callers that
  // cannot use it must check for themselves.
  void Number(const json& object, const char* key, float& out, std::string_view where) {
    // The check has to come first: indexing a const json object with a key it lacks is undefined.
    if (!object.contains(key)) return;
    const json& value = object[key];
    // A number beyond the float's range has no float: converting it would be undefined.
    if (value.is_number() && value.get<double>() >= 0 && value.get<double>() <= std::numeric_limits<float>::max()) {
      out = static_cast<float>(value.get<double>());
      return;
    }
    Log::Warning(
        "Sound recipe '{0}': \"{1}\" of {2} must be a number not below 0 (nor above {3}), not {4}; {5} is kept.", name_,
        key, where, std::numeric_limits<float>::max(), value.dump(), out);
  }

  // A text is tried as a note name and never falls through to Number; anything else is handled
  // there, with its range check and warning.
  void Frequency(const json& object, const char* key, float& out, std::string_view where) {
    if (!object.contains(key)) return;
    const json& value = object[key];
    if (value.is_string()) {
      if (std::optional<float> pitch = NotePitch(value.get_ref<const std::string&>())) {
        out = *pitch;
        return;
      }
      Log::Warning("Sound recipe '{0}': \"{1}\" of {2} is not a note like \"C4\", but {3}; {4} Hz is kept.", name_, key,
                   where, value.dump(), out);
      return;
    }
    Number(object, key, out, where);
  }

  std::string Text(const json& object, const char* key, std::string_view where) {
    if (!object.contains(key)) return {};
    const json& value = object[key];
    if (value.is_string()) return value.get<std::string>();
    Log::Warning("Sound recipe '{0}': \"{1}\" of {2} must be a text, not {3}; it is left out.", name_, key, where,
                 value.dump());
    return {};
  }

  // Only a JSON true or false counts; 1 or "true" is logged and the old value stays.
  void Flag(const json& object, const char* key, bool& out, std::string_view where) {
    if (!object.contains(key)) return;
    if (object[key].is_boolean()) {
      out = object[key].get<bool>();
      return;
    }
    Log::Warning("Sound recipe '{0}': \"{1}\" of {2} must be true or false, not {3}.", name_, key, where,
                 object[key].dump());
  }

  // The readers pass over missing keys quietly, so a misspelt field would go unnoticed without
  // this check. A new field must also be added to the list its caller passes, or it is reported as
  // ignored although it is read.
  void CheckKeys(const json& object, std::string_view where, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
      bool found = false;
      for (std::string_view k : known) found = found || k == key;
      if (!found)
        Log::Warning("Sound recipe '{0}': {1} has an unknown field \"{2}\"; it is ignored.", name_, where, key);
    }
  }

  // A view, not a copy: the caller's name must outlive the Reader.
  std::string_view name_;
};

}  // namespace

// The Reader lives for this one call, so the borrowed name stays valid and nothing carries over
// between recipes.
std::optional<SoundRecipe> SoundRecipeReader::Read(const json& document, std::string_view name) {
  return Reader(name).Recipe(document);
}

}  // namespace engine::audio
