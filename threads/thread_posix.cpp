// Worker threads on POSIX threads: default stack size, detached at once.
#include <pthread.h>

#include "threads/thread.h"

namespace {

struct Launch {
    void (*entry)(void*);
    void* arg;
};

void* trampoline(void* p) {
    Launch launch = *static_cast<Launch*>(p);
    delete static_cast<Launch*>(p);
    launch.entry(launch.arg);
    return nullptr;
}

}  // namespace

bool bbStartThread(void (*entry)(void*), void* arg) {
    Launch* launch = new Launch{entry, arg};
    pthread_t thread;
    if (pthread_create(&thread, nullptr, trampoline, launch) != 0) {
        delete launch;
        return false;
    }
    pthread_detach(thread);
    return true;
}
