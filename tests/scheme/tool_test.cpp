#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
    std::string output;
    int status;
};

// Runs the brask-scheme command with the given arguments and collects its standard output and error.
Outcome run_tool(const std::string& args) {
    std::string command = std::string(BRASK_SCHEME_TOOL) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {"popen failed", -1};
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

const std::string data = BRASK_SCHEME_TEST_DATA;

// The script loads its neighbour by name, without the extension, from another working directory.
TEST(Tool, PrintsTheWriteFormOfTheLastValue) {
    Outcome o = run_tool(data + "/tool_main.scm");
    EXPECT_EQ(o.output, "(49 \"hi\")\n");
    EXPECT_EQ(o.status, 0);
}

TEST(Tool, LaterFilesSeeEarlierDefinitionsAndErrorsEndTheRun) {
    Outcome o = run_tool(data + "/tool_defs.scm " + data + "/tool_error.scm");
    EXPECT_EQ(o.output, data + "/tool_error.scm: car: wrong type argument 1\n");
    EXPECT_EQ(o.status, 1);
}

TEST(Tool, DebugOutputIsOn) {
    Outcome o = run_tool(data + "/tool_display.scm");
    EXPECT_EQ(o.output, "shown\n5\n");
    EXPECT_EQ(o.status, 0);
}

TEST(Tool, MissingFile) {
    Outcome o = run_tool(data + "/no_such_file.scm");
    EXPECT_EQ(o.output, "cannot find " + data + "/no_such_file.scm\n");
    EXPECT_EQ(o.status, 1);
}

}  // namespace
