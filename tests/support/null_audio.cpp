/*
 * Points OpenAL Soft at the null-backend config file named by NULL_AUDIO_CONF.
 */
#include "tests/support/null_audio.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* NullAudioConfig() {
    return NULL_AUDIO_CONF;
}

void UseNullAudio() {
    // A missing file is only reported; the variable is set anyway, replacing any earlier value.
    if (access(NULL_AUDIO_CONF, R_OK) != 0) {
        std::fprintf(stderr, "OpenAL Soft's null-backend config not readable: %s (%s)\n",
                     NULL_AUDIO_CONF, std::strerror(errno));
    }
    setenv("ALSOFT_CONF", NULL_AUDIO_CONF, 1);
}
