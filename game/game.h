// The game: the application object c_MyGame, with its staged loader, title and difficulty
// menus, cave generator, play rules (player, bombs, crawlers, blasts, chain scoring, level end),
// the start and end of a game with the local score ranking, and the online score exchange.
#pragma once

#include "app/app.h"
#include "framework/tova.h"
#include "net/http.h"

class c_MyGame : public c_App, public virtual c_IOnHttpRequestComplete {
public:
    c_HttpRequest* m_request = nullptr;  // the score request in flight
    int m_targetCount = 0;               // crawlers in slots below this are the level's targets

    c_MyGame* m_new();

    // Life cycle (game/mygame.cpp).
    int p_OnCreate() override;
    int p_OnResume() override;
    int p_OnUpdate() override;
    int p_OnRender() override;
    void mark() override;

    // Loading screen, one step per update (game/loader.cpp).
    int p_LoadScreen();

    // Title screen and its pages (game/menus.cpp).
    int p_MainMenu();
    int p_Menu_A();
    int p_Menu_A_Plus();
    int p_Menu_Basic(Array<String> items);  // the 1-based entry chosen, or -1
    int p_TBut(float x, float y, String label, int mode, int h = 48);

    // A level and one update of play (game/cave.cpp, game/play.cpp, game/blast.cpp).
    int p_GetLev();
    int p_Game();

    // Start and end of a game (game/flow.cpp).
    int p_GotoGame();
    int p_GotoMenu();

    // Online scores (game/online.cpp).
    int p_SendScores(int mode);
    int p_GetURL(String url, String data, int flag);
    void p_OnHttpRequestComplete(c_HttpRequest* request) override;
    int p_ManageOnline(String text);

private:
    // What one play update has seen so far.
    struct PlayCounts {
        int blasts = 0;   // blast steps run
        int targets = 0;  // walking target crawlers
    };
    void walk(int slot, PlayCounts& counts);
    void blast(int slot, PlayCounts& counts);
    bool charge();
    void drop();
    void end_of_update(const PlayCounts& counts, bool charged);
};

// Framework flags that only this game reads or writes.
extern int bb_tova_TOVA_WebQueue;
extern int bb_tova_TOVA_HasBadges;

// The score server the game talks to, "host" or "host:port"; tests point it at 127.0.0.1.
String& game_ScoreServer();

// Where the score record goes: the escaped form of a scrambled record, and the record itself.
String game_EscapeScore(String text);
String game_ScoreRecord(int mode);

// Ends the program with status 1, after one line on standard error naming the folder it looked
// for, when the data folder is not there: without its font, images and sounds the game could
// only show an empty screen. A folder that lacks some files is no reason to stop.
void game_RequireDataFolder();

// Empties the world tables, particles and stars and clears the end of game, as creation and the
// start of every game do.
void game_ResetWorld();

// The local ranking of score s in difficulty g: its rank 0..4 among the best five, or -1,
// with the best, award and last-five lists updated.
int game_RankScore(int g, float s, float awards);
