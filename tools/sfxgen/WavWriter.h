#pragma once
// Writes mono 16-bit PCM WAV files.
#include <string>

#include "Synth.h"

namespace sfx {

/// Writes `samples` (-1..1, clipped beyond) at kRate. Returns false if the file cannot be written.
bool WriteWav(const std::string& path, const Samples& samples);

}  // namespace sfx
