#pragma once
// NotePitch: the frequency of a note written as a musician writes it ("A4", "C#5", "Bb3"),
// in equal temperament with A4 at 440 Hz. It reads single notes, not chords.

#include <optional>
#include <string_view>

namespace engine::audio {

// Nothing for text that is not a note.
std::optional<float> NotePitch(std::string_view note);

}  // namespace engine::audio
