/*
 * Turns small indices into clip names and plays them through the engine. The constructor fills
 * both clip lists with default names, the field table can replace them from data, and created()
 * gives the music source its first clip. Effects are separate objects, of which FXDummy tracks the
 * newest so that RemoveFX can end it; music goes through the one audio service.
 */
#include "game/presentation/AudioScript.h"

#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/MusicCodes.h"
#include "game/catalogue/SoundCodes.h"

namespace game {

namespace {

// Negative indices fail, and an empty list, which data may supply, rejects every index.
bool inRange(int a, const std::vector<std::string>& v) {
    return a >= 0 && a < static_cast<int>(v.size());
}

}  // namespace

AudioScript::AudioScript() {
    for (int i = 0; i < MusicCode::Count; ++i) BGM.push_back("sound/music_" + std::to_string(i));
    char name[32];
    for (int i = 0; i < SoundCode::DefaultCount; ++i) {
        // Effect numbers are padded to two digits (7 gives "sound/fx_07"), while music numbers are
        // not ("sound/music_3").
        std::snprintf(name, sizeof name, "sound/fx_%02d", i);
        FX.emplace_back(name);
    }
    clip = BGM[0];
}

void AudioScript::created() {
    world().makeLongLived(gameObject());
    // A clip the music source already holds is kept; the default only fills an empty one.
    if (audio_->musicClip().empty()) audio_->setMusic(clip);
}

bool AudioScript::soundOn() const {
    return account_->SelectedUser.sound;
}

void AudioScript::getFX(int a) {
    if (!soundOn() || !inRange(a, FX)) return;
    // A second effect overwrites the handle, so the earlier one plays on out of RemoveFX's reach.
    FXDummy = engine::playOneShot(world(), FX[a]).ref();
}

void AudioScript::RemoveFX() {
    engine::GameObject* fx = FXDummy.get();
    if (!fx || fx->destroyed()) return;
    if (auto* source = fx->get<engine::AudioSource>()) source->stop();
    world().destroy(*fx);
}

void AudioScript::getBGM(int a) {
    if (!soundOn() || !inRange(a, BGM)) return;
    audio_->setMusic(BGM[a]);
    audio_->playMusic();
}

// Does not look at the sound flag; a caller that wants the switch obeyed checks soundOn() first.
void AudioScript::StartBGM() {
    audio_->playMusic();
}

void AudioScript::StopBGM() {
    audio_->stopMusic();
}

void AudioScript::vibrate() {
    if (account_->SelectedUser.vibe) audio_->vibrate();
}

const engine::FieldTable<AudioScript>& AudioScript::fieldTable() {
    static const auto t = engine::FieldTable<AudioScript>()
                              .read([](AudioScript& s, engine::Fields& f) {
                                  if (f.has("BGM")) s.BGM = f.strings("BGM");
                                  if (f.has("FX")) s.FX = f.strings("FX");
                                  // Read after BGM, so the fallback is the first track of the
                                  // data's list when it has one, not the constructor's.
                                  s.clip = f.string("clip", s.BGM.empty() ? std::string() : s.BGM[0]);
                              })
                              .component(&AudioScript::account_)
                              .service(&AudioScript::audio_);
    return t;
}

void registerAudioScript(engine::Registry& registry) {
    registry.component("AudioScript", AudioScript::fieldTable());
    registry.op<AudioScript>("AudioScript", "getFX", &AudioScript::getFX);
    registry.op<AudioScript>("AudioScript", "RemoveFX", &AudioScript::RemoveFX);
    registry.op<AudioScript>("AudioScript", "getBGM", &AudioScript::getBGM);
    registry.op<AudioScript>("AudioScript", "StartBGM", &AudioScript::StartBGM);
    registry.op<AudioScript>("AudioScript", "StopBGM", &AudioScript::StopBGM);
}

}  // namespace game
