// Decodes a sound file with FFmpeg's libraries into a WAV image in memory (16-bit PCM, stereo,
// 44100 Hz), which SDL_mixer then loads like any WAV file: every effect (decoding stops at the
// length limit), and the music SDL_mixer cannot stream itself, such as AAC in .m4a files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

class SoundDecoder {
  public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    // Longer than any effect or music loop of the game: five minutes is 53 MB of samples. A file
    // that decodes to more is refused (decoding stops as soon as it passes the limit).
    static constexpr int kMaxSeconds = 300;

    // The reason given for a sound longer than kMaxSeconds.
    static std::string tooLong() {
        return "it plays for longer than " + std::to_string(kMaxSeconds) + " seconds";
    }
    // The whole file as a WAV image, or false with a reason in `error`.
    static bool decodeToWav(const std::string& path, std::vector<uint8_t>& wav, std::string& error);
    // The RIFF/WAVE header and data of 16-bit interleaved samples; empty when the data does not
    // fit the format's 32-bit sizes.
    static std::vector<uint8_t> wavImage(const std::vector<int16_t>& samples, int rate,
                                         int channels);
};

}  // namespace sdl
