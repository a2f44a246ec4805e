/*
 * Plays music and effects on a real device through SDL_mixer. Instances come from open, which
 * starts the device first, since the private constructor touches none. A clip is loaded on first
 * use and then served from a map, a failed load included. An effect gets a channel and a fresh id,
 * and channelOwner_ ties the two together so that a later stop finds the right channel. The
 * paused_ flag also holds back sounds started during a pause.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
}

MixerAudio::MixerAudio(ClipResolver resolver) : Audio(std::move(resolver)) {}

std::unique_ptr<MixerAudio> MixerAudio::open(ClipResolver resolver, std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (why) *why = Mix_GetError();
        // Undoes the subsystem start above, so a failed open leaves no audio reference behind.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Debian's SDL_mixer decodes Ogg Vorbis through libvorbisfile; without it the music stays silent.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0 && why) *why = Mix_GetError();
    std::unique_ptr<MixerAudio> audio(new MixerAudio(std::move(resolver)));
    // Sized by the count the mixer really allocated, so an index is a channel number; 0 marks a
    // channel without an owner, as ids start at 1.
    audio->channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    return audio;
}

MixerAudio::~MixerAudio() {
    // The order matters: playback halts, then the clips are freed while the mixer is still open,
    // and the device closes last.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [name, m] : musics_)
        if (m) Mix_FreeMusic(m);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

_Mix_Music* MixerAudio::music(const std::string& clip) {
    if (auto it = musics_.find(clip); it != musics_.end()) return it->second;
    Mix_Music* m = nullptr;
    std::string file = clipFile(clip);
    if (!file.empty()) {
        m = Mix_LoadMUS(file.c_str());
        if (!m && log()) log()->write("audio: cannot load " + clip + ": " + Mix_GetError());
    }
    musics_[clip] = m;
    return m;
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    std::string file = clipFile(clip);
    if (!file.empty()) {
        c = Mix_LoadWAV(file.c_str());
        if (!c && log()) log()->write("audio: cannot load " + clip + ": " + Mix_GetError());
    }
    chunks_[clip] = c;
    return c;
}

void MixerAudio::setMusic(const std::string& clip) {
    if (playing_) Mix_HaltMusic();
    playing_ = false;
    music_ = clip;
}

void MixerAudio::playMusic() {
    playing_ = false;
    if (music_.empty()) return;
    Mix_Music* m = music(music_);
    if (!m) return;
    if (Mix_PlayMusic(m, -1) != 0) {
        if (log()) log()->write(std::string("audio: cannot play music: ") + Mix_GetError());
        return;
    }
    // Music started during a pause is held at once and sounds when pauseAll(false) resumes it;
    // musicPlaying reports true meanwhile.
    if (paused_) Mix_PauseMusic();
    playing_ = true;
}

void MixerAudio::stopMusic() {
    Mix_HaltMusic();
    playing_ = false;
}

void MixerAudio::pauseAll(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

EffectId MixerAudio::playEffect(const std::string& clip, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);  // all busy: the oldest effect gives way
    if (channel < 0) return 0;
    // A channel keeps the volume of its last effect, so it is set anew before each start. Volume
    // 0.5 with an effects scale of 0.5 gives 0.25 * 128 = 32. A later change of the scale does not
    // reach effects already playing.
    Mix_Volume(channel, truncToInt(std::clamp(volume, 0.0f, 1.0f) * effectsVolume() * MIX_MAX_VOLUME));
    if (Mix_PlayChannel(channel, c, 0) < 0) return 0;
    if (paused_) Mix_Pause(channel);
    EffectId id = nextEffect_++;
    if (static_cast<size_t>(channel) < channelOwner_.size()) channelOwner_[static_cast<size_t>(channel)] = id;
    return id;
}

void MixerAudio::setVolumes(float music, float effects) {
    Audio::setVolumes(music, effects);
    Mix_VolumeMusic(truncToInt(musicVolume() * MIX_MAX_VOLUME));
}

void MixerAudio::stopEffect(EffectId id) {
    if (id == 0) return;
    // A channel reused by a later effect belongs to that one; only the owner may halt it.
    auto it = std::find(channelOwner_.begin(), channelOwner_.end(), id);
    if (it == channelOwner_.end()) return;
    Mix_HaltChannel(static_cast<int>(it - channelOwner_.begin()));
    *it = 0;
}

}  // namespace engine
