/*
 * Reads a letter, an optional sharp or flat and an octave, and turns the distance from A4 in
 * semitones into a frequency.
 */
#include "engine/audio/note_pitch.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine::audio {

std::optional<float> NotePitch(std::string_view note) {
  if (note.size() < 2) return std::nullopt;
  // Semitones above C of the letters C D E F G A B.
  static constexpr int kLetterSteps[] = {9, 11, 0, 2, 4, 5, 7};
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kLetterSteps[letter - 'A'];
  std::size_t at = 1;
  if (note[at] == '#') {
    ++semitone;
    ++at;
  } else if (note[at] == 'b') {
    --semitone;
    ++at;
  }
  int octave = 0;
  auto [end, error] = std::from_chars(note.data() + at, note.data() + note.size(), octave);
  // The number must use up the rest of the text, so "C4x" and "C#" are refused.
  if (error != std::errc() || end != note.data() + note.size() || at == note.size()) return std::nullopt;
  // "C#5" gives 12 + 1 - 9 = 4 semitones, about 554.4 Hz.
  int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0f * std::exp2(static_cast<float>(fromA4) / 12.0f);
}

}  // namespace engine::audio
