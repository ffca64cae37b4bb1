// Decodes a sound file with FFmpeg's libraries into a WAV image in memory (16-bit PCM, stereo,
// 44100 Hz), which SDL_mixer then loads like any WAV file. Used for what SDL_mixer cannot decode
// itself, such as AAC in .m4a files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

class SoundDecoder {
  public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // The whole file as a WAV image, or false with a reason in `error`.
    static bool decodeToWav(const std::string& path, std::vector<uint8_t>& wav, std::string& error);
    // The RIFF/WAVE header and data of 16-bit interleaved samples.
    static std::vector<uint8_t> wavImage(const std::vector<int16_t>& samples, int rate,
                                         int channels);
};

}  // namespace sdl
