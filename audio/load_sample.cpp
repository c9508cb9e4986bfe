// Loading sounds through the host: the device's samples and the module's sounds and music.
#include "audio/audio.h"
#include "audio/host_seam.h"

// Fills a given sample from the host's decoded block, and bb_audio_* turns relative names into
// data-folder names before the device sees them.
bool gxtkAudio::LoadSample__UNSAFE__(gxtkSample* sample, String path) {
    int length = 0, channels = 0, format = 0, hertz = 0;
    unsigned char* pcm = AudioHostInUse().LoadAudioData(path, &length, &channels, &format, &hertz);
    if (!pcm) return false;
    // Upload frees the block, so the sample keeps only the buffer.
    sample->Upload(pcm, length, channels, format, hertz);
    return true;
}

c_Sound* bb_audio_LoadSound(String path) {
    gxtkSample* sample = bb_audio_device->LoadSample(AudioHostInUse().FixDataPath(path));
    // A sound that cannot be loaded gives null, not an empty handle.
    return sample ? (new c_Sound())->m_new(sample) : nullptr;
}

int bb_audio_PlayMusic(String path, int flags) {
    return bb_audio_device->PlayMusic(AudioHostInUse().FixDataPath(path), flags);
}
