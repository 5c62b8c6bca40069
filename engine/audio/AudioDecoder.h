#pragma once
// Decoding sound files to clips: WAV (16-bit PCM, mono or stereo) and Ogg
// Vorbis (mono or stereo, through stb_vorbis). Safe to call on any thread.
#include <memory>
#include <string>
#include <string_view>

#include "AudioClip.h"

namespace engine {

struct ClipDecodeResult {
    /// The decoded clip; nullptr on failure.
    std::shared_ptr<AudioClip> clip;
    /// On failure, what is wrong with the bytes ("not a WAV or Ogg Vorbis file", ...).
    std::string error;
};

/// Decodes the raw bytes of a .wav or .ogg file, recognised by its header
/// rather than its name. `name` becomes the clip's name.
ClipDecodeResult DecodeAudioClip(std::string_view fileBytes, std::string name);

/// A RIFF/WAVE file with 16-bit PCM samples.
ClipDecodeResult DecodeWav(std::string_view fileBytes, std::string name);

/// An Ogg Vorbis file.
ClipDecodeResult DecodeOggVorbis(std::string_view fileBytes, std::string name);

}  // namespace engine
