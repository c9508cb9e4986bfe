// The application object: the check for the data folder before it is created, its start-up
// settings and the order of one update, in which the loader, the current screen, the overlay
// pages and the event pump run.
#include <cstdio>
#include <cstdlib>

#include "game/game.h"
#include "game/world.h"
#include "net/asyncevent.h"

namespace {

constexpr int kGameNumber = 533;
// The score scramble's key; the score server knows the same one.
constexpr char16_t kKeyword[] =
    u"Yhn dlpwy sjw uFIBgr9he, fYK Nw etPd f jMvxejwl of BRRRrrrumbles to help to zappe them al7.";
constexpr int kUpdateRate = 60;

}  // namespace

void game_RequireDataFolder() {
    if (bb_app__game->DataFolderFound()) return;
    std::fprintf(stderr, "Data folder not found: %s (the game cannot start without it)\n",
                 bb_app__game->DataFolder().c_str());
    std::exit(1);
}

c_MyGame* c_MyGame::m_new() {
    c_App::m_new();
    return this;
}

int c_MyGame::p_OnCreate() {
    bb_tova_TOVA_GameNum = kGameNumber;
    bb_tova_Rescramble();
    bb_tova_TOVA_Keyword = String(kKeyword);
    bb_tova_Rescramble();
    bb_tova_TOVA_AllowName = 1;
    bb_tova_TOVA_Levels = 3;
    bb_tova_isOuya = 0;
    bb_tova_TOVA_AllowMouseControl = 1;
    bb_tova_TOVA_MixControls = 1;
    bb_tova_HasQuit = 1;
    bb_app__updateRate = kUpdateRate;
    bb_app_SetUpdateRate(kUpdateRate);

    game_background(0, 0, 0);
    bb_tova_ResetDraw();

    bb_tova_TOVA_Loader = 1;
    bb_tova_TOVA_GameMode = 0;
    bb_tova_Load();
    bb_tova_LockKeys();  // nothing fires on the first frames

    bb_tova_TOVA_OptCred = 0;
    bb_tova_TOVA_MenuPos[kMenuPage] = 1;
    bb_tova_TOVA_MenuPos[kMenuListCursor] = 1;
    bb_tova_TOVA_MenuPos[kMenuCurtain] = bb_tova_jscrw - 32;

    game_ResetWorld();

    bb_tova_DefaultCredits();
    bb_tova_AddCredit(String(), String(), String(), String(), String(), -1);
    for (int i = 0; i < 10; ++i) bb_tova_Joy_Disable[i] = 0;

    p_SendScores(0);  // sends only once a name was entered
    bb_tova_TOVA_ForceSend = 0;
    return 0;
}

int c_MyGame::p_OnUpdate() {
    bb_tova_Sprtup = 0;
    bb_tova_ResetDraw();
    bb_tova_UpdateWorld();

    bool loading = false;
    if (bb_tova_TOVA_Loader > 0) {
        p_LoadScreen();
        loading = bb_tova_TOVA_Loader != 0;
    }
    if (!loading) {
        if (bb_tova_TOVA_GameMode == 0) {
            if (bb_tova_TOVA_OptCred == 0) {
                p_MainMenu();
                if (bb_tova_TOVA_EndofGame > 0) bb_tova_GameOver();
            }
        } else {
            // The title art slides in anew when the title returns.
            bb_tova_TOVA_MenuPos[kMenuTitleSlide] = -64;
            if (bb_tova_TOVA_OptCred == 0) {
                switch (bb_tova_TOVA_GameMode) {
                    case 1: p_GotoMenu(); break;
                    case 10:
                        if (bb_tova_TOVA_EndofGame > 0) {
                            bb_tova_TOVA_Paused = 0;
                            p_Game();
                        } else if (bb_tova_TOVA_Paused == 0) {
                            p_Game();
                        }
                        bb_tova_InGame();
                        break;
                    case 11: p_GotoGame(); break;
                    default: break;
                }
                if (bb_tova_TOVA_EndofGame > 0) bb_tova_GameOver();
            }
        }
        if (bb_tova_TOVA_OptCred == 1) bb_tova_Options(0);
        if (bb_tova_TOVA_OptCred == 2) bb_tova_Credits(0);
        if (bb_tova_TOVA_OptCred == 3) bb_tova_EnterName(0);
    }

    bb_tova_Buffer();
    if (bb_tova_TOVA_ForceSend == 1) {
        bb_tova_TOVA_CanSend = 1;
        p_SendScores(0);
        bb_tova_TOVA_ForceSend = 0;
    }
    if (!bb_asyncevent__current) bb_asyncevent_UpdateAsyncEvents();
    return 0;
}

int c_MyGame::p_OnRender() {
    bb_tova_RenderWorld(0);
    return 0;
}

int c_MyGame::p_OnResume() {
    bb_tova_TOVA_CanSend = 1;  // a send is allowed again after a suspension
    return 0;
}

void c_MyGame::mark() {
    c_App::mark();
    gc_mark_q(m_request);
}
