// Numbered sound slots with their path rule, sound effects on rotating channels, and the one
// music tune.
#include "audio/audio.h"
#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

// Loaded sounds by slot; a null entry is an empty slot, which bb_tova_PlaySFX skips.
Array<c_Sound*> bb_tova_TOVA_SFX;

namespace {

bool sound_slot(int slot) { return slot >= 0 && slot < kSoundSlots; }

}  // namespace

// The file number defaults to the slot; 7 loads the game folder's "sfx/007.wav", 42 its
// "sfx/042.wav", 85 loads "common/085.wav" and numbers above 99 load nothing.
int bb_tova_LoadSFX(int slot, int number) {
    if (!sound_slot(slot)) return 0;
    if (number == -1) number = slot;
    // Emptied before the path is chosen, so a number above 99 leaves the slot empty rather than
    // holding its previous sound.
    bb_tova_TOVA_SFX.Set(slot, static_cast<c_Sound*>(nullptr));
    String n(number);
    String path;
    if (number <= 9) {
        path = tova_GameFolder() + String(u"sfx/00") + n + String(u".wav");
    } else if (number <= 69) {
        path = tova_GameFolder() + String(u"sfx/0") + n + String(u".wav");
    } else if (number <= 99) {
        path = String(u"common/0") + n + String(u".wav");
    } else {
        return 0;
    }
    bb_tova_TOVA_SFX.Set(slot, tova_audio->LoadSound(path));
    return 0;
}

// The random draw happens before the slot test, so a call for an empty slot still uses one draw.
// The channel volume is effects times 0.1 times volume: effects 7 at volume 1 gives 0.7.
int bb_tova_PlaySFX(int slot, float rate, float volume, float pan) {
    if (rate == -1.0f) {
        // One draw, used only by the lower slots; the menu sounds above 90 play at rate 1.
        if (slot <= 90) {
            rate = bb_random_Rnd2(0.7f, 1.3f);
        } else {
            bb_random_Rnd();
            rate = 1.0f;
        }
    }
    rate = tova_clamp(rate, 0.4f, 3.0f);
    volume = tova_clamp(volume, 0.0f, 0.99f);
    pan = tova_clamp(pan, -1.0f, 1.0f);
    int& effects = bb_tova_TOVA_Set[kSetEffects];
    effects = tova_clamp(effects, 0, 10);
    if (!sound_slot(slot) || !bb_tova_TOVA_SFX[slot]) return 0;

    // Channels 1, 2, ..., 31, 0; a channel number set from outside comes back into that range.
    bb_tova_TOVA_LChan = tova_rem(WrappingAdd(bb_tova_TOVA_LChan, 1), kSoundChannels);
    // The remainder keeps the sign of a negative channel number: -5 becomes -4, then 28 here.
    if (bb_tova_TOVA_LChan < 0) bb_tova_TOVA_LChan += kSoundChannels;
    int channel = bb_tova_TOVA_LChan;
    // Each call takes the next channel and cuts whatever that channel still played.
    tova_audio->StopChannel(channel);
    tova_audio->PlaySound(bb_tova_TOVA_SFX[slot], channel, 0);
    tova_audio->SetChannelRate(channel, rate);
    tova_audio->SetChannelVolume(channel, effects * 0.1f * volume);
    tova_audio->SetChannelPan(channel, pan);
    return 0;
}

// bb_tova_TOVA_MusicPlaying is 0 stopped, 1 playing, 2 paused; the name "-1" replays the last tune
// and an empty name changes nothing.
int bb_tova_PlayTune(String name, int flags) {
    if (name == String(u"-1") && bb_tova_TOVA_LastTune.Length() > 0) name = bb_tova_TOVA_LastTune;
    if (name.Length() == 0) return 0;
    bb_tova_TOVA_LastTune = name;
    String path = tova_GameFolder() + String(u"sfx/") + name + String(u".ogg");
    if (bb_tova_TOVA_MusicPlaying != 0) {
        tova_audio->StopMusic();
        bb_tova_TOVA_MusicPlaying = 0;
    }
    tova_audio->PlayMusic(path, flags);
    bb_tova_TOVA_MusicPlaying = 1;
    tova_audio->SetMusicVolume(tova_MusicVolume());
    return 0;
}

int bb_tova_StopTune() {
    tova_audio->StopMusic();
    bb_tova_TOVA_MusicPlaying = 0;
    return 0;
}

// Pausing only from 1 and resuming only from 2 makes repeated calls harmless.
int bb_tova_PauseTune() {
    if (bb_tova_TOVA_MusicPlaying == 1) {
        bb_tova_TOVA_MusicPlaying = 2;
        tova_audio->PauseMusic();
    }
    return 0;
}

int bb_tova_ResumeTune() {
    if (bb_tova_TOVA_MusicPlaying == 2) {
        bb_tova_TOVA_MusicPlaying = 1;
        tova_audio->ResumeMusic();
    }
    return 0;
}
