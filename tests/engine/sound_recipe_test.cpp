/*
 * Follows a sound from its JSON recipe to mixed samples. The reader turns JSON into voices, the
 * library finds the recipe that belongs to a sound's address, renders it to a clip and keeps it,
 * and the mixer sums the clips being played. Mistakes show up only as log lines and default
 * values, so a capture object gathers the log for the tests to search. Reader tests use inline
 * text, library tests write files into a test folder, and the last group loads the real recipes
 * and holds them to limits of length and loudness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "asset_test_folder.h"
#include "engine/asset_registry.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/note_pitch.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/sound_recipe_reader.h"

using namespace engine::audio;
using engine::LogLevel;

namespace {

// Every warning and error logged while it lives, kept off the terminal.
class ProblemCapture {
 public:
  // The listener still receives messages at print level None, which silences only the terminal. It
  // holds this object's address until the destructor removes it.
  ProblemCapture() {
    engine::Log::SetPrintLevel(LogLevel::None);
    handle_ = engine::Log::AddListener([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) lines.emplace_back(text);
    });
  }
  // The listener goes first, as a later message would otherwise be written into a dead object. The
  // print level becomes Debug whatever it was before, so captures are kept in separate scopes and
  // not nested.
  ~ProblemCapture() {
    engine::Log::RemoveListener(handle_);
    engine::Log::SetPrintLevel(LogLevel::Debug);
  }
  // A copy would share the handle and remove the listener a second time, while new lines reached
  // only the first object.
  ProblemCapture(const ProblemCapture&) = delete;
  ProblemCapture& operator=(const ProblemCapture&) = delete;

  // Looks for a piece of a line, so a test names only the telling part of a message.
  bool Has(std::string_view piece) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(piece) != l.npos; });
  }
  std::string All() const {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  }
  std::vector<std::string> lines;

 private:
  int handle_;
};

// Malformed text makes parse throw. A refused recipe fails the test but still yields a default
// one, so the caller can go on without touching an empty optional.
SoundRecipe Read(const char* text) {
  std::optional<SoundRecipe> recipe = SoundRecipeReader::Read(nlohmann::json::parse(text), "test");
  EXPECT_TRUE(recipe);
  return recipe.value_or(SoundRecipe{});
}

TEST(SoundRecipeReader, ReadsAnEffectsVoicesWithNotesOrHertz) {
  ProblemCapture problems;
  SoundRecipe recipe = Read(R"({ "volume": 0.5, "voices": [
      { "wave": "square", "start": 0.1, "duration": 0.2, "frequency": "A4", "frequencyEnd": 220, "sweepTime": 0.05,
        "detune": 7, "gain": 0.25, "attack": 0.01, "decay": 0.02, "sustain": 0.3, "release": 0.4,
        "filter": { "type": "bandpass", "cutoff": "A5", "cutoffEnd": 300, "resonance": 2 } } ] })");
  // An ASSERT, since the next line would read past the end of an empty list.
  ASSERT_EQ(recipe.voices.size(), 1u);
  const SynthVoice& v = recipe.voices[0];
  EXPECT_EQ(recipe.volume, 0.5f);
  EXPECT_EQ(v.waveform, Waveform::Square);
  EXPECT_EQ(v.start, 0.1f);
  EXPECT_EQ(v.duration, 0.2f);
  // Pitches worked out from a note name are compared with a float tolerance, while plain numbers
  // must come through exactly. A5 is an octave above A4, so 440 doubles to 880.
  EXPECT_FLOAT_EQ(v.frequency, 440);
  EXPECT_EQ(v.frequencyEnd, 220);
  EXPECT_EQ(v.sweepTime, 0.05f);
  EXPECT_EQ(v.detuneCents, 7);
  EXPECT_EQ(v.gain, 0.25f);
  EXPECT_EQ(v.envelope.sustain, 0.3f);
  EXPECT_EQ(v.envelope.release, 0.4f);
  EXPECT_EQ(v.filter.type, FilterType::BandPass);
  EXPECT_FLOAT_EQ(v.filter.cutoff, 880);
  EXPECT_EQ(v.filter.cutoffEnd, 300);
  EXPECT_FALSE(recipe.loop);
  EXPECT_TRUE(problems.lines.empty()) << problems.All();
}

TEST(SoundRecipeReader, TracksOfNotesBecomeOneVoicePerNoteInBeatTime) {
  ProblemCapture problems;
  SoundRecipe recipe = Read(R"({ "loop": true, "tempo": 120, "beats": 8, "echo": { "beats": 0.75, "feedback": 0.4 },
    "tracks": [
      { "name": "pad", "instrument": { "wave": "triangle", "gain": 0.2, "release": 0.3 },
        "notes": [ { "beat": 2, "beats": 1, "pitch": "C4 E4 G4", "velocity": 0.5 }, { "beat": 4, "pitch": "A3" } ] } ] })");
  EXPECT_TRUE(recipe.loop);
  // At tempo 120 a beat lasts 0.5 s, so 8 beats make 4 s and the echo's 0.75 beats make 0.375 s.
  EXPECT_FLOAT_EQ(recipe.loopLength, 4.0f);
  EXPECT_FLOAT_EQ(recipe.echo.delay, 0.375f);
  EXPECT_FLOAT_EQ(recipe.echo.feedback, 0.4f);
  // The recipe gives no mix, so the echo keeps its default.
  EXPECT_FLOAT_EQ(recipe.echo.mix, Echo{}.mix);
  // The chord "C4 E4 G4" gives three voices in the order written and the single A3 a fourth.
  ASSERT_EQ(recipe.voices.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(recipe.voices[i].waveform, Waveform::Triangle);
    // Beat 2 is 1 s in and one beat lasts 0.5 s. The instrument's gain of 0.2 times the velocity
    // 0.5 gives 0.1.
    EXPECT_FLOAT_EQ(recipe.voices[i].start, 1.0f);
    EXPECT_FLOAT_EQ(recipe.voices[i].duration, 0.5f);
    EXPECT_FLOAT_EQ(recipe.voices[i].gain, 0.1f);
    EXPECT_EQ(recipe.voices[i].envelope.release, 0.3f);
  }
  EXPECT_FLOAT_EQ(recipe.voices[1].frequency, *NotePitch("E4"));
  EXPECT_FLOAT_EQ(recipe.voices[3].start, 2.0f);
  EXPECT_FLOAT_EQ(recipe.voices[3].duration, 0.5f) << "a note lasts one beat unless it says";
  EXPECT_TRUE(problems.lines.empty()) << problems.All();
}

TEST(SoundRecipeReader, MistakesAreNamedAndKeepTheDefault) {
  // One faulty recipe, a piece of the message it must log and the number of voices that survive.
  // The frequency is that of the first voice: the default 440, except where a good note stands
  // beside the bad one and C4 still sounds.
  struct Case {
    const char* text;
    const char* logged;
    int voices;
    float frequency = 440;
  };
  const Case cases[] = {
      {R"({ "voices": [ { "wave": "sawtooth" } ] })", "wave \"sawtooth\" is unknown", 1},
      {R"({ "voices": [ { "gain": "loud" } ] })", "\"gain\" of a voice must be a number", 1},
      {R"({ "voices": [ { "decay": -1 } ] })", "\"decay\" of a voice must be a number not below 0", 1},
      {R"({ "voices": [ { "frequency": "Z9" } ] })", "not a note like \"C4\"", 1},
      {R"({ "voices": [ { "gian": 0.2 } ] })", "unknown field \"gian\"", 1},
      {R"({ "voices": [ { "filter": { "type": "notch" } } ] })", "filter type \"notch\" is unknown", 1},
      {R"({ "voices": [ 3 ] })", "a voice is not an object", 0},
      {R"({ "voices": {} })", "\"voices\" must be a list", 0},
      {R"({ "loop": true, "voices": [ {} ] })", "loops but has no length", 1},
      {R"({ "tracks": [ { "notes": [ { "pitch": "C4 X4" } ] } ] })", "'X4' is not a note", 1, 261.626f},
      {R"({ "tempo": 0, "beats": 4, "loop": true, "voices": [ {} ] })", "tempo must be above 0", 1},
      {R"({ "echo": { "delay": 0.2, "feedback": 1.5 }, "voices": [ {} ] })", "would ring for ever", 1},
  };
  const SynthVoice defaults;
  for (const Case& c : cases) {
    ProblemCapture problems;
    SoundRecipe recipe = Read(c.text);
    EXPECT_TRUE(problems.Has(c.logged)) << c.text << "\n" << problems.All();
    // The name handed to the reader must appear in the message, so that a mistake can be traced to
    // its sound.
    EXPECT_TRUE(problems.Has("'test'")) << "the sound is named: " << problems.All();
    // Stops here on a wrong count, because the checks below index the first voice. Cases that
    // expect no voice end after this.
    ASSERT_EQ(static_cast<int>(recipe.voices.size()), c.voices) << c.text;
    if (c.voices == 0) continue;
    EXPECT_EQ(recipe.voices[0].waveform, defaults.waveform) << c.text;
    EXPECT_EQ(recipe.voices[0].gain, defaults.gain) << c.text;
    EXPECT_EQ(recipe.voices[0].envelope.decay, defaults.envelope.decay) << c.text;
    EXPECT_EQ(recipe.voices[0].filter.type, defaults.filter.type) << c.text;
    EXPECT_NEAR(recipe.voices[0].frequency, c.frequency, 0.01f) << c.text;
  }
}

// An array at the top gives no recipe at all, unlike the mistakes above, which cost only a field,
// a note or a voice.
TEST(SoundRecipeReader, ADocumentThatIsNoRecipeIsRefused) {
  ProblemCapture problems;
  EXPECT_FALSE(SoundRecipeReader::Read(nlohmann::json::array(), "test"));
  EXPECT_TRUE(problems.Has("is not a JSON object"));
}

TEST(SoundLibrary, ASoundsRecipeSitsUnderTheSameNameInTheRecipeFolder) {
  struct Case {
    const char* sound;
    const char* recipe;
  };
  // Subfolders are kept and the extension becomes .json. The dot in "v1.2" belongs to a folder and
  // must not be cut as an extension. The bare folder and an address outside it have no recipe,
  // which is an empty address.
  for (const Case& c : {Case{"Assets/MainGame/Audio/ui_click.wav", "Assets/MainGame/Sound/ui_click.json"},
                        Case{"Assets/MainGame/Audio/UI/tap.ogg", "Assets/MainGame/Sound/UI/tap.json"},
                        Case{"Assets/MainGame/Audio/v1.2/beep", "Assets/MainGame/Sound/v1.2/beep.json"},
                        Case{"Assets/MainGame/Audio/", ""}, Case{"Assets/MainGame/Texture/a.png", ""}}) {
    EXPECT_EQ(SoundLibrary::RecipeAddress(c.sound), c.recipe) << c.sound;
  }
}

// The order of the members matters: the library is built from the registry, so the registry must
// be declared first and is destroyed after it. The root stands for "Assets/MainGame", so a file
// written to "Sound/beep.json" serves the sound "Assets/MainGame/Audio/beep.wav".
class SoundLibraryTest : public ::testing::Test {
 protected:
  SoundLibraryTest() { assets.SetRoot(folder.root()); }
  arena_test::AssetTestFolder folder;
  engine::AssetRegistry assets;
  SoundLibrary library{assets};
};

TEST_F(SoundLibraryTest, RendersARecipeOnceAndKeepsTheClip) {
  folder.Write("Sound/beep.json", R"({ "voices": [ { "frequency": 880, "duration": 0.1 } ] })");
  const AudioClip* clip = library.Load("Assets/MainGame/Audio/beep.wav");
  ASSERT_NE(clip, nullptr);
  // The clip runs 0.05 s longer than the voice's duration of 0.1 s.
  EXPECT_NEAR(clip->seconds(), 0.15f, 1e-3f);
  // With the recipe deleted, the second Load can only answer from memory, and it must be the same
  // clip.
  std::filesystem::remove(folder.root() / "Sound/beep.json");
  EXPECT_EQ(library.Load("Assets/MainGame/Audio/beep.wav"), clip);
}

TEST_F(SoundLibraryTest, LoadAllRendersEveryRecipeBelowTheFolderBeforeItsFirstPlay) {
  {
    // The braces end this capture before the rest of the test, so printing is back on for the part
    // that should go well.
    ProblemCapture problems;
    EXPECT_EQ(library.LoadAll(), 0);
    EXPECT_TRUE(problems.Has("folder 'Assets/MainGame/Sound/' is missing")) << problems.All();
  }
  folder.Write("Sound/UI/tap.json", R"({ "voices": [ { "duration": 0.05 } ] })");
  folder.Write("Sound/README.md", "not a recipe");
  // Two files lie below the folder but only the .json one counts, found in a subfolder.
  EXPECT_EQ(library.LoadAll(), 1);
  // Removes the recipes so that the clip below must come from LoadAll and not from a late render.
  std::filesystem::remove_all(folder.root() / "Sound");
  const AudioClip* tap = library.Load("Assets/MainGame/Audio/UI/tap.wav");
  ASSERT_NE(tap, nullptr) << "rendered before the file went";
  EXPECT_FALSE(tap->samples.empty());
}

TEST_F(SoundLibraryTest, AnUnknownOrBrokenSoundIsOneProblemAndSilence) {
  // The text breaks off inside the list, so it is not valid JSON.
  folder.Write("Sound/broken.json", "{ \"voices\": [ ");
  struct Case {
    const char* sound;
    const char* logged;
  };
  for (const Case& c : {Case{"Assets/MainGame/Audio/missing.wav", "has no recipe 'Assets/MainGame/Sound/missing.json'"},
                        Case{"Assets/MainGame/Audio/broken.wav", "broken.json"},
                        Case{"Assets/MainGame/Music/theme.ogg", "is not in the sound folder"},
                        Case{"Assets/MainGame/Audio/../../../etc/passwd", "has no recipe"}}) {
    ProblemCapture problems;
    EXPECT_EQ(library.Load(c.sound), nullptr) << c.sound;
    // Asks again on purpose: both calls return null but only the first may log, so a sound played
    // over and over does not flood the log.
    EXPECT_EQ(library.Load(c.sound), nullptr) << c.sound;
    EXPECT_EQ(problems.lines.size(), 1u) << c.sound << "\n" << problems.All();
    EXPECT_TRUE(problems.Has(c.logged)) << problems.All();
  }
}

// The sounds the game plays, as the game names them.
const char* const kGameSounds[] = {"ui_click.wav",     "Collect_Gem_2.wav", "add_money.wav",
                                   "etfx_shoot_1.wav", "Collect.mp3",       "Consume.mp3"};
// Kept out of the list above because it loops and has limits of its own.
constexpr const char* kMusic = "music_calm.wav";

// The shipped recipes, rendered once for all the cases below.
class ShippedSoundsTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The root is set before the library loads anything. The capture lives only inside this
  // function, so its text is copied to a string that the tests can read later.
  static void SetUpTestSuite() {
    const char* source = std::getenv("ARENA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    assets_ = new engine::AssetRegistry;
    assets_->SetRoot(std::string(source) + "/assets/MainGame");
    library_ = new SoundLibrary(*assets_);
    ProblemCapture problems;
    count_ = library_->LoadAll();
    problems_ = new std::string(problems.All());
  }
  static void TearDownTestSuite() {
    // The library goes before the registry it was built from.
    delete library_;
    delete assets_;
    delete problems_;
  }
  // Adds the sound folder to the bare name, so the lookup runs through the same address mapping as
  // any other sound.
  static const AudioClip* Clip(const char* name) {
    return library_->Load(std::string(SoundLibrary::kSoundFolder) + name);
  }
  static int Peak(const AudioClip& clip) {
    int peak = 0;
    // Widened to int because the lowest 16-bit sample, -32768, has no positive counterpart in 16
    // bits.
    for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  }

  static inline engine::AssetRegistry* assets_ = nullptr;
  static inline SoundLibrary* library_ = nullptr;
  static inline std::string* problems_ = nullptr;
  static inline int count_ = 0;
};

TEST_F(ShippedSoundsTest, EveryRecipeRendersWithoutAComplaint) {
  // Six effects and the music make seven. A recipe added to the folder without being listed here
  // fails this check, as does a listed one that is gone.
  EXPECT_EQ(count_, static_cast<int>(std::size(kGameSounds)) + 1);
  EXPECT_EQ(*problems_, "");
}

TEST_P(ShippedSoundsTest, IsAShortQuietEffectThatStartsAndEndsInSilence) {
  const AudioClip* clip = Clip(GetParam());
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->loops);
  EXPECT_GE(clip->seconds(), 0.02f);
  EXPECT_LE(clip->seconds(), 1.0f);
  // The peak must lie between 1638 and 16383, a twentieth and a half of full scale.
  EXPECT_GT(Peak(*clip), 32767 / 20) << "loud enough to hear";
  EXPECT_LT(Peak(*clip), 32767 / 2) << "quiet enough to repeat";
  // A clip that begins or ends far from zero jumps to or from silence, which is heard as a click.
  // 300 is under one percent of full scale.
  EXPECT_LE(std::abs(clip->samples.front()), 300);
  EXPECT_LE(std::abs(clip->samples.back()), 300);
}

TEST_P(ShippedSoundsTest, TenASecondNeverReachFullScale) {
  const AudioClip* clip = Clip(GetParam());
  ASSERT_NE(clip, nullptr);
  AudioMixer mixer;
  // Each round starts one more copy under its own id and mixes a tenth of the sample rate, so
  // copies of a longer clip overlap. Their sum must stay below 29490, which leaves room before
  // 16-bit samples clip.
  std::vector<std::int16_t> tenth(AudioClip::kSampleRate / 10);
  int peak = 0;
  for (int i = 0; i < 20; ++i) {
    mixer.Play({.id = i + 1, .clip = clip, .group = "Sound"});
    mixer.Mix(tenth);
    for (std::int16_t s : tenth) peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  EXPECT_LT(peak, 32767 * 9 / 10);
}

// Test names may hold only letters, digits and underscores, so "ui_click.wav" becomes
// "ui_click_wav".
INSTANTIATE_TEST_SUITE_P(GameSounds, ShippedSoundsTest, ::testing::ValuesIn(kGameSounds), [](const auto& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
});

TEST_F(ShippedSoundsTest, TheMusicIsACalmLoopWhoseEndRunsIntoItsStart) {
  const AudioClip* music = Clip(kMusic);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loops);
  EXPECT_GE(music->seconds(), 16.0f);
  EXPECT_LE(music->seconds(), 30.0f);
  EXPECT_LT(Peak(*music), 32767 * 4 / 10);
  // The largest jump between neighbouring samples inside the clip is the measure for the jump from
  // its last sample back to its first. A join no larger than that, and below 327, passes as part
  // of the music.
  int largestStep = 0;
  for (std::size_t i = 1; i < music->samples.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(music->samples[i] - music->samples[i - 1]));
  }
  int join = std::abs(music->samples.back() - music->samples.front());
  EXPECT_LE(join, largestStep);
  EXPECT_LT(join, 32767 / 100) << "no click where the loop joins";
}

}  // namespace
