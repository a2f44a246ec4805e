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

bool inRange(int a, const std::vector<std::string>& v) {
    return a >= 0 && a < static_cast<int>(v.size());
}

}  // namespace

AudioScript::AudioScript() {
    for (int i = 0; i < MusicCode::Count; ++i) BGM.push_back("sound/music_" + std::to_string(i));
    char name[32];
    for (int i = 0; i < SoundCode::DefaultCount; ++i) {
        std::snprintf(name, sizeof name, "sound/fx_%02d", i);
        FX.emplace_back(name);
    }
    clip = BGM[0];
}

void AudioScript::created() {
    world().makeLongLived(gameObject());
    if (engine::Audio* a = audio(); a && a->musicClip().empty()) a->setMusic(clip);
}

engine::Audio* AudioScript::audio() const {
    return world().service<engine::Audio>();
}

bool AudioScript::soundOn(engine::World& world) {
    auto* account = world.findObjectOfType<PlayerAccount>();
    return !account || account->SelectedUser.sound;
}

void AudioScript::getFX(int a) {
    if (!soundOn(world()) || !inRange(a, FX)) return;
    FXDummy = engine::playOneShot(world(), FX[a]).ref();
}

void AudioScript::RemoveFX() {
    engine::GameObject* fx = FXDummy.get();
    if (!fx || fx->destroyed()) return;
    if (auto* source = fx->get<engine::AudioSource>()) source->stop();
    world().destroy(*fx);
}

void AudioScript::getBGM(int a) {
    if (!soundOn(world()) || !inRange(a, BGM)) return;
    engine::Audio* out = audio();
    if (!out) return;
    out->setMusic(BGM[a]);
    out->playMusic();
}

void AudioScript::StartBGM() {
    if (engine::Audio* out = audio()) out->playMusic();
}

void AudioScript::StopBGM() {
    if (engine::Audio* out = audio()) out->stopMusic();
}

void AudioScript::playFX(engine::World& world, int a) {
    if (auto* player = world.findObjectOfType<AudioScript>()) player->getFX(a);
}

void AudioScript::playBGM(engine::World& world, int a) {
    if (auto* player = world.findObjectOfType<AudioScript>()) player->getBGM(a);
}

void AudioScript::vibrate(engine::World& world) {
    auto* account = world.findObjectOfType<PlayerAccount>();
    if (account && !account->SelectedUser.vibe) return;
    if (auto* out = world.service<engine::Audio>()) out->vibrate();
}

void registerAudioScript(engine::Registry& registry) {
    registry.component<AudioScript>("AudioScript", [](AudioScript& s, engine::Fields& f) {
        if (f.has("BGM")) s.BGM = f.strings("BGM");
        if (f.has("FX")) s.FX = f.strings("FX");
        s.clip = f.string("clip", s.BGM.empty() ? std::string() : s.BGM[0]);
    });
    registry.op<AudioScript>("AudioScript", "getFX", &AudioScript::getFX);
    registry.op<AudioScript>("AudioScript", "RemoveFX", &AudioScript::RemoveFX);
    registry.op<AudioScript>("AudioScript", "getBGM", &AudioScript::getBGM);
    registry.op<AudioScript>("AudioScript", "StartBGM", &AudioScript::StartBGM);
    registry.op<AudioScript>("AudioScript", "StopBGM", &AudioScript::StopBGM);
}

}  // namespace game
