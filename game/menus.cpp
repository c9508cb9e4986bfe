// The title screen: sliding art, a diagonal curtain, the logo and the local score board, over
// either the main page (start, name, options, credits, quit) or the difficulty page.
#include <algorithm>
#include <vector>

#include "game/game.h"
#include "game/world.h"

int bb_tova_TOVA_HasBadges = 0;

namespace {

enum class Action { Badge, Start, Name, Options, Credits, Quit };

struct Row {
    String label;
    Action action;
};

bool key(int element) { return bb_tova_PlayKey(element, -2) != 0; }
bool latch_open() { return bb_tova_kdis[kLatchMenu] == 0; }
int& menu(int element) { return bb_tova_TOVA_MenuPos[element]; }

// Every menu action closes all latches and plays its sound.
void act(int sound) {
    bb_tova_LockKeys();
    bb_tova_PlaySFX(sound, -1, 1, 0);
}

void run_action(Action action) {
    act(kSfxChoose);
    switch (action) {
        case Action::Badge:
            bb_tova_TOVA_OptCred = 5;
            menu(kMenuOptionsTarget) = 128;  // the badges would open where the options do
            break;
        case Action::Start:
            menu(kMenuPage) = 2;
            menu(kMenuStartChosen) = 1;
            break;
        case Action::Name:
            bb_tova_TOVA_OptCred = 3;
            menu(kMenuNameCursor) = 0;
            break;
        case Action::Options:
            tova_OpenOptions();
            break;
        case Action::Credits:
            bb_tova_TOVA_OptCred = 2;
            break;
        case Action::Quit:
            bbError(String());
            break;
    }
}

// Row i has cursor value i; the badge, when shown, has -1 and is the first hit entry.
void main_page(c_MyGame& game, const std::vector<Row>& rows, float top, int h, float scale, bool badge) {
    int& cursor = menu(kMenuMainCursor);
    const int last = static_cast<int>(rows.size()) - 1;
    const float x = bb_tova_jscrw * 0.25f;
    struct Entry {
        int value;
        Action action;
        bool hit;
    };
    std::vector<Entry> entries;

    bb_tova_SetSize(scale, scale);
    for (int i = 0; i <= last; ++i) {
        int hit = game.p_TBut(x, top + static_cast<float>(h * i), rows[i].label, cursor == i ? 1 : 0, h);
        entries.push_back({i, rows[i].action, hit != 0});
    }
    if (badge) {
        bb_tova_SetSize(cursor == -1 ? 0.75f : 0.5f, cursor == -1 ? 0.75f : 0.5f);
        int hit = bb_tova_Button(kImgIcons, 32, static_cast<float>(bb_tova_jscrh / 2), 15);
        entries.insert(entries.begin(), {-1, Action::Badge, hit != 0});
    }

    // A press on an unselected entry only selects it.
    for (Entry& e : entries)
        if (e.hit && cursor != e.value && latch_open()) {
            cursor = e.value;
            act(kSfxMove);
            e.hit = false;
        }

    if (badge && key(kCtlLeft) && cursor >= 0 && latch_open()) {
        cursor = -1;
        act(kSfxMove);
    }
    if (badge && key(kCtlRight) && cursor == -1 && latch_open()) {
        cursor = 0;
        act(kSfxMove);
    }
    if (key(kCtlUp) && cursor > 0 && latch_open()) {
        --cursor;
        act(kSfxMove);
    }
    if (key(kCtlDown) && cursor < last && latch_open()) {
        ++cursor;
        act(kSfxMove);
    }
    bool confirm = key(kCtlButton1);

    if (!game_pointer_down() && !key(kCtlUp) && !key(kCtlDown) && !key(kCtlButton1) &&
        !key(kCtlButton2))
        bb_tova_kdis[kLatchMenu] = 0;

    for (const Entry& e : entries)
        if ((e.hit || (confirm && cursor == e.value)) && latch_open()) run_action(e.action);
}

// Where the two score boards rest once the curtain is open: side by side, right of the
// difficulty entries and below the logo in landscape, between the logo and the entries in
// portrait; as large as the room allows, up to the panel's own size.
struct BoardLayout {
    float scale, local_x, online_x, y;
};

BoardLayout board_layout(bool portrait) {
    constexpr float kPanel = 256, kGap = 8;
    const float w = static_cast<float>(bb_tova_jscrw), h = static_cast<float>(bb_tova_jscrh);
    // The logo's art ends 200 of its pixels below its centre; the widest entry, "> Normal",
    // ends 180 pixels right of the entries' x, and their glyphs stand 32 above the first row.
    const float logo_bottom = portrait ? 8 * 20 + 200 * 0.35f : 8 * 16 + 200 * 0.4f;
    const float entries_right = w * 0.25f + 192, entries_top = h - 3 * 48 - 32;
    BoardLayout b{};
    if (portrait) {
        b.scale = std::min({1.0f, (w - 3 * kGap) / (2 * kPanel),
                            (entries_top - logo_bottom - 2 * kGap) / kPanel});
        b.y = (logo_bottom + entries_top) / 2;
        b.online_x = w / 2 - kGap / 2 - kPanel / 2 * b.scale;
        b.local_x = w / 2 + kGap / 2 + kPanel / 2 * b.scale;
    } else {
        b.scale = std::min({1.0f, (w - entries_right - 3 * kGap) / (2 * kPanel),
                            (h - logo_bottom - 2 * kGap) / kPanel});
        b.y = h - kGap - kPanel / 2 * b.scale;
        b.local_x = w - kGap - kPanel / 2 * b.scale;
        b.online_x = b.local_x - kPanel * b.scale - kGap;
    }
    return b;
}

// The boards slide in with the curtain, the local one from the right and the online one from
// the left, and stand off the screen while it is closed (q = 0; open, q = -2 jscrw).
void draw_boards(int q, bool portrait) {
    const BoardLayout b = board_layout(portrait);
    const float slide = static_cast<float>(2 * bb_tova_jscrw + q);
    bb_tova_Draw_Scoreboard(b.local_x + slide, b.y, 1, 0, b.scale);
    // The online panel is drawn mirrored about the screen's middle from the x it is given.
    bb_tova_Draw_Scoreboard(bb_tova_jscrw - (b.online_x - slide), b.y, 0, 1, b.scale);
}

}  // namespace

int c_MyGame::p_TBut(float x, float y, String label, int mode, int h) {
    float end = 0;
    if (mode == 0) end = static_cast<float>(bb_tova_Text(x, y, label, 0, 1));
    if (mode == 1) end = static_cast<float>(bb_tova_Text(x, y, String(u"> ") + label, 0, 1));
    return bb_tova_MouseIn(x, y - static_cast<float>((h - 8) / 2), end - x, static_cast<float>(h - 8));
}

int c_MyGame::p_Menu_A() {
    bool quit = bb_tova_HasQuit == 1;
    std::vector<Row> rows = {{String(u"Start Game"), Action::Start},
                             {String(u"Options"), Action::Options},
                             {String(u"Credits"), Action::Credits}};
    if (quit) rows.push_back({String(u"Quit"), Action::Quit});
    main_page(*this, rows, static_cast<float>(bb_tova_jscrh - (quit ? 192 : 144)), 48, 1.0f,
              bb_tova_TOVA_HasBadges == 1);
    return 0;
}

int c_MyGame::p_Menu_A_Plus() {
    bool quit = bb_tova_HasQuit == 1;
    std::vector<Row> rows = {{String(u"Start Game"), Action::Start},
                             {String(u"Name - ") + bb_tova_MyName(), Action::Name},
                             {String(u"Options"), Action::Options},
                             {String(u"Credits"), Action::Credits}};
    if (quit) rows.push_back({String(u"Quit"), Action::Quit});
    main_page(*this, rows, static_cast<float>(bb_tova_jscrh - (quit ? 200 : 160)), 40, 0.75f, false);
    return 0;
}

int c_MyGame::p_Menu_Basic(Array<String> items) {
    const int n = items.Length();
    bb_tova_TOVA_Levels = n;
    menu(kMenuCurtain) += 32;
    menu(kMenuListLength) = n;
    int& cursor = menu(kMenuListCursor);
    const float x = bb_tova_jscrw * 0.25f;
    int result = -1;

    std::vector<bool> hits;
    for (int i = 1; i <= n; ++i)
        hits.push_back(p_TBut(x, static_cast<float>(bb_tova_jscrh - 48 * n + 48 * (i - 1)), items[i - 1],
                              cursor == i - 1 ? 1 : 0, 48) != 0);
    for (int i = 1; i <= n; ++i) {
        if (!latch_open()) break;
        if (cursor == i - 1 && (key(kCtlButton1) || hits[i - 1])) {
            result = i;
            act(kSfxChoose);
        } else if (cursor != i - 1 && hits[i - 1]) {
            // A press on another entry only selects it.
            cursor = i - 1;
            act(kSfxMove);
        }
    }

    if (key(kCtlUp) && latch_open()) {
        --cursor;
        act(kSfxMove);
    } else if (key(kCtlDown) && latch_open()) {
        ++cursor;
        act(kSfxMove);
    }
    if (cursor < 0) cursor = n - 1;
    if (cursor >= n) cursor = 0;

    bb_tova_Alpha(0.75f);
    bb_tova_SetSize(1, 1);
    bool back = bb_tova_Button(kImgIcons, 64, 64, 11) != 0 || key(kCtlButton2) ||
                key(kCtlButton3) || key(kCtlBack);
    if (back && latch_open()) {
        menu(kMenuPage) = 1;
        act(kSfxChoose);
    }

    if (!game_pointer_down() && !key(kCtlUp) && !key(kCtlDown) && !key(kCtlButton1) &&
        !key(kCtlButton2) && !key(kCtlButton3) && !key(kCtlBack))
        bb_tova_kdis[kLatchMenu] = 0;
    return result;
}

int c_MyGame::p_MainMenu() {
    const int P = menu(kMenuTitleSlide);
    const int q = -2 * menu(kMenuCurtain);
    const int w2 = bb_tova_jscrw / 2, h2 = bb_tova_jscrh / 2;

    game_background(80, 140, 80);
    if (!game_pointer_down()) bb_tova_kdis[kLatchTitle] = 0;

    if (menu(kMenuTitleSlide) <= 139) menu(kMenuTitleSlide) += 4;
    if (menu(kMenuTitleSlide) > 140) menu(kMenuTitleSlide) = 140;

    // The title art drops in from above, comes in from the left and rises from below.
    bb_tova_SetSize(0.85f, 0.85f);
    bb_tova_DrawImg(kImgTitleArt, static_cast<float>(w2), static_cast<float>(h2 - 8 * std::max(140 - P, 0)), 0);
    bb_tova_DrawImg(kImgTitleArt, static_cast<float>(w2 - 8 * std::max(120 - P, 0)), static_cast<float>(h2), 2);
    bb_tova_DrawImg(kImgTitleArt, static_cast<float>(w2), static_cast<float>(h2 + 8 * std::max(100 - P, 0)), 1);

    if (menu(kMenuPage) == 2) {
        Array<String> levels(3);
        levels[0] = String(u"Easy");
        levels[1] = String(u"Normal");
        levels[2] = String(u"Hard");
        int r = p_Menu_Basic(levels);
        if (r >= 0) {
            bb_tova_TOVA_GameType = r;
            bb_tova_TOVA_GameMode = 11;
            bb_tova_GuessControlMethod();
        }
    }

    tova_Curtain(static_cast<float>(q), 100);
    bb_tova_ResetDraw();

    if (menu(kMenuPage) == 1) {
        if (bb_tova_TOVA_AllowName == 0) p_Menu_A();
        if (bb_tova_TOVA_AllowName == 1) p_Menu_A_Plus();
        menu(kMenuCurtain) = TruncToInt(static_cast<float>(menu(kMenuCurtain) - 32));
    }
    menu(kMenuCurtain) = std::clamp(menu(kMenuCurtain), 0, bb_tova_jscrw);
    bb_tova_ResetDraw();

    int m = std::max(100 - P, 0);
    bool portrait = bb_tova_TOVA_Orientation == 1;
    float logo = portrait ? 0.35f : 0.4f;
    bb_tova_SetSize(logo, logo);
    bb_tova_DrawImg(kImgTitleLogo, static_cast<float>(w2), static_cast<float>(8 * ((portrait ? 20 : 16) - m)), 0);
    bb_tova_SetSize(1, 1);
    bb_tova_DrawImg(kImgIcons, static_cast<float>(bb_tova_jscrw - 64), 48, 10);
    draw_boards(q, portrait);
    return 0;
}
