// The application module's defaults and collector roots, which start-up sets and queues.
#include "app/app.h"

void bb_app_Defaults() {
    bb_app__app = nullptr;
    bb_app__delegate = nullptr;
}

void bb_app_Roots() {
    gc_mark_q(bb_app__app);
    gc_mark_q(bb_app__delegate);
}
