/*
 * Picks the WAV or Ogg Vorbis decoder by the first four bytes; unrecognised input comes back as an
 * error text.
 */
#include "AudioDecoder.h"

namespace engine {

ClipDecodeResult DecodeAudioClip(std::string_view fileBytes, std::string name) {
    if (fileBytes.empty()) return {nullptr, "the file is empty"};
    if (fileBytes.starts_with("RIFF")) return DecodeWav(fileBytes, std::move(name));
    if (fileBytes.starts_with("OggS")) return DecodeOggVorbis(fileBytes, std::move(name));
    return {nullptr, "not a WAV or Ogg Vorbis file"};
}

}  // namespace engine
