// RIFF/WAVE reader: walks the chunk list, takes "fmt " and "data", skips the
// rest (LIST, fact, cue ...). A data chunk that claims more bytes than the file
// holds is cut to what is there, as streaming writers often leave its size unset.
#include <cstdint>
#include <optional>
#include <string>

#include "AudioDecoder.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Builds a little-endian value from two bytes; 0x44 0xAC gives 0xAC44, or 44100. The casts to
// uint8_t matter because char may be signed, and a negative byte would fill the upper bits. The
// caller must make sure that at + 1 is inside the view.
uint16_t ReadU16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
}

uint32_t ReadU32(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(ReadU16(bytes, at)) | static_cast<uint32_t>(ReadU16(bytes, at + 2))
                                                           << 16;
}

struct WavFormat {
    uint16_t encoding = 0;  // format tag, or the sub-format of an extensible header
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
};

std::optional<WavFormat> ReadFormat(std::string_view chunk) {
    if (chunk.size() < 16) return std::nullopt;
    WavFormat format;
    format.encoding = ReadU16(chunk, 0);
    format.channels = ReadU16(chunk, 2);
    format.sampleRate = ReadU32(chunk, 4);
    // Offsets 8 to 13 (byte rate and block size) are not read, since both follow from the other
    // fields.
    format.bitsPerSample = ReadU16(chunk, 14);
    // An extensible header puts the real format tag in the first two bytes of the sub-format at
    // offset 24, so the chunk must reach 26 bytes; a shorter one keeps 0xFFFE and CheckSupported
    // turns it down.
    if (format.encoding == kFormatExtensible && chunk.size() >= 26)
        format.encoding = ReadU16(chunk, 24);
    return format;
}

// Returns the reason the format is refused, or an empty string when DecodeWav can go on.
std::string CheckSupported(const WavFormat& format) {
    if (format.encoding != kFormatPcm)
        return "unsupported WAV encoding " + std::to_string(format.encoding) +
               " (only PCM is supported)";
    if (format.bitsPerSample != 16)
        return "unsupported WAV sample size of " + std::to_string(format.bitsPerSample) +
               " bits (only 16-bit PCM is supported)";
    if (format.channels != 1 && format.channels != 2)
        return "unsupported WAV channel count " + std::to_string(format.channels) +
               " (only mono and stereo)";
    if (format.sampleRate == 0) return "the WAV sample rate is 0";
    return {};
}

}  // namespace

ClipDecodeResult DecodeWav(std::string_view fileBytes, std::string name) {
    if (fileBytes.size() < 12 || !fileBytes.starts_with("RIFF") || fileBytes.substr(8, 4) != "WAVE")
        return {nullptr, "not a WAV file (no RIFF/WAVE header)"};

    std::optional<WavFormat> format;
    std::optional<std::string_view> data;
    size_t at = 12;
    // Needs a whole 8-byte chunk header, and ends once both chunks are found, in either order.
    while (at + 8 <= fileBytes.size() && !(format && data)) {
        const std::string_view id = fileBytes.substr(at, 4);
        const size_t declared = ReadU32(fileBytes, at + 4);
        const size_t bodyStart = at + 8;
        const std::string_view body =
            fileBytes.substr(bodyStart, declared);  // cut at the end of the file
        if (id == "fmt ") {
            format = ReadFormat(body);
            if (!format) return {nullptr, "the WAV format chunk is too short"};
        } else if (id == "data") {
            data = body;
        }
        // Steps by the bytes present, not the declared size; a 5-byte body at 20 puts the next
        // header at 20 + 5 + 1 = 26.
        at = bodyStart + body.size() + (body.size() & 1);  // chunks are padded to even sizes
    }
    if (!format) return {nullptr, "the WAV file has no format chunk"};
    if (!data) return {nullptr, "the WAV file has no data chunk"};
    if (std::string problem = CheckSupported(*format); !problem.empty())
        return {nullptr, std::move(problem)};

    // One frame is the least accepted: 2 bytes for mono, 4 for stereo.
    if (data->size() < 2u * format->channels) return {nullptr, "the WAV file holds no samples"};

    // An odd last byte is dropped: 7 bytes give 3 samples.
    std::vector<int16_t> samples(data->size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(ReadU16(*data, 2 * i));
    return {std::make_shared<AudioClip>(std::move(name), static_cast<int>(format->sampleRate),
                                        format->channels, std::move(samples)),
            {}};
}

}  // namespace engine
