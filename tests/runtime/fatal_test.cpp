#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ProbeRun {
    std::string out;
    std::string err;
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
    char dir[] = "/tmp/fatal_probe.XXXXXX";
    EXPECT_NE(mkdtemp(dir), nullptr);
    std::string in_path = input ? std::string(dir) + "/in" : "/dev/null";
    if (input) std::ofstream(in_path, std::ios::binary) << *input;
    std::string out_path = std::string(dir) + "/out";
    std::string err_path = std::string(dir) + "/err";

    pid_t child = fork();
    if (child == 0) {
        dup2(open(in_path.c_str(), O_RDONLY), 0);
        dup2(open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        dup2(open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        std::vector<char*> argv{const_cast<char*>(FATAL_PROBE)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(FATAL_PROBE, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ProbeRun run{read_file(out_path), read_file(err_path), WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    if (input) unlink(in_path.c_str());
    rmdir(dir);
    return run;
}

const std::string kPrompt = "{{~~(null)~~}}\n\n";

}  // namespace

TEST(Fatal, ErrorAtEndOfInputPrintsMessageAndPromptThenExits255) {
    ProbeRun run = run_probe({"error", "boom"});
    EXPECT_EQ(run.out, "Vorlan Runtime Error : boom\n\n");
    EXPECT_EQ(run.err, kPrompt);
    EXPECT_EQ(run.status, 255);
}

TEST(Fatal, SignalsGiveTheirMessages) {
    ProbeRun run = run_probe({"signal", "11"});
    EXPECT_EQ(run.out, "Vorlan Runtime Error : Memory access violation\n\n");
    EXPECT_EQ(run.status, 255);
}
