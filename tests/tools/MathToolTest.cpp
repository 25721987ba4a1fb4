// reelwright-math as designers run it: its output, its JSON and its exit codes. The tool is found next to the
// test program; the tests are skipped when it has not been built.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

std::string ToolPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto tool = self.parent_path() / "reelwright-math";
    return std::filesystem::exists(tool) ? tool.string() : std::string();
}

Outcome RunTool(const std::string& args) {
    Outcome o;
    const std::string errFile = (std::filesystem::temp_directory_path() / ("rwm-err-" + std::to_string(getpid()))).string();
    const std::string command = ToolPath() + " " + args + " 2>" + errFile;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) o.out.append(buffer, n);
    const int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    o.err = text.str();
    std::filesystem::remove(errFile);
    return o;
}

// The value of a key of a flat JSON object, as written.
std::string Field(const std::string& json, const std::string& key) {
    const auto at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return {};
    const auto start = at + key.size() + 3;
    const auto end = json.find_first_of(",}", start);
    return json.substr(start, end - start);
}

class MathToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (ToolPath().empty()) GTEST_SKIP() << "reelwright-math is not built next to the tests";
    }
};

TEST_F(MathToolTest, EvalPrintsTheWinsAsJson) {
    Outcome o = RunTool("eval --mode New3atk --lines 1 --json 'B1 B2 B3 B4 B5 / A1 A1 A1 A1 A1 / W W W W W'");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out,
              "{\"wins\":[{\"type\":\"A1\",\"num\":5,\"multiple\":1000,\"positive\":true,\"line\":[1,1,1,1,1]}],"
              "\"sum\":1000,\"coins\":100000,\"freeSpinTime\":0,\"spinMultiple\":1}\n");

    Outcome special = RunTool("eval --mode New3atkTheSnowMan --json Scatter B1 B2 B3 B4 / Scatter B2 B3 B4 B5 / Scatter B3 B4 B5 B1");
    EXPECT_EQ(special.code, 0) << special.err;
    EXPECT_NE(special.out.find("{\"type\":\"Scatter\",\"num\":3,\"multiple\":5,\"positive\":true,\"line\":[0]}"),
              std::string::npos) << special.out;
    EXPECT_EQ(Field(special.out, "freeSpinTime"), "10");
    EXPECT_EQ(Field(special.out, "coins"), "10");  // 100 x 5 / 50

    Outcome wilds = RunTool("eval --mode New1Vamo --lines 1 --json 'B1 B2 B3 B4 B5 / W W FreeSpin B1 B2 / B1 B2 B3 B4 B5'");
    EXPECT_NE(wilds.out.find("\"type\":\"None\",\"num\":2,\"multiple\":10"), std::string::npos) << wilds.out;
}

TEST_F(MathToolTest, EvalTextListsEveryRecordAndTheSideEffects) {
    Outcome o = RunTool("eval --mode New4Hexbrea --lines 1 'B1 B2 B3 B4 B2 / A1 W A1 W W / B2 B3 B4 B1 B3'");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.out.find("left to right"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("right to left"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("sum of multiples: 1000"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("FreeSpinTime 0"), std::string::npos) << o.out;
}

TEST_F(MathToolTest, BadInputPrintsTheUsageAndExitsWith2) {
    struct Case { const char* args; const char* message; };
    const Case cases[] = {
        {"eval --mode New3atk 'B1 B2 B3 B4 / A1 A1 A1 A1 A1 / W W W W W'", "row 1 has 4 cells"},
        {"eval --mode Old18200B7 'A1 A1 A1 / A1 X A1 / A1 A1 A1'", "row 2, cell 2: \"X\""},
        {"eval --mode Nowhere 'A1 A1 A1 / A1 A1 A1 / A1 A1 A1'", "Nowhere"},
        {"eval --mode Old2Money 'A1 A1 A1 / A1 A1 A1 / A1 A1 A1'", "Old2Money"},
        {"eval --mode New3atk --lines 0 'A1 A1 A1 A1 A1 / A1 A1 A1 A1 A1 / A1 A1 A1 A1 A1'", "--lines"},
        {"simulate --mode New3atk --spins ten", "--spins"},
        {"exact", "--mode"},
        {"", "subcommand"},
        {"frobnicate", "subcommand"},
    };
    for (const Case& c : cases) {
        Outcome o = RunTool(c.args);
        EXPECT_EQ(o.code, 2) << c.args;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.args << "\n" << o.err;
        EXPECT_NE(o.err.find("Usage"), std::string::npos) << c.args << "\n" << o.err;
    }
    EXPECT_EQ(RunTool("--help").code, 0);
}

TEST_F(MathToolTest, SimulateRepeatsItselfForTheSameSeedAndThreads) {
    const std::string args = "simulate --mode New4HexbreaTheSnowQueen --spins 300000 --threads 2 --seed 9 --json";
    Outcome a = RunTool(args);
    Outcome b = RunTool(args);
    ASSERT_EQ(a.code, 0) << a.err;
    for (const char* key : {"mode", "spins", "rtp", "rtpLow", "rtpHigh", "hitRate", "base", "free", "bonus", "BonusA4",
                            "BonusB"}) {
        EXPECT_FALSE(Field(a.out, key).empty()) << key;
        EXPECT_EQ(Field(a.out, key), Field(b.out, key)) << key;
    }
    EXPECT_FALSE(Field(a.out, "spinsPerSecond").empty());
    EXPECT_EQ(Field(a.out, "mode"), "\"New4Hexbrea\"");
}

TEST_F(MathToolTest, ExactAndStripsDescribeTheShippedStrips) {
    Outcome exact = RunTool("exact --mode New3atk --json");
    ASSERT_EQ(exact.code, 0) << exact.err;
    EXPECT_EQ(Field(exact.out, "combinations"), "28629151");
    EXPECT_NE(exact.out.find("\"freeSpin\":{\"mode\":\"New3atkFreeSpin\""), std::string::npos);
    Outcome strips = RunTool("strips --mode Old18200B7TinderBox");
    ASSERT_EQ(strips.code, 0) << strips.err;
    EXPECT_NE(strips.out.find("| Jackpot | 0 | 0 | 3 |"), std::string::npos) << strips.out;
    EXPECT_NE(strips.out.find("| Length | 72 | 72 | 72 |"), std::string::npos) << strips.out;
}

TEST_F(MathToolTest, ABrokenStripFileStopsThatMachineWithTheSpotNamed) {
    const std::string file = (std::filesystem::temp_directory_path() / ("rwm-strips-" + std::to_string(getpid()))).string();
    {
        std::ofstream out(file);
        std::string text;
        for (int i = 0; i < 160; ++i) text += (i ? "," : "") + std::string(i == 40 ? "A9" : "B1");
        out << text;
    }
    Outcome o = RunTool("exact --mode New3atk --strips " + file);
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("reel 2, position 9"), std::string::npos) << o.err;
    EXPECT_EQ(RunTool("exact --mode New2Fishman --json").code, 0);
    std::filesystem::remove(file);
}
}  // namespace
