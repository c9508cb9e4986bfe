/*
 * Writes a config that selects OpenAL Soft's null driver into a temporary folder and points
 * ALSOFT_CONF at it, once per program.
 */
#include "bench/null_audio.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/temp_folder.h"

void bench_use_null_audio() {
    static bool done = false;
    if (done) return;
    done = true;
    static const TempFolder folder;  // removed at exit
    std::string conf = folder.File("alsoft.conf");
    if (FILE* f = std::fopen(conf.c_str(), "w")) {
        std::fputs("[general]\ndrivers=null\n", f);
        std::fclose(f);
    }
    // The last argument 1 replaces any ALSOFT_CONF already set.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
}
