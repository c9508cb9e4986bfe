// OpenAL Soft's null backend, for the test programs and benchmarks that open the audio device: no
// sound card is needed and nothing is heard. Its config file, alsoft_null.conf beside this header,
// is read from the source tree.
#pragma once

// The config file's path.
const char* NullAudioConfig();
// Points ALSOFT_CONF at the config file; must run before the program's first OpenAL call. Says so
// on standard error when the file cannot be read (OpenAL Soft would then look for a real device).
void UseNullAudio();
