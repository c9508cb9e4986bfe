// The credits: a table of five-line cards, and the page that shows them one at a time over
// coloured rings with the coming cards' headings down the left edge.
#include <cmath>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

// Phase of the current card, stepped by advance_cycle and passed through tova_sin to scale the
// rings and the card.
int bb_tova_TOVA_CredTickA;
// Index in bb_tova_TOVA_Cred of the first line of the card on show, moved in steps of kCardLines.
int bb_tova_TOVA_CredTickB;

namespace {

constexpr int kCardLines = 5;
const char16_t kAuthor[] = u"Quillon";
const char16_t kToolchainSite[] = u"www.vorlan.example";

float clamp01(double v) { return tova_clamp(static_cast<float>(v), 0.0f, 1.0f); }

// True when the control is on in any block, since player -2 sums them all.
bool held(int control) { return bb_tova_PlayKey(control, -2) != 0.0f; }

// String i of the table, or the empty string outside it.
String line(int i) {
    // Out-of-range indices give an empty String, so a short table draws blank lines instead of
    // reading outside it.
    return i >= 0 && i < bb_tova_TOVA_Cred.Length() ? bb_tova_TOVA_Cred[i] : String();
}

// The phase gains 1 per frame, or 5 while any direction is held. Past 270 it drops by 360 and the
// next card comes up, so after the first card a card lasts 360 frames at rest and 72 while
// browsing. B returns to 0 once it reaches bb_tova_TOVA_Creds minus kCardLines.
void advance_cycle() {
    bool browsing =
        held(kCtlUp) || held(kCtlLeft) || held(kCtlRight) || held(kCtlDown);
    bb_tova_TOVA_CredTickA += browsing ? 5 : 1;
    if (bb_tova_TOVA_CredTickA > 270) {
        bb_tova_TOVA_CredTickA -= 360;
        bb_tova_TOVA_CredTickB += kCardLines;
    }
    if (bb_tova_TOVA_CredTickB >= bb_tova_TOVA_Creds - kCardLines) bb_tova_TOVA_CredTickB = 0;
}

// The kLatchClose latch is cleared only while nothing is pressed, and bb_tova_LockKeys sets every
// latch, so a held press clears bb_tova_TOVA_OptCred and plays kSfxChoose just once.
void close_on_press() {
    bool pressed = held(kCtlButton1) || held(kCtlButton2) || held(kCtlButton3) ||
                   held(kCtlBack) || bb_tova_mdAll > 0;
    if (!pressed) {
        bb_tova_kdis[kLatchClose] = 0;
    } else if (bb_tova_kdis[kLatchClose] == 0) {
        bb_tova_LockKeys();
        bb_tova_TOVA_OptCred = 0;
        bb_tova_PlaySFX(kSfxChoose);
    }
}

void header() {
    float w = static_cast<float>(bb_tova_jscrw), h = static_cast<float>(bb_tova_jscrh);
    bb_tova_ResetDraw();
    bb_tova_SetSize(0.5f);
    bb_tova_Text(96, 24, String(u"A Game by"), 1, 1);
    bb_tova_Text(96, 52, String(kAuthor), 1, 1);
    bb_tova_Text(96, 80, String(u"for"), 1, 1);
    bb_tova_SetSize(1);
    bb_tova_DrawImg(kImgIcons, 96, 128, 10);
    bb_tova_SetSize(0.5f);
    bb_tova_Text(w - 96, h - 128, String(u"Created using"), 1, 1);
    bb_tova_SetSize(1);
    bb_tova_DrawImg(kImgIcons, w - 96, h - 80, 9);
    bb_tova_SetSize(0.5f);
    bb_tova_Text(w - 96, h - 32, String(kToolchainSite), 1, 1);
}

// Each ring's size factor is clamp01(10 * s + c): with c = 9 it is 0 while s is at most -0.9, full
// from -0.8, and at s = -0.85 half, so the ring scale is 0.95. The offsets 9, 8.5, 8, 7.5 and the
// card's 6 bring the pieces in one after another as s rises from its low point.
void rings(double s, int ms, float cx, float cy) {
    bb_tova_SetCol(255, 255, 255, 0.1f);
    bb_tova_SetSize(1.9f * clamp01(10 * s + 9));
    bb_tova_DrawImg(kImgRings, cx, cy, 3);

    bb_tova_SetCol(255, 255, 0, 0.4f);
    bb_tova_SetSize(1.7f * clamp01(10 * s + 8.5));
    bb_tova_SetRot(ms / 22.0f);
    bb_tova_DrawImg(kImgRings, cx, cy, 1);

    float f = clamp01(10 * s + 8);
    bb_tova_SetCol(255, 128, 0, 0.4f);
    // The x scale follows a sine of the clock, so this ring narrows, flips and widens as if
    // turning, while y stays 1.5 times f.
    bb_tova_SetSize(static_cast<float>(1.5f * f * tova_sin(ms / 27.5f)), 1.5f * f);
    bb_tova_SetRot(ms / 11.5f);
    bb_tova_DrawImg(kImgRings, cx, cy, 0);

    bb_tova_SetCol(0, 128, 255, 0.4f);
    bb_tova_SetSize(1.3f * clamp01(10 * s + 7.5));
    bb_tova_SetRot(-ms / 15.0f);
    bb_tova_DrawImg(kImgRings, cx, cy, 2);
}

void card(double s, float cx, float cy) {
    float k = clamp01(10 * s + 6);
    bb_tova_ResetDraw();
    bb_tova_SetSize(0.75f * k);
    for (int i = 0; i < kCardLines; ++i) {
        bb_tova_Text(cx, cy + 32 * k * (i - 2), line(bb_tova_TOVA_CredTickB + i), 1, 1);
    }
}

// The headings of the cards that come next, fading out down the left edge.
void heading_list() {
    // With no cards the list is skipped, which keeps tova_rem from dividing by zero.
    if (bb_tova_TOVA_Creds <= 0) return;
    bb_tova_ResetDraw();
    bb_tova_SetSize(0.25f);
    for (int i = 0; i <= 16; ++i) {
        // Seventeen rows, with alpha falling from 0.8 on row 0 to 0 on row 16.
        bb_tova_Alpha(clamp01(0.05 * (16 - i)));
        // Row i shows the first line of the card 5 times i lines ahead, wrapping past the table's
        // end; row 0 is the heading of the card on show.
        int k = tova_rem(WrappingAdd(bb_tova_TOVA_CredTickB, 5 * i), bb_tova_TOVA_Creds);
        bb_tova_Text(8, bb_tova_jscrh - 192.0f + 12 * i, line(k), 0, 1);
    }
}

void corner() {
    float x = bb_tova_jscrw - 4.0f;
    bb_tova_ResetDraw();
    bb_tova_SetSize(0.5f);
    // Right-aligned at the top right: the games-played setting, then bb_tova_RealW and
    // bb_tova_RealH.
    bb_tova_Text(x, 4, String(u"Plays : ") + String(bb_tova_TOVA_Set[kSetGamesPlayed]), 2, 0);
    bb_tova_Text(x, 26, String(bb_tova_RealW) + String(u":") + String(bb_tova_RealH), 2, 0);
}

}  // namespace

int bb_tova_AddCredit(String l0, String l1, String l2, String l3, String l4, int row) {
    Array<String>& table = bb_tova_TOVA_Cred;
    int used = bb_tova_TOVA_Creds;
    // A full table takes no more cards; a row past the end appends.
    if (used < 0 || used > table.Length() - kCardLines) return 0;
    int at = used;
    // A row from 0 to used / 5 inserts there, and row used / 5 lands where an append would; any
    // other row appends.
    if (row >= 0 && row <= used / kCardLines) {
        at = row * kCardLines;
        // Copies from the last line down, so each line is moved before anything overwrites it.
        for (int i = used - 1; i >= at; --i) table[i + kCardLines] = table[i];
    }
    const String lines[kCardLines] = {l0, l1, l2, l3, l4};
    for (int i = 0; i < kCardLines; ++i) table[at + i] = lines[i];
    bb_tova_TOVA_Creds = used + kCardLines;
    return 0;
}

int bb_tova_DefaultCredits() {
    // The empty String e fills a card's blank lines.
    String e;
    bb_tova_AddCredit(String(u"A game by"), e, String(kAuthor), e, String(u"www.quillon.example"));
    bb_tova_AddCredit(String(u"Many thanks to"), e, String(u"Ada Brennick"),
                      String(u"for the wonderful"), String(u"Vorlan language"));
    bb_tova_AddCredit(String(u"Graphics"), e, String(u"Mostly by"), String(kAuthor), e);
    bb_tova_AddCredit(String(u"Font"), e, String(u"Brightline (Glowtype)"), String(u"by"),
                      String(u"Mira Tessaro"));
    bb_tova_AddCredit(String(u"Audio"), String(u"Sound Effects"), String(u"created with"),
                      String(u"Blipforge"), String(u"www.blipforge.example"));
    bb_tova_AddCredit(String(u"Sound Effects"), String(u"tweaked with"), String(u"Wavetrim"), e, e);
    bb_tova_AddCredit(String(u"Music"), String(u"Created with"), String(u"Loopwright"), e,
                      String(u"on iOS"));
    bb_tova_AddCredit(String(u"Backfund Supporters"), e, e, String(u"Tobias Reyne"),
                      String(u"Ines Calloway"));
    bb_tova_AddCredit(String(u"Backfund"), e, String(u"Join the Campaign"), e,
                      String(u"backfund.example/quillon"));
    bb_tova_AddCredit(String(u"Special Hello"), String(u"to"), String(u"Rosa Lindqvist"),
                      String(u"@rosal"), String(u"Thanks for Playing!"));
    bb_tova_AddCredit(String(u"Hello to"), String(u"everyone at"), String(u"Vorlan Forums"), e,
                      String(u"Thanks for sticking around!"));
    bb_tova_AddCredit(String(u"Thanks to"), String(u"Brisk"), String(u"and Tallow"),
                      String(u"for help with"), String(u"Line Collision"));
    return 0;
}

// The phase advances and the background is drawn before the press check; the pieces then draw in
// layer order, header, rings, card, heading list, corner.
int bb_tova_Credits(int background) {
    advance_cycle();
    int ms = tova_host->Millisecs();
    double s = tova_sin(static_cast<float>(bb_tova_TOVA_CredTickA));
    tova_PageBackground(background);
    close_on_press();
    header();
    // Halves the screen size in integers, converting to float after the division.
    float cx = static_cast<float>(bb_tova_jscrw / 2), cy = static_cast<float>(bb_tova_jscrh / 2);
    rings(s, ms, cx, cy);
    card(s, cx, cy);
    heading_list();
    corner();
    return 0;
}
