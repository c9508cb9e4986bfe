/*
 * Start sets the state word to running before handing run to bbStartThread. The worker's run calls
 * the body and only then stores finished, so a finished state means the body has returned.
 */
#include "threads/thread.h"

#include <cstdlib>

void BBThread::Start() {
    if (m_state.load(std::memory_order_acquire) == kRunning) return;
    m_result = nullptr;
    m_state.store(kRunning, std::memory_order_release);
    if (!bbStartThread(&BBThread::run, this)) {
        bbPrint(String(u"CreateThread failed!"));
        std::exit(-1);
    }
}

bool BBThread::IsRunning() { return m_state.load(std::memory_order_acquire) == kRunning; }

Object* BBThread::Result() { return m_result; }

void BBThread::SetResult(Object* result) { m_result = result; }

String BBThread::Strdup(const String& s) {
    // An empty string becomes a default String rather than a copy.
    if (s.Length() == 0) return String();
    return String(s.Data(), s.Length());
}

void BBThread::run(void* thread) {
    BBThread* self = static_cast<BBThread*>(thread);
    self->Run__UNSAFE__();
    self->m_state.store(kFinished, std::memory_order_release);
}
