// OpenAL Soft's null backend for the benchmarks that play sound: no device is needed and nothing
// is heard.
#pragma once

// Points ALSOFT_CONF at a config that selects the null backend, kept in a private folder removed
// at the program's exit. Must run before the program's first OpenAL call; later calls do nothing.
void bench_use_null_audio();
