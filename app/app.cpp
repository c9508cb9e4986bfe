// The application object: one per program, made with its delegate; back and close requests end
// the program.
#include "app/app.h"

c_App* bb_app__app = nullptr;
c_GameDelegate* bb_app__delegate = nullptr;

c_App* c_App::m_new() {
    if (bb_app__app) bbError(String(u"App has already been created"));
    gc_assign(bb_app__app, this);
    gc_assign(bb_app__delegate, (new c_GameDelegate())->m_new());
    bb_app__game->SetDelegate(bb_app__delegate);
    return this;
}

int c_App::p_OnBack() { bb_app_EndApp(); }
int c_App::p_OnClose() { bb_app_EndApp(); }
