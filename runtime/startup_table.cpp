// The start-up table: every module global's default (bbInit) and the collector's roots
// (gc_mark). Each module adds its lines in its own section, in the order given here; the
// sections follow one fixed order that both functions share.
//
// bbInit stores without the write barrier: gc_mark queues every root right after it.
#include "graphics/graphics.h"
#include "host/host.h"
#include "net/asyncevent.h"
#include "runtime/runtime.h"

int bbInit() {
    // ---- Application module: bb_app__game, then the explicit zeros (bb_app__app, bb_app__delegate,
    //      bb_app__updateRate, bb_app__devWidth, bb_app__devHeight, bb_app__displayModes,
    //      bb_app__desktopMode), bb_input_device, bb_audio_device
    bb_app__game = BBGame::_game;
    bb_app__app = nullptr;
    bb_app__delegate = nullptr;
    bb_app__updateRate = 0;
    bb_app__devWidth = 0;
    bb_app__devHeight = 0;
    bb_app__displayModes = Array<c_DisplayMode*>();
    bb_app__desktopMode = nullptr;
    bb_input_device = nullptr;

    // ---- Graphics module: bb_graphics_context, then bb_graphics_device,
    //      bb_graphics_renderDevice and c_Image::m_DefaultFlags
    bb_graphics_context = (new c_GraphicsContext())->m_new();
    bb_graphics_device = nullptr;
    bb_graphics_renderDevice = nullptr;
    c_Image::m_DefaultFlags = 0;

    // ---- Framework, first block: bb_tova_TOVA_Keyword .. bb_tova_TOVA_Seed

    // ---- Random numbers
    bb_random_Seed = 1234;

    // ---- Framework, second block: bb_tova_TOVA_Score .. bb_tova_TOVA_GameVersion

    // ---- Asynchronous events: bb_asyncevent__sources, bb_asyncevent__current
    bb_asyncevent__sources = (new c_Stack3())->m_new();
    bb_asyncevent__current = nullptr;

    // ---- Framework, third block: bb_tova_TOVA_ImgD .. bb_tova_TOVA_NotifyID, then the
    //      framework's explicit zeros and empty strings

    // ---- Containers
    c_Stack3::m_NIL = nullptr;
    c_Stack2::m_NIL = String();
    return 0;
}

int gc_mark() {
    // ---- 1. Application and devices: bb_app__app, bb_app__delegate, bb_graphics_device,
    //      bb_graphics_context, bb_audio_device, bb_input_device, bb_app__displayModes,
    //      bb_app__desktopMode, bb_graphics_renderDevice
    gc_mark_q(bb_app__app);
    gc_mark_q(bb_app__delegate);
    gc_mark_q(bb_graphics_device);
    gc_mark_q(bb_graphics_context);
    gc_mark_q(bb_input_device);
    gc_mark_q(bb_app__displayModes);
    gc_mark_q(bb_app__desktopMode);
    gc_mark_q(bb_graphics_renderDevice);

    // ---- 2. Framework arrays: bb_tova_TOVA_Scramble .. bb_tova_Joy_Disable

    // ---- 3. Asynchronous event sources: bb_asyncevent__sources
    gc_mark_q(bb_asyncevent__sources);

    // ---- 4. Framework arrays: bb_tova_TOVA_ImgD .. bb_tova_paused

    // ---- 5. Interface references: bb_asyncevent__current, then c_Stack3::m_NIL
    gc_mark_q(bb_asyncevent__current);
    gc_mark_q(c_Stack3::m_NIL);
    return 0;
}
