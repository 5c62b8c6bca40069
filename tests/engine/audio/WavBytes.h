#pragma once
// Builds WAV files in memory for the tests, with knobs to break them.
#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

struct WavSpec {
    uint16_t formatTag = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint16_t bitsPerSample = 16;
    std::vector<int16_t> samples;
    bool withFormat = true;
    bool withData = true;
    std::string chunksBeforeData;  // extra raw chunks placed between "fmt " and "data"
};

inline void PutU16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

inline void PutU32(std::string& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

/// A raw chunk: id, size, body and the pad byte of odd sizes.
inline std::string Chunk(const std::string& id, const std::string& body) {
    std::string out = id;
    PutU32(out, static_cast<uint32_t>(body.size()));
    out += body;
    if (body.size() % 2) out += '\0';
    return out;
}

inline std::string MakeWav(const WavSpec& spec) {
    std::string body = "WAVE";
    if (spec.withFormat) {
        std::string fmt;
        const bool extensible = spec.formatTag == 0xFFFE;
        PutU16(fmt, spec.formatTag);
        PutU16(fmt, spec.channels);
        PutU32(fmt, spec.sampleRate);
        const uint16_t blockAlign = static_cast<uint16_t>(spec.channels * spec.bitsPerSample / 8);
        PutU32(fmt, spec.sampleRate * blockAlign);
        PutU16(fmt, blockAlign);
        PutU16(fmt, spec.bitsPerSample);
        if (extensible) {
            PutU16(fmt, 22);                  // extension size
            PutU16(fmt, spec.bitsPerSample);  // valid bits
            PutU32(fmt, 0);                   // channel mask
            PutU16(fmt, 1);                   // sub-format GUID begins with the PCM tag
            fmt += std::string(14, '\x01');
        }
        body += Chunk("fmt ", fmt);
    }
    body += spec.chunksBeforeData;
    if (spec.withData) {
        std::string data;
        for (int16_t s : spec.samples) PutU16(data, static_cast<uint16_t>(s));
        body += Chunk("data", data);
    }
    std::string out = "RIFF";
    PutU32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

}  // namespace audio_test
