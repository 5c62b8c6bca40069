// audio_wave_capture: plays one second of a 440 Hz tone through OpenAL until the
// mixer has played half of it (however long a busy machine takes) and closes the device. Run by the wave-driver test with
// ALSOFT_DRIVERS=wave and ALSOFT_CONF naming the output file, so the mix OpenAL
// produced can be checked. Arguments: <listener volume> <player volume>.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/audio/internal/OpenAlAudioDevice.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: audio_wave_capture <listener volume> <player volume>\n");
        return 2;
    }
    std::string error;
    auto device = engine::OpenAlAudioDevice::Open(error);
    if (!device) {
        std::fprintf(stderr, "audio_wave_capture: %s\n", error.c_str());
        return 1;
    }
    std::vector<int16_t> tone(22050);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] =
            static_cast<int16_t>(16000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / 22050.0));
    auto player = device->CreatePlayer();
    player->SetClip(std::make_shared<engine::AudioClip>("Tone", 22050, 1, std::move(tone)));
    device->SetListenerVolume(std::strtof(argv[1], nullptr));
    player->SetVolume(std::strtof(argv[2], nullptr));
    player->Play();
    // The wave driver writes what it mixes; wait for the mix, not for the clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (player->isPlaying() && player->time() < 0.5f &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 0;
}
