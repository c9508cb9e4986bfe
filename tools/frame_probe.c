// Preloaded into the game by tools/frame-gaps.sh; the game itself is unchanged. It notes when
// each frame is presented (the return of glfwSwapBuffers) and what came before it in that pass
// of the main loop: the updates (from the end of event polling to the start of the render, which
// is the render's glOrtho) and the render (from there to the swap), each in wall time and in CPU
// time of the main thread. At exit it writes one line per frame to $FRAME_PROBE_LOG:
//   presented_ms updates_wall_ms updates_cpu_ms render_wall_ms render_cpu_ms swap_wall_ms
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct {
    double presented, updates_wall, updates_cpu, render_wall, render_cpu, swap_wall;
} Frame;

enum { kMaxFrames = 1 << 18 };
static Frame frames[kMaxFrames];
static int frame_count;
static double events_wall, events_cpu, render_wall, render_cpu;
static int events_seen, render_seen;

static double now(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

static void* real(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "frame_probe: no %s to wrap\n", name);
        abort();
    }
    return f;
}

void glfwPollEvents(void) {
    static void (*poll)(void);
    if (!poll) poll = (void (*)(void))real("glfwPollEvents");
    poll();
    events_wall = now(CLOCK_MONOTONIC);
    events_cpu = now(CLOCK_THREAD_CPUTIME_ID);
    events_seen = 1;
}

void glOrtho(double left, double right, double bottom, double top, double near, double far) {
    static void (*ortho)(double, double, double, double, double, double);
    if (!ortho) ortho = (void (*)(double, double, double, double, double, double))real("glOrtho");
    render_wall = now(CLOCK_MONOTONIC);
    render_cpu = now(CLOCK_THREAD_CPUTIME_ID);
    render_seen = 1;
    ortho(left, right, bottom, top, near, far);
}

void glfwSwapBuffers(void* window) {
    static void (*swap)(void*);
    if (!swap) swap = (void (*)(void*))real("glfwSwapBuffers");
    double wall = now(CLOCK_MONOTONIC), cpu = now(CLOCK_THREAD_CPUTIME_ID);
    swap(window);
    if (frame_count == kMaxFrames) return;
    Frame* f = &frames[frame_count++];
    f->presented = now(CLOCK_MONOTONIC);
    f->swap_wall = f->presented - wall;
    if (render_seen) {
        f->render_wall = wall - render_wall;
        f->render_cpu = cpu - render_cpu;
        if (events_seen) {
            f->updates_wall = render_wall - events_wall;
            f->updates_cpu = render_cpu - events_cpu;
        }
    }
    events_seen = render_seen = 0;
}

__attribute__((destructor)) static void write_log(void) {
    const char* path = getenv("FRAME_PROBE_LOG");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    for (int i = 0; i < frame_count; ++i) {
        const Frame* f = &frames[i];
        fprintf(out, "%.3f %.3f %.3f %.3f %.3f %.3f\n", f->presented, f->updates_wall, f->updates_cpu,
                f->render_wall, f->render_cpu, f->swap_wall);
    }
    fclose(out);
}
