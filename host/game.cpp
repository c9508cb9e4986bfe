// BBGame: the delegate, the flags and the guarded dispatch of host calls into the game.
#include "host/game.h"

#include <cstdlib>
#include <ctime>

BBGame* BBGame::_game = nullptr;

// The last BBGame constructed becomes _game. The destructor clears it only while it still points
// at that object.
BBGame::BBGame() { _game = this; }

BBGame::~BBGame() {
    if (_game == this) _game = nullptr;
}

void BBGame::SetDelegate(BBGameDelegate* d) { delegate = d; }
BBGameDelegate* BBGame::Delegate() { return delegate; }
void BBGame::SetKeyboardEnabled(bool enabled) { keyboardEnabled = enabled; }
bool BBGame::KeyboardEnabled() { return keyboardEnabled; }
void BBGame::SetUpdateRate(int hertz) { updateRate = hertz; }
int BBGame::UpdateRate() { return updateRate; }
bool BBGame::Started() { return started; }
bool BBGame::Suspended() { return suspended; }
int BBGame::Millisecs() { return 0; }

void BBGame::GetDate(Array<int> date) {
    int n = date.Length();
    // An empty array is left alone, and a shorter one gets only the leading fields: length 3 gets
    // year, month and day. The seventh field is always 0.
    if (n < 1) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int fields[7] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min,         local.tm_sec,     0};
    for (int i = 0; i < n && i < 7; ++i) date[i] = fields[i];
}

int BBGame::CountJoysticks(bool) { return 0; }
bool BBGame::PollJoystick(int, Array<float>, Array<float>, Array<float>, Array<bool>) { return false; }
void BBGame::OpenUrl(String) {}
void BBGame::SetMouseVisible(bool) {}
int BBGame::GetDeviceWidth() { return 0; }
int BBGame::GetDeviceHeight() { return 0; }
void BBGame::SetDeviceWindow(int, int, int) {}
Array<BBDisplayMode*> BBGame::GetDisplayModes() { return Array<BBDisplayMode*>(); }
BBDisplayMode* BBGame::GetDesktopMode() { return nullptr; }
void BBGame::SetSwapInterval(int) {}
unsigned char* BBGame::LoadImageData(String, int*, int*, int*) { return nullptr; }
unsigned char* BBGame::LoadAudioData(String, int*, int*, int*, int*) { return nullptr; }

void BBGame::Die(ThrowableObject*) {
    // Prints a fixed message and exits with status -1 without looking at the exception.
    bbPrint(String(u"Vorlan Runtime Error : Uncaught Vorlan Exception"));
    std::exit(-1);
}

void BBGame::gc_collect() {
    // The delegate is marked as a root before collecting, so it and what it marks survive.
    gc_mark(delegate);
    ::gc_collect();
}

template <class Call>
void BBGame::Dispatch(Call call) {
    // With no delegate there is neither a call nor a collection.
    if (!delegate) return;
    // Depth restores callDepth on every exit from the block. A dispatch nested inside game code
    // therefore does not collect; only the outermost one, back at depth 0, runs gc_collect.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    {
        Depth nested(callDepth);
        try {
            call();
        } catch (ThrowableObject* exception) {
            Die(exception);
        }
    }
    if (callDepth == 0) gc_collect();
}

void BBGame::StartGame() {
    // started is set before the call, so a start re-entered from game code is dropped.
    if (started) return;
    started = true;
    Dispatch([&] { delegate->StartGame(); });
}

void BBGame::SuspendGame() {
    // Suspend acts only when running and resume only when suspended. Each flag changes before the
    // delegate sees the call.
    if (!started || suspended) return;
    suspended = true;
    Dispatch([&] { delegate->SuspendGame(); });
}

void BBGame::ResumeGame() {
    if (!started || !suspended) return;
    suspended = false;
    Dispatch([&] { delegate->ResumeGame(); });
}

void BBGame::UpdateGame() {
    // Updates stop while suspended, but RenderGame and the input events still pass once the game
    // has started.
    if (!started || suspended) return;
    Dispatch([&] { delegate->UpdateGame(); });
}

void BBGame::RenderGame() {
    if (!started) return;
    Dispatch([&] { delegate->RenderGame(); });
}

void BBGame::KeyEvent(int kind, int code) {
    if (!started) return;
    Dispatch([&] { delegate->KeyEvent(kind, code); });
}

void BBGame::MouseEvent(int kind, int button, float x, float y) {
    if (!started) return;
    Dispatch([&] { delegate->MouseEvent(kind, button, x, y); });
}

void BBGame::TouchEvent(int kind, int finger, float x, float y) {
    if (!started) return;
    Dispatch([&] { delegate->TouchEvent(kind, finger, x, y); });
}

void BBGame::MotionEvent(int kind, int data, float x, float y, float z) {
    if (!started) return;
    Dispatch([&] { delegate->MotionEvent(kind, data, x, y, z); });
}

void BBGame::DiscardGraphics() {
    if (!started) return;
    Dispatch([&] { delegate->DiscardGraphics(); });
}
