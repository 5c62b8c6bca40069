// sfxgen: writes every sound of the game as a WAV file.
//   sfxgen <output folder>            all sounds
//   sfxgen <output folder> <name>...  only these ("Button", "BGM.wav")
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Sounds.h"
#include "WavWriter.h"

// Renders each recipe that passes the name filter, writes it and reports its length before the
// next one starts. A failed write ends the run with 1 and leaves the earlier files in place. Exit
// code 2 means the folder argument is absent.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sfxgen <output folder> [sound name...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error_code overload does not throw; a folder that could not be made shows up at the
    // first write.
    std::filesystem::create_directories(folder, error);
    const std::vector<std::string> wanted(argv + 2, argv + argc);

    int written = 0;
    for (const sfx::SoundRecipe& recipe : sfx::AllSounds()) {
        const std::string file = recipe.fileName;
        const std::string stem = file.substr(0, file.rfind('.'));
        // With no names given, every recipe passes; otherwise the stem or the full file name must
        // match exactly, including case.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), stem) == wanted.end() &&
            std::find(wanted.begin(), wanted.end(), file) == wanted.end())
            continue;
        const sfx::Samples samples = recipe.make();
        const std::string path = (folder / file).string();
        if (!sfx::WriteWav(path, samples)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-16s %6.2f s\n", file.c_str(),
                    static_cast<double>(samples.size()) / sfx::kRate);
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "sfxgen: no sound of that name\n");
        return 1;
    }
    return 0;
}
