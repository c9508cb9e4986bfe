// The audio module: the audio device over OpenAL with its 33 channels and loaded samples, and
// the game-facing sound handle with the bb_audio_* functions.
//
// Beside this header: openal_backend.h, the seam over OpenAL; host_seam.h, the way to the
// application's host (data-folder names and decoded files), which tests replace. The WAV and Ogg
// Vorbis loaders are the decoders' (decoders/sound_files.h).
#pragma once

#include <unordered_set>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "decoders/sound_files.h"
#include "runtime/runtime.h"
#include "threads/job_thread.h"

// ---- Music decoding ----------------------------------------------------------------------------

class gxtkSample;

// A music file decoded whole into memory on a worker thread of its own, so that starting a tune
// never holds up the main thread. The main thread opens the file and hands it over with its
// loader; the worker runs the loader and closes the file, and makes no OpenAL call: OpenAL's
// error state is one per context, so a call there could raise an error that a check on the
// main thread reads, or clear one it was about to read. Once Finished, the main thread takes
// the decoded block.
class MusicDecode : public JobThread {
public:
    MusicDecode(String path, FILE* file, SoundLoader loader);
    // Frees a block that nobody took and closes the file of a decode that never ran.
    ~MusicDecode() override;

    // The data-folder name, for naming a file that fails; read on the main thread only.
    const String path;

    // True when the file could not be decoded. Once Finished.
    bool Failed() const;
    // The tune as a new sample, its block uploaded into OpenAL and freed; null when the file
    // could not be decoded. Main thread only, once Finished.
    gxtkSample* TakeSample();
    // Frees a block that nobody will take. Main thread only, once Finished or once Stop has
    // returned.
    void Drop();

private:
    void Job() override;

    FILE* file;  // null once decoded, which closes it
    SoundLoader loader;
    unsigned char* pcm = nullptr;
    int length = 0, channels = 0, format = 0, hertz = 0;
    bool failed = false;
};

// ---- Audio device ------------------------------------------------------------------------------

class gxtkAudio;

// A loaded sound: one OpenAL buffer (0 = none).
class gxtkSample : public Object {
public:
    ALuint buffer = 0;
    // The open device that made the buffer and deletes it when it closes (null when none).
    gxtkAudio* device = nullptr;

    // Queues a buffer that is still held for deletion by a later flush.
    ~gxtkSample() override;
    // Queues the buffer for deletion and forgets it.
    virtual int Discard();
    // Uploads a decoded block (as the loaders give it) into a new buffer and frees the block.
    void Upload(unsigned char* pcm, int length, int channels, int format, int hertz);
};

// One of the device's channels: its source (made on first use), the sample it last played, the
// flags of that play and its state (0 stopped, 1 playing, 2 paused).
struct gxtkChannel {
    ALuint source = 0;
    gxtkSample* sample = nullptr;
    int flags = 0;
    int state = 0;

    // The channel's source: made now if it has none; when OpenAL makes no more, taken from the
    // first stopped sound channel. May still be 0.
    ALuint AL_Source();
};

// The one audio device: 33 channels over OpenAL, 0 to 31 for effects and 32 for music.
// Channel numbers outside 0..32 are ignored by every channel operation.
class gxtkAudio : public Object {
public:
    static constexpr int kChannelCount = 33;
    static constexpr int kMusicChannel = 32;

    // The one instance, set by the constructor.
    static gxtkAudio* audio;
    // OpenAL buffers of freed or discarded samples, deleted once OpenAL lets go of them.
    static std::vector<ALuint> discarded;
    // The samples that hold a buffer made while this device was the one instance.
    std::unordered_set<gxtkSample*> samples;

    ALCdevice* alcDevice = nullptr;
    ALCcontext* alcContext = nullptr;
    gxtkChannel channels[kChannelCount];
    // The decode whose tune the music channel waits for (null when none), and every decode
    // that has not finished or has not been looked at since, wanted or not.
    MusicDecode* musicDecode = nullptr;
    std::vector<MusicDecode*> musicDecodes;
    // The sample the device made from the last decoded tune while the music channel holds it
    // (else null). Nobody else can play it, so its buffer goes as soon as the tune is stopped
    // or replaced, without waiting for the collector.
    gxtkSample* musicTune = nullptr;

    // Opens OpenAL; failures are printed and the device goes on without sound.
    gxtkAudio();
    // Forgets itself as the one instance and its samples forget it, so that nothing reaches it
    // at exit.
    ~gxtkAudio() override;
    // Keeps the samples of sounding and paused channels, the music decodes and the tune alive.
    void mark() override;

    // Pause and restart every sounding channel around a loss of focus; states do not change.
    virtual int Suspend();
    virtual int Resume();
    virtual gxtkSample* LoadSample(String path);
    virtual bool LoadSample__UNSAFE__(gxtkSample* sample, String path);
    // 0, or -1 when the channel has no source.
    virtual int PlaySample(gxtkSample* sample, int channel, int flags);
    virtual int StopChannel(int channel);
    virtual int PauseChannel(int channel);
    virtual int ResumeChannel(int channel);
    // 0 stopped, 1 playing, 2 paused; a sound that has ended turns its channel to 0 here.
    virtual int ChannelState(int channel);
    virtual int SetVolume(int channel, float volume);
    // Pan -1..1 as an angle in radians left or right of straight ahead.
    virtual int SetPan(int channel, float pan);
    virtual int SetRate(int channel, float rate);
    // The channel operations on channel 32. PlayMusic only opens the file and leaves the
    // decoding to a worker: it gives -1 when the file cannot be opened or its extension names
    // no loader (the host names the file either way), else 0 at once, and the channel counts
    // as playing (or paused, or stopped, as the music commands say) while the decode runs.
    // UpdateMusic starts the tune once decoded.
    // A tune stopped, or replaced by another tune or by a sample played on channel 32, lets go
    // of its buffer at once.
    virtual int PlayMusic(String path, int flags);
    virtual int StopMusic();
    virtual int PauseMusic();
    virtual int ResumeMusic();
    virtual int MusicState();
    virtual int SetMusicVolume(float volume);

    // Deletes the discarded buffers that OpenAL lets go of; run before every load and play.
    static void FlushDiscarded();

    // Run once an update: a finished decode that the music channel waits for becomes its tune,
    // uploaded into OpenAL here and playing or paused as the channel is; one that failed leaves
    // the channel stopped and silent. Finished decodes nobody waits for are dropped with their
    // blocks. Every decode that failed, waited for or not, has its file named by the host here.
    void UpdateMusic();
    // Ends the device at the end of the program: waits for every music decode whose worker was
    // made (one not yet begun is skipped); stops and deletes every source, then deletes the
    // buffers of its samples and the discarded ones, as OpenAL wants before a device closes;
    // then closes the context and the device. Its samples no longer hold a buffer, so one freed
    // later touches nothing. Later calls find no device.
    void Close();

private:
    // The channel's record, or null outside 0..32.
    gxtkChannel* Channel(int channel);
    // True while the channel is the music channel and waits for its decode.
    bool WaitsForMusic(const gxtkChannel* ch) const;
    void StartSource(gxtkChannel* ch, gxtkSample* sample, int flags);
    // Lets go of the tune's buffer: off the music source, and deleted now unless another
    // source still holds it, in which case it waits on the discarded list.
    void ReleaseTune();
};

// ---- Audio module ------------------------------------------------------------------------------

// A loaded sound as the game holds it.
class c_Sound : public Object {
public:
    gxtkSample* m_sample = nullptr;

    c_Sound* m_new(gxtkSample* sample);
    c_Sound* m_new2();
    void mark() override;
};

// The device the module drives, set once at start; a collector root.
extern gxtkAudio* bb_audio_device;

int bb_audio_SetAudioDevice(gxtkAudio* device);
// Loads a data-folder sound; null when it cannot be opened or decoded.
c_Sound* bb_audio_LoadSound(String path);
// Plays a loaded sound; a null sound, or one without a sample, does nothing.
int bb_audio_PlaySound(c_Sound* sound, int channel, int flags);
int bb_audio_StopChannel(int channel);
int bb_audio_SetChannelVolume(int channel, float volume);
int bb_audio_SetChannelPan(int channel, float pan);
int bb_audio_SetChannelRate(int channel, float rate);
// 0, or -1 when the file cannot be loaded (the music that was playing stops either way).
int bb_audio_PlayMusic(String path, int flags);
int bb_audio_StopMusic();
int bb_audio_PauseMusic();
int bb_audio_ResumeMusic();
int bb_audio_SetMusicVolume(float volume);

// The audio module's defaults and collector roots, for the program's start-up.
void bb_audio_Defaults();
void bb_audio_Roots();
