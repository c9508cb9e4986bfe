/*
 * Runs a separate probe program in a forked child, with standard input, output and error
 * redirected to files in a temporary folder, then checks what it printed and how it ended. The
 * first argument to run_probe picks the probe's mode. The collected status is the exit code, or
 * 128 plus the signal number when the child was killed. The tests cover console printing, fatal
 * error messages, and the prompt written to standard error after each error. They also cover the
 * commands that prompt reads from standard input, signals that end in the same message and prompt,
 * and a refused allocation.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

struct ProbeRun {
    std::string out;
    std::string err;
    // Holds the exit code when the child exited. For a signal death it holds 128 plus the signal
    // number, so a killed probe (139 for signal 11) never reads as the 255 the fatal cases expect.
    int status;
};

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the probe with `input` on standard input (nullopt: /dev/null).
ProbeRun run_probe(std::vector<std::string> args, std::optional<std::string> input = std::nullopt) {
    TempFolder folder;
    // With no input, the probe reads /dev/null, so the prompt meets end of input on its first
    // read.
    std::string in_path = input ? folder.File("in") : "/dev/null";
    if (input) std::ofstream(in_path, std::ios::binary) << *input;
    std::string out_path = folder.File("out");
    std::string err_path = folder.File("err");

    pid_t child = fork();
    if (child == 0) {
        // Descriptors 0, 1 and 2 are replaced before exec so the probe inherits them. The output
        // files are created with mode 0600, so the parent can read them back.
        dup2(open(in_path.c_str(), O_RDONLY), 0);
        dup2(open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        std::vector<char*> argv{const_cast<char*>(FATAL_PROBE)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(FATAL_PROBE, argv.data());
        // execv returns only on failure. _exit leaves at once without running atexit handlers or
        // flushing stdio, so the copied test process never carries on in the child.
        _exit(127);
    }
    int status = 0;
    // Blocks until the child ends, so both output files are complete before they are read.
    waitpid(child, &status, 0);
    return {read_file(out_path), read_file(err_path),
            WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

// Text the probe writes to standard error each time it stops at the prompt; cases compare against
// it, or repeat it once per stop.
const std::string kPrompt = "{{~~(null)~~}}\n\n";
// Standard output for the error "boom": the message line followed by one blank line.
const std::string kBoom = "Vorlan Runtime Error : boom\n\n";

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace

TEST(Console, PrintWritesEachUnitAsUtf8AndStopsAtAZeroUnit) {
    ProbeRun run = run_probe({"print"});
    EXPECT_EQ(run.out, std::string("\n"
                                   "A\xC3\xA9\xE2\x82\xAC\n"
                                   "\xED\xA0\x80\n"
                                   "ab"
                                   "log\n"));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Fatal, EmptyMessageEndsNormallyWithoutOutput) {
    ProbeRun run = run_probe({"exit"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// Standard input is /dev/null here, so the single prompt meets end of input and the probe exits
// with 255 instead of 0.
TEST(Fatal, ErrorAtEndOfInputPrintsMessageAndPromptThenExits255) {
    ProbeRun run = run_probe({"error", "boom"});
    EXPECT_EQ(run.out, kBoom);
    EXPECT_EQ(run.err, kPrompt);
    EXPECT_EQ(run.status, 255);
}

TEST(Fatal, MessageTravelsAsZeroTerminated8BitText) {
    ProbeRun run = run_probe({"error-units"});
    EXPECT_EQ(run.out, "Vorlan Runtime Error : caf\xEF\xBF\xA9 ab\n\n");
    EXPECT_EQ(run.status, 255);
}

TEST(Fatal, PromptCommands) {
    struct Case {
        const char* name;
        std::string input;
        std::string out;
        std::string err;
        int status;
    };
    std::string long_ok = "?" + std::string(253, ' ') + "\n";   // 254 bytes and a line feed fit
    std::string too_long = "?" + std::string(254, ' ') + "\n";  // 255 bytes do not
    // A q line exits with 0. Only its first character counts, so "quit" works, but the line must
    // end in a line feed. End of input, a line that is too long, or a line that is not understood
    // all end the run with 255. A line that is not understood is echoed on standard output between
    // the question-mark markers with no line feed, and the q after it is never acted on. "?"
    // changes neither output. Each of r, e, l and s repeats the message and the prompt. For
    // example, "e l s q" gives four of each, then status 0.
    for (const Case& c : std::vector<Case>{
             {"help then quit", "?\nq\n", kBoom, kPrompt, 0},
             {"unknown command", "x\n", kBoom + "????? x ?????", kPrompt, 255},
             {"empty line", "\n", kBoom + "?????  ?????", kPrompt, 255},
             {"resume repeats the error", "r\n", repeat(kBoom, 2), repeat(kPrompt, 2), 255},
             {"e, l and s resume too", "e\nl\ns\nq\n", repeat(kBoom, 4), repeat(kPrompt, 4), 0},
             {"quit with text after it", "quit\n", kBoom, kPrompt, 0},
             {"line without line feed", "q", kBoom, kPrompt, 255},
             {"input ends after help", "?\n", kBoom, kPrompt, 255},
             {"longest line", long_ok + "q\n", kBoom, kPrompt, 0},
             {"line too long", too_long + "q\n", kBoom, kPrompt, 255},
             {"address 0 prints an empty line", "@0\nq\n", kBoom, kPrompt + "\n", 0},
             {"a live object prints its debug text", "@OBJ\n@ OBJ\nq\n", kBoom, kPrompt + repeat("+Object\n\n", 2), 0},
             {"an address the collector does not hold", "@1234\nq\n", kBoom + "????? @1234 ?????", kPrompt, 255},
             {"no address", "@zz\nq\n", kBoom + "????? @zz ?????", kPrompt, 255},
         }) {
        ProbeRun run = run_probe({"debug", c.input});
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.status, c.status) << c.name;
    }
}

TEST(Fatal, AtCommandRefusesACollectedObjectThatIsNoObject) {
    ProbeRun run = run_probe({"debug", "@ARR\nq\n"});
    // The refused address is printed in hex, and its value differs from run to run. So only the
    // start, checked with rfind at position 0, and the end of the output are compared.
    EXPECT_EQ(run.out.rfind(kBoom + "????? @0x", 0), 0u) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - 6), " ?????");
    EXPECT_EQ(run.status, 255);
}

TEST(Fatal, SignalsEndInTheSameMessageAndPrompt) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The modes "signal", "segv", "overflow" and "fpe" each end in a signal. "handler 10" gives
    // the text for a signal number with no message of its own. Every case must produce the same
    // message, the same prompt and status 255.
    for (const Case& c : std::vector<Case>{{{"signal", "11"}, "Memory access violation"},
                                           {{"signal", "4"}, "Illegal instruction"},
                                           {{"signal", "8"}, "Floating point exception"},
                                           {{"segv"}, "Memory access violation"},
                                           {{"overflow"}, "Memory access violation"},
                                           {{"fpe"}, "Floating point exception"},
                                           {{"handler", "10"}, "Unknown signal"}}) {
        ProbeRun run = run_probe(c.args);
        EXPECT_EQ(run.out, "Vorlan Runtime Error : " + c.message + "\n\n") << c.args[0];
        EXPECT_EQ(run.err, kPrompt) << c.args[0];
        EXPECT_EQ(run.status, 255) << c.args[0];
    }
    // Resuming after a signal works as it does after an error: the message and prompt come once
    // more, then q exits with 0.
    ProbeRun resumed = run_probe({"signal", "11"}, "r\nq\n");
    EXPECT_EQ(resumed.out, repeat("Vorlan Runtime Error : Memory access violation\n\n", 2));
    EXPECT_EQ(resumed.err, repeat(kPrompt, 2));
    EXPECT_EQ(resumed.status, 0);
}

TEST(Fatal, RefusedAllocationIsAFatalError) {
    ProbeRun run = run_probe({"oom"});
    EXPECT_EQ(run.out, "Vorlan Runtime Error : Out of memory (4000000032 bytes requested)\n\n");
    EXPECT_EQ(run.err, kPrompt);
    EXPECT_EQ(run.status, 255);
}
