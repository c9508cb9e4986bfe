// The audio module's defaults and collector roots, which start-up sets and queues.
#include "audio/audio.h"

void bb_audio_Defaults() { bb_audio_device = nullptr; }

void bb_audio_Roots() { gc_mark_q(bb_audio_device); }
