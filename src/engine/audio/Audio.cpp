/*
 * Turns clip names into files and lengths and chooses the back end; both back ends build on it.
 * Lookups go through clipFile, which asks the resolver and remembers what it finds, and clipLength
 * adds a cache of its own on top. Both caches hold answers of the current resolver, so replacing
 * it empties them.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Resources.h"

namespace engine {

Audio::Audio(ClipResolver resolver) {
    setResolver(std::move(resolver));
}

Audio::~Audio() = default;

void Audio::setResolver(ClipResolver resolver) {
    resolver_ = resolver ? std::move(resolver) : Resources().resolver(std::vector<std::string>{".ogg", ".wav"});
    lengths_.clear();
    files_.clear();
    reportedMissing_.clear();
}

std::unique_ptr<Audio> Audio::create(AudioOptions options, Log& log) {
    std::unique_ptr<Audio> audio;
    if (!options.headless) {
        std::string why;
        // The resolver is copied here, not moved, because the fallback below still needs it when
        // open returns null.
        audio = MixerAudio::open(options.resolver, &why);
        if (!audio) log.write("audio: no sound device (" + why + "), recording instead");
    }
    if (!audio) audio = std::make_unique<RecordingAudio>(options.resolver);
    audio->setLog(&log);
    return audio;
}

std::string Audio::clipFile(const std::string& clip) {
    if (auto it = files_.find(clip); it != files_.end()) return it->second;
    std::string file = clip.empty() ? std::string() : resolver_(clip);
    if (!file.empty()) files_.emplace(clip, file);
    // A miss is not cached, so the resolver is asked again next time; the set only limits the log
    // to one line per clip.
    if (file.empty() && !clip.empty() && reportedMissing_.insert(clip).second && log_)
        log_->write("audio: missing clip " + clip);
    return file;
}

double Audio::clipLength(const std::string& clip) {
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    double seconds = 0;
    std::string file = clipFile(clip);
    if (!file.empty()) {
        if (auto info = WavFile::read(file))
            seconds = info->seconds();
        else if (log_)
            log_->write("audio: unreadable clip " + clip);
    }
    // Zero is cached too: a missing or unreadable clip keeps length 0 until setResolver clears the
    // map.
    lengths_[clip] = seconds;
    return seconds;
}

void Audio::setVolumes(float music, float effects) {
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
    effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
}

void Audio::attach(World& world) {
    world.setService<Audio>(this);
    log_ = &world.log();
}

}  // namespace engine
