#include "Scripts/Behaviours/RoomMusic.h"

#include "Scripts/Audio/AudioManager.h"

#include "Scripts/Pet/PetBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include <algorithm>
#include <cmath>

using Zandor::Behaviours::RoomMusic;
ENGINE_COMPONENT(RoomMusic, "RoomMusic");

namespace Zandor::Behaviours {

using Trevam::Audio::AudioManager;

void RoomMusic::Fields(Engine::FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("duckedVolume", duckedVolume);
    v.Field("fadeSeconds", fadeSeconds);
}

bool RoomMusic::Ducked() {
    auto* audio = AudioManager::Instance();
    if (VoiceChannel < static_cast<int>(audio->channels.size()) &&
        !audio->channels[VoiceChannel]->GetPlayingSources().empty())
        return true;
    // The recogniser may be open with nothing asked; the pet listens when it waits for the child.
    const auto* pet = PetBehaviour::Instance();
    return pet && pet->anim && pet->anim->GetBool(PetBehaviour::Anim_Listening);
}

void RoomMusic::Start() {
    if (!clip) return;
    auto* audio = AudioManager::Instance();
    if (MusicChannel >= static_cast<int>(audio->channels.size())) return;
    // The tune that already plays from the room before goes on where it is.
    for (auto* playing : audio->channels[MusicChannel]->GetPlayingSources())
        if (playing->clip == clip) source = playing;
    if (!source) source = audio->Play(clip, MusicChannel);
    if (source) source->volume = Ducked() ? duckedVolume : volume;
}

void RoomMusic::Update() {
    // Someone else took the channel, or a minigame stopped it: the music is no longer ours.
    if (!source || source->clip != clip || !source->isPlaying()) return;
    const float target = Ducked() ? duckedVolume : volume;
    const float step =
        fadeSeconds > 0 ? std::abs(volume - duckedVolume) * Engine::Time::DeltaTime() / fadeSeconds : 1.0f;
    source->volume = source->volume < target ? std::min(target, source->volume + step)
                                             : std::max(target, source->volume - step);
}

} // namespace Zandor::Behaviours
