/*
 * Carries the game's sound calls to SDL_mixer once the constructor has opened a device; without
 * one, open_ stays false and the calls stop short of the mixer. Play, stop, pause and resume calls
 * go to the observer first, if there is one. An effect's file name leads through chunk() to a
 * decoded sound that is kept until destruction, and two tables, id to channel and channel to id,
 * tie playing instances to mixer channels. Volume and mute meet in gain_, the atomic through which
 * the calling thread reaches the limiter that postMix() runs on the audio thread.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/FileLocator.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "platform/sdl/SoundDecoder.h"

namespace sdl {
namespace {

// Also the size of idOnChannel_, which is indexed by channel number.
constexpr int kChannels = 32;

// Ignores case, so "A.M4A" counts too. The length test comes first because a shorter name would
// put the pointer before the start of the string.
bool isM4a(const std::string& file) {
    return file.size() >= 4 && SDL_strcasecmp(file.c_str() + file.size() - 4, ".m4a") == 0;
}

}  // namespace

SdlAudio::SdlAudio(bool muted, eng::AudioBackend* observer) : observer_(observer) {
    if (muted) return;
    // Audio that was already running is left for its starter to shut down; startedSdlAudio_ tells
    // the destructor which case this is.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            eng::logWarning(std::string("coffeeshop: no audio device (") + SDL_GetError() +
                            "); playing without sound");
            return;
        }
        startedSdlAudio_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Floating point: SDL sums float samples without clipping them, which leaves the limiter
    // the true peaks to work on; the device gets its own format after it.
    if (Mix_OpenAudio(SoundDecoder::kRate, AUDIO_F32SYS, SoundDecoder::kChannels, 1024) != 0) {
        eng::logWarning(std::string("coffeeshop: no audio device (") + Mix_GetError() +
                        "); playing without sound");
        Mix_Quit();
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    idOnChannel_.assign(kChannels, 0);
    // Channel -1 means all the channels that exist, so this has to follow Mix_AllocateChannels.
    // Effects play at 96/128 = 0.75 and music at 48/128 = 0.375, half of that.
    Mix_Volume(-1, kEffectsVolume);
    Mix_VolumeMusic(kMusicVolume);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // postMix() reads the stream as floats, so it is installed only when the opened format is
    // float. The limiter must exist before that, because the audio thread may call postMix() at
    // once.
    if (Mix_QuerySpec(&rate, &format, &channels) == 1 && format == AUDIO_F32SYS) {
        limiter_ = std::make_unique<MixLimiter>(rate, channels);
        Mix_SetPostMix(&SdlAudio::postMix, this);
    }
}

void SdlAudio::postMix(void* self, Uint8* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    MixLimiter& limiter = *audio->limiter_;
    // Length is in bytes: 8192 bytes of stereo floats are 8192 / 4 / 2 = 1024 frames.
    int frames = length / int(sizeof(float)) / limiter.channels();
    limiter.process(reinterpret_cast<float*>(stream), frames,
                    audio->gain_.load(std::memory_order_relaxed));
}

// While muted, the new volume is only remembered: setVolume(0.5) leaves gain_ at 0, and
// setMuted(false) then brings it to 0.5.
void SdlAudio::setVolume(float gain) {
    volume_ = std::clamp(gain, 0.0f, 1.0f);
    applyGain();
}

void SdlAudio::setMuted(bool muted) {
    muted_ = muted;
    applyGain();
}

void SdlAudio::applyGain() {
    // Relaxed order is enough, as the gain is a single value and no other data is handed over with
    // it.
    gain_.store(muted_ ? 0.0f : volume_, std::memory_order_relaxed);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // The callback goes first, so that the audio thread is done with limiter_ before it is
        // destroyed. Playback then halts before the chunks and music it reads are freed, all while
        // the mixer is still open.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        freeMusic();
        for (auto& [file, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Outside the open_ test, since the subsystem may have started although Mix_OpenAudio failed.
    if (startedSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::warnOnce(const std::string& file, const std::string& why) {
    // Effects and music share this set, so a name is reported once, whatever goes wrong with it
    // later.
    if (warned_.insert(file).second)
        eng::logWarning("coffeeshop: sound '" + file + "' stays silent: " + why);
}

// Failures are cached as nullptr as well, so a silent file is neither searched for nor decoded
// again.
Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    auto path = eng::FileLocator::get().find(file);
    if (!path) {
        warnOnce(file, "file not found");
    } else {
        // FFmpeg decodes it, and stops at the length no game sound reaches, where SDL_mixer
        // would decode a sound of any length whole before it played; SDL_mixer is left what
        // FFmpeg cannot read at all.
        std::vector<uint8_t> wav;
        std::string error;
        if (SoundDecoder::decodeToWav(*path, wav, error)) {
            c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        } else if (error != SoundDecoder::tooLong() && !isM4a(file)) {
            c = Mix_LoadWAV(path->c_str());
            if (c) error.clear();
        }
        // After a successful decode the error is still empty, so a null chunk then means SDL_mixer
        // refused the WAV, and its own message is used.
        if (!c) warnOnce(file, error.empty() ? Mix_GetError() : error);
    }
    chunks_[file] = c;
    return c;
}

void SdlAudio::preloadEffect(const std::string& file) {
    if (observer_) observer_->preloadEffect(file);
    if (open_) chunk(file);
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop) {
    // The id is returned even when nothing will sound; stopEffect() finds no channel for such an
    // id and does nothing to the mixer.
    unsigned id = observer_ ? observer_->playEffect(file, loop) : nextId_++;
    if (!open_) return id;
    Mix_Chunk* c = chunk(file);
    if (!c) return id;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return id;  // every channel busy: this one is dropped
    // The channel's previous instance has ended; its id must no longer reach this channel.
    if (unsigned old = idOnChannel_[channel]) channelOfId_.erase(old);
    // Both tables change together. If id 5 ended on channel 3 and id 9 now starts there, 5 is gone
    // from channelOfId_ and stopping it cannot halt 9.
    idOnChannel_[channel] = id;
    channelOfId_[id] = channel;
    return id;
}

int SdlAudio::channelOf(unsigned id) const {
    auto it = channelOfId_.find(id);
    // An instance that ends by itself keeps its entry until its channel is reused, so the mixer is
    // asked as well.
    if (it == channelOfId_.end() || !Mix_Playing(it->second)) return -1;
    return it->second;
}

void SdlAudio::stopEffect(unsigned id) {
    if (observer_) observer_->stopEffect(id);
    if (!open_) return;
    auto it = channelOfId_.find(id);
    if (it == channelOfId_.end()) return;
    int channel = it->second;
    if (idOnChannel_[channel] == id) {
        Mix_HaltChannel(channel);
        idOnChannel_[channel] = 0;
    }
    channelOfId_.erase(it);
}

void SdlAudio::freeMusic() {
    // The music is freed before its data, because it may be reading from musicData_.
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_.clear();
    musicData_.clear();
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (observer_) observer_->playBackgroundMusic(file, loop);
    if (!open_) return;
    // The same file again reuses the loaded music and starts it over. After a failed load music_
    // is null, so unlike an effect, the file is tried again on the next call.
    if (!music_ || musicFile_ != file) {
        Mix_HaltMusic();
        freeMusic();
        auto path = eng::FileLocator::get().find(file);
        if (!path) {
            warnOnce(file, "file not found");
            return;
        }
        // The reverse of chunk(): SDL_mixer is tried first here, because it can stream music
        // without decoding it whole.
        if (!isM4a(file)) music_ = Mix_LoadMUS(path->c_str());
        if (!music_) {
            std::string error;
            if (SoundDecoder::decodeToWav(*path, musicData_, error))
                music_ = Mix_LoadMUS_RW(
                    SDL_RWFromConstMem(musicData_.data(), static_cast<int>(musicData_.size())), 1);
            if (!music_) {
                warnOnce(file, error.empty() ? Mix_GetError() : error);
                musicData_.clear();
                return;
            }
        }
        musicFile_ = file;
    }
    // Here the count is of plays, so 1 is once; Mix_PlayChannel counts repeats, where once is 0.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudio::stopBackgroundMusic() {
    if (observer_) observer_->stopBackgroundMusic();
    // The music stays loaded, so playing the same file again needs no reload.
    if (open_) Mix_HaltMusic();
}

void SdlAudio::pauseBackgroundMusic() {
    if (observer_) observer_->pauseBackgroundMusic();
    if (open_) Mix_PauseMusic();
}

void SdlAudio::pauseAllEffects() {
    if (observer_) observer_->pauseAllEffects();
    // Channel -1 stands for every effect channel; the music is not among them and has its own
    // pause.
    if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (observer_) observer_->resumeAllEffects();
    if (open_) Mix_Resume(-1);
}

void SdlAudio::resumeBackgroundMusic() {
    if (observer_) observer_->resumeBackgroundMusic();
    if (open_) Mix_ResumeMusic();
}

}  // namespace sdl
