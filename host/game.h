// The platform-neutral host: the delegate interface into the game, the guarded dispatch of every
// host call, the collector step after it, and file and saved-state access.
#pragma once

#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "runtime/runtime.h"

// The game side as the host sees it: ten operations, all empty here.
class BBGameDelegate : public Object {
public:
    virtual void StartGame() {}
    virtual void SuspendGame() {}
    virtual void ResumeGame() {}
    virtual void UpdateGame() {}
    virtual void RenderGame() {}
    virtual void KeyEvent(int kind, int code) { (void)kind, (void)code; }
    virtual void MouseEvent(int kind, int button, float x, float y) { (void)kind, (void)button, (void)x, (void)y; }
    virtual void TouchEvent(int kind, int finger, float x, float y) { (void)kind, (void)finger, (void)x, (void)y; }
    virtual void MotionEvent(int kind, int data, float x, float y, float z) {
        (void)kind, (void)data, (void)x, (void)y, (void)z;
    }
    virtual void DiscardGraphics() {}
};

// A display mode as the host lists it; the last three fields are always 0.
class BBDisplayMode : public Object {
public:
    int width = 0;
    int height = 0;
    int depth = 0;
    int hertz = 0;
    int flags = 0;
};

class BBGame {
public:
    BBGame();
    virtual ~BBGame();

    static BBGame* _game;

    virtual void SetDelegate(BBGameDelegate* delegate);
    virtual BBGameDelegate* Delegate();
    virtual void SetKeyboardEnabled(bool enabled);
    virtual bool KeyboardEnabled();
    virtual void SetUpdateRate(int hertz);
    virtual int UpdateRate();
    virtual bool Started();
    virtual bool Suspended();
    virtual int Millisecs();
    virtual void GetDate(Array<int> date);
    // 0, or -1 when the file could not be made and -2 when it was not written whole; a failure
    // is said on standard error when its reason differs from the last one said (none after a
    // success or at the start), so a run of failures for one reason is said once.
    // While the state found at start is owed a copy (KeepUnreadableState) or could not be read,
    // each save first keeps the copy (or reads the file again, and copies it once it can): when
    // that fails the save is refused with -1, so the old file is never replaced before what it
    // holds is kept. A state reached through symbolic links is saved where they lead, and they
    // stay; a loop of them refuses the save.
    virtual int SaveState(String state);
    // The saved-state file's text (through its symbolic links), "" when there is none. The bytes
    // read are held for KeepUnreadableState; a file that exists but cannot be read (or is no
    // regular file, which is never opened) is said on standard error, gives "" and holds off the
    // saves.
    virtual String LoadState();
    // Keeps the bytes LoadState read, unchanged and with the original's permission bits (0777
    // only), as a copy beside the state, and says where on standard error: the game could not
    // take them whole, and its next save would replace them. A copy goes to the lowest free name
    // of kUnreadableStateFileName's numbered series (NumberedName), and no copy is ever
    // replaced; when a copy already holds the same bytes, that one is named and none is made (the
    // file the state's links lead to is the state, never a copy, whatever its name). A copy
    // that fails is said and owed to every later save.
    void KeepUnreadableState();
    virtual String LoadString(String path);
    virtual int CountJoysticks(bool update);
    virtual bool PollJoystick(int port, Array<float> joyx, Array<float> joyy, Array<float> joyz, Array<bool> buttons);
    virtual void OpenUrl(String url);
    virtual void SetMouseVisible(bool visible);
    virtual int GetDeviceWidth();
    virtual int GetDeviceHeight();
    virtual void SetDeviceWindow(int width, int height, int flags);
    virtual Array<BBDisplayMode*> GetDisplayModes();
    virtual BBDisplayMode* GetDesktopMode();
    virtual void SetSwapInterval(int interval);
    virtual String PathToFilePath(String path);
    virtual FILE* OpenFile(String path, String mode);
    // OpenFile for reading in byte mode; a data-folder name that cannot be opened is reported as
    // by ReportLoadFailure.
    FILE* OpenDataFile(String path);
    // A data-folder file that is missing or cannot be decoded gets one line on standard error,
    // naming it and the folder looked in, the first time it fails: a name that fails again is
    // not named again, and other names are not named. Main thread only.
    void ReportLoadFailure(String path);
    // The folder that data-folder names map to, as a UTF-8 path without a trailing "/", and
    // whether a folder is there.
    std::string DataFolder();
    bool DataFolderFound();
    virtual unsigned char* LoadData(String path, int* length);
    virtual unsigned char* LoadImageData(String path, int* width, int* height, int* depth);
    virtual unsigned char* LoadAudioData(String path, int* length, int* channels, int* format, int* hertz);
    [[noreturn]] virtual void Die(ThrowableObject* exception);
    virtual void gc_collect();

    // The guarded calls into the game.
    virtual void StartGame();
    virtual void SuspendGame();
    virtual void ResumeGame();
    virtual void UpdateGame();
    virtual void RenderGame();
    virtual void KeyEvent(int kind, int code);
    virtual void MouseEvent(int kind, int button, float x, float y);
    virtual void TouchEvent(int kind, int finger, float x, float y);
    virtual void MotionEvent(int kind, int data, float x, float y, float z);
    virtual void DiscardGraphics();

protected:
    BBGameDelegate* delegate = nullptr;
    bool keyboardEnabled = false;
    int updateRate = 0;
    bool started = false;
    bool suspended = false;

private:
    // Runs one delegate call: an uncaught ThrowableObject ends the process, and the collector
    // steps only when the outermost host call returns, never under game code still running.
    template <class Call>
    void Dispatch(Call call);
    int callDepth = 0;

    // The saved-state file as LoadState found it, until a save replaces it.
    struct FoundState {
        std::string bytes;
        unsigned mode;  // st_mode, for the permission bits of a copy
    };
    // Reads the saved-state file into foundState (left empty when there is none): "", or why the
    // file there could not be read.
    std::string ReadStateFile();
    // Keeps foundState as a copy, unless one holds its bytes already, and says so with copyOwed:
    // "", or where and why it could not be kept ("as <file>: <reason>", "beside it: ...").
    std::string KeepStateCopy();
    // Keeps what the old state holds before a save replaces it: "", or why the save must wait.
    std::string KeepOldState();
    std::optional<FoundState> foundState;
    std::string copyOwed;         // "", or why foundState is owed a copy: "not read whole", ...
    std::string stateUnreadable;  // "", or why the file there could not be read
    std::string saveFailureSaid;  // "", or the reason of the last failed save, said
    std::set<std::string> loadFailuresNamed;  // the data-folder names said so far
};

// The saved-state file, in the current directory, and the first name of the copies kept of
// states that could not be read whole: copies go to the first kUnreadableStateNames names of its
// numbered series (NumberedName: the name, then "-2", "-3", ...).
extern const char* const kStateFileName;
extern const char* const kUnreadableStateFileName;
extern const int kUnreadableStateNames;

// Run once at start-up, before the game can save: a save past a file size limit then fails with
// -2 and leaves the old state, instead of ending the process with SIGXFSZ; and the temporary
// files of saves (and copies) that earlier runs were killed in are removed, beside the state and
// beside the regular file its links lead to, but never the state's own file.
void PrepareSavedState();
