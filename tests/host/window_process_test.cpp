// The real host in a real window under Xvfb: the test application runs as a child process; X
// input comes from xdotool and from x_window_tool, and its printed lines tell what the game saw.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using namespace std::chrono_literals;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a shell command and gives its standard output without the last newline.
std::string shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pipe) pclose(pipe);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

int count(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1)) {
        if (at == 0 || text[at - 1] == '\n') ++n;
    }
    return n;
}

// One run of a program with its standard output and error going to files.
class Child {
public:
    // display: the X display to use; empty runs the program with no DISPLAY at all.
    Child(std::vector<std::string> args, const std::string& display) {
        const pid_t parent = getpid();
        pid = fork();
        if (pid == 0) {
            // A test killed outright takes its programs with it; SIGTERM lets an X
            // server remove its socket and lock file on the way out.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(127);
            if (display.empty()) {
                unsetenv("DISPLAY");
            } else {
                setenv("DISPLAY", display.c_str(), 1);
            }
            chdir(folder.Path().c_str());
            dup2(open("/dev/null", O_RDONLY), 0);
            dup2(open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            dup2(open("err", O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string Out() { return read_file(folder.File("out")); }

    // Waits until the output holds the line `times` times.
    bool WaitFor(const std::string& line, int times = 1) {
        for (auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;) {
            if (count(Out(), line) >= times) return true;
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << "no line \"" << line << "\" in:\n" << Out();
        return false;
    }

    // The exit status (128 + signal for a signal), or -1 when it is still running after `limit`.
    int Status(std::chrono::seconds limit = 60s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (pid > 0 && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                std::this_thread::sleep_for(20ms);
            }
        }
        return exitStatus;
    }

    // Asks the program to end (SIGTERM) and gives its exit status, or -1 when it is still running
    // after ten seconds (the destructor then kills it).
    int End() {
        if (pid > 0) kill(pid, SIGTERM);
        return Status(10s);
    }

private:
    TempFolder folder;  // the program's working folder, with its output
    pid_t pid = -1;
    int exitStatus = -1;
};

// An X server of its own (Xvfb picks a free display and tells it through -displayfd), so that
// tests running in parallel never race for a display number. -noreset keeps a client that
// connects just as the last one leaves from being turned away during a server reset.
class XServer {
public:
    explicit XServer(const std::string& arguments) {
        std::vector<std::string> args = {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset"};
        std::istringstream words(arguments);
        for (std::string word; words >> word;) args.push_back(word);
        server = std::make_unique<Child>(args, "");
        for (auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;) {
            std::string out = server->Out();
            if (!out.empty() && out.back() == '\n') {
                out.pop_back();
                display = ":" + out;
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << "Xvfb did not start";
    }
    ~XServer() { Stop(); }

    // Ends the server as it asks to be ended, so that it removes its socket and lock file (a
    // killed server leaves them behind); gives its exit status, 0 for such an end. A server
    // still running ten seconds on is killed.
    int Stop() { return server->End(); }
    std::string display;

private:
    std::unique_ptr<Child> server;
};

// The test application's window, found by its exact title.
std::string find_window() { return shell("timeout 10 xdotool search --sync --onlyvisible --name '^Zarnoflicker$' | head -1"); }

std::string geometry(const std::string& window) {
    return shell("xdotool getwindowgeometry --shell " + window + " | grep -v WINDOW= | grep -v SCREEN= | tr '\\n' ' '");
}

void key(const std::string& window, const std::string& name) { shell("xdotool key --window " + window + " " + name); }
void x_tool(const std::string& args) { shell(std::string(X_WINDOW_TOOL) + " " + args); }

class Window : public ::testing::Test {
protected:
    // A 1366 x 768 screen of each test's own: on a shared one, what a test left in the server (a
    // quitting key whose release found no window) now and then lost a later test's key. xdotool
    // and the X tool reach it through DISPLAY.
    void SetUp() override { setenv("DISPLAY", screen.display.c_str(), 1); }
    void TearDown() override {
        child.reset();
        EXPECT_EQ(screen.Stop(), 0) << "the X server did not end cleanly";
    }
    XServer screen{"-screen 0 1366x768x24"};

    // The test application on the test's screen.
    Child& Start(std::vector<std::string> args = {WINDOW_APP}) {
        child = std::make_unique<Child>(args, screen.display);
        return *child;
    }
    std::unique_ptr<Child> child;
};

TEST_F(Window, OpensCentredAndTitledAndKeysReachTheInputDevice) {
    Child& app = Start();
    ASSERT_TRUE(app.WaitFor("update"));
    std::string window = find_window();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(shell("xdotool getwindowname " + window), "Zarnoflicker");
    EXPECT_EQ(geometry(window), "X=363 Y=144 WIDTH=640 HEIGHT=480 ");
    EXPECT_EQ(count(app.Out(), "window 1 640 480"), 1);
    key(window, "a");
    ASSERT_TRUE(app.WaitFor("hit 65"));
    key(window, "F4");
    EXPECT_EQ(app.Status(), 0);
    std::string out = app.Out();
    EXPECT_EQ(count(out, "key 1 65"), 1);
    EXPECT_EQ(count(out, "key 3 97"), 1);  // the typed letter, from the character callback
    EXPECT_EQ(count(out, "key 1 115"), 1);
}

// The left button is touch 0 too; a resized window is seen by the next update.
TEST_F(Window, ClicksAndResizingReachTheGame) {
    Child& app = Start();
    ASSERT_TRUE(app.WaitFor("update"));
    std::string window = find_window();
    shell("xdotool mousemove --window " + window + " 10 20 click 1");
    ASSERT_TRUE(app.WaitFor("mouse 5 0"));
    ASSERT_TRUE(app.WaitFor("hit 384"));
    EXPECT_EQ(count(app.Out(), "mouse 4 0"), 1);
    EXPECT_EQ(count(app.Out(), "hit 1"), 1);
    shell("xdotool windowsize " + window + " 800 600");
    ASSERT_TRUE(app.WaitFor("window 1 800 600"));
    key(window, "F4");
    EXPECT_EQ(app.Status(), 0);
}

TEST_F(Window, CloseButtonEndsWithStatusZeroThroughTheCloseCode) {
    Child& app = Start();
    ASSERT_TRUE(app.WaitFor("update"));
    x_tool("close " + find_window());
    EXPECT_EQ(app.Status(), 0);
    std::string out = app.Out();
    EXPECT_EQ(count(out, "key 1 432"), 1);
    EXPECT_EQ(count(out, "key 2 432"), 0);
}

TEST_F(Window, FocusLossSuspendsOnceAndItsReturnResumesOnce) {
    Child& app = Start();
    ASSERT_TRUE(app.WaitFor("update"));
    std::string window = find_window();
    x_tool("focus root");
    ASSERT_TRUE(app.WaitFor("suspend"));
    std::this_thread::sleep_for(200ms);
    x_tool("focus " + window);
    ASSERT_TRUE(app.WaitFor("resume"));
    key(window, "F4");
    EXPECT_EQ(app.Status(), 0);
    std::string out = app.Out();
    EXPECT_EQ(count(out, "suspend"), 1);
    EXPECT_EQ(count(out, "resume"), 1);
}

TEST_F(Window, FullScreenSwitchRecreatesTheWindowAtTheDesktopSize) {
    Child& app = Start();
    ASSERT_TRUE(app.WaitFor("update"));
    std::string window = find_window();
    key(window, "F11");
    ASSERT_TRUE(app.WaitFor("window 2 1366 768"));
    std::string full = find_window();
    EXPECT_NE(full, window);
    EXPECT_EQ(geometry(full), "X=0 Y=0 WIDTH=1366 HEIGHT=768 ");
    key(full, "F11");
    ASSERT_TRUE(app.WaitFor("window 3 640 480"));
    std::string back = find_window();
    EXPECT_EQ(geometry(back), "X=363 Y=144 WIDTH=640 HEIGHT=480 ");
    key(back, "F4");
    EXPECT_EQ(app.Status(), 0);
    EXPECT_EQ(count(app.Out(), "suspend"), 0);  // a new window suspends nothing until focused once
    // Releasing held keys asks GLFW only about keys it knows, so it reports no error.
    EXPECT_EQ(app.Out().find("GLFW Error"), std::string::npos);
}

// The application module with its devices: a frame drawn, focus regained, the close button.
TEST_F(Window, ApplicationModuleStartsDrawsResumesAndCloses) {
    Child& app = Start({WINDOW_APP, "app"});
    ASSERT_TRUE(app.WaitFor("update"));
    ASSERT_TRUE(app.WaitFor("render"));
    std::string window = find_window();
    x_tool("focus root");
    std::this_thread::sleep_for(200ms);
    x_tool("focus " + window);
    ASSERT_TRUE(app.WaitFor("resume"));
    key(window, "b");
    ASSERT_TRUE(app.WaitFor("hit 66"));
    x_tool("close " + window);
    EXPECT_EQ(app.Status(), 0);
    std::string out = app.Out();
    EXPECT_LT(out.find("create"), out.find("update"));
    EXPECT_EQ(count(out, "resume"), 1);
}

TEST_F(Window, WithoutAnApplicationThereIsNoMainLoop) {
    Child& app = Start({WINDOW_APP, "none"});
    EXPECT_EQ(app.Status(), 0);
    EXPECT_EQ(app.Out(), "");
}

TEST(Process, WithoutADisplayGlfwInitFailsWithStatusMinusOne) {
    Child app({WINDOW_APP}, "");
    EXPECT_EQ(app.Status(), 255);
    EXPECT_EQ(app.Out(), "GLFW Error: err=65544, msg=X11: The DISPLAY environment variable is missing\nglfwInit failed\n");
}

// An X server without GLX: GLFW starts, but no window with an OpenGL context can be made.
TEST(Process, WindowThatCannotBeCreatedAborts) {
    XServer noGl("-extension GLX -screen 0 640x480x24");
    Child app({WINDOW_APP}, noGl.display);
    EXPECT_EQ(app.Status(), 128 + SIGABRT);
    std::string out = app.Out();
    EXPECT_NE(out.find("GLFW Error: err=65542"), std::string::npos) << out;
    EXPECT_NE(out.find("glfwCreateWindow FAILED!\n"), std::string::npos) << out;
}

}  // namespace
