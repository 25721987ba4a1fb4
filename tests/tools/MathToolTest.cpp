// reelwright-math as designers run it: its output, its JSON and its exit codes. The tool is found next to the
// test program; the tests are skipped when it has not been built.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "EngineFixture.h"

namespace {
using Json = nlohmann::ordered_json;

// The code stays -1 when the pipe cannot be opened or the command does not exit normally. That
// differs from the 0, 1 and 2 the tests expect, so a run that never happened cannot pass for a
// good one.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Follows the link to the running test program, so the lookup does not depend on the working
// directory. It gives an empty string when the link cannot be read or no tool sits beside the
// program, and SetUp turns that into a skip.
std::string ToolPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto tool = self.parent_path() / "reelwright-math";
    return std::filesystem::exists(tool) ? tool.string() : std::string();
}

// Runs the tool through the shell, so quoting in args matters: a window in single quotes arrives
// as one argument, an unquoted one as a word per cell and slash. popen hands back one stream only,
// so stdout comes through the pipe and stderr goes by way of a temporary file.
Outcome RunTool(const std::string& args) {
    Outcome o;
    // The process id keeps test programs running side by side from overwriting each other's error
    // text. Within one process the runs follow one another, so they can share the name.
    const std::string errFile = (std::filesystem::temp_directory_path() / ("rwm-err-" + std::to_string(getpid()))).string();
    const std::string command = ToolPath() + " " + args + " 2>" + errFile;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) o.out.append(buffer, n);
    // pclose waits for the command to end and returns a wait status, not the exit code: on Linux
    // an exit with 2 arrives as 512 and has to be unpacked. The pipe is read to its end first,
    // because a command blocked on a full pipe would never finish.
    const int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose, when the command has ended and its error text is complete.
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    o.err = text.str();
    std::filesystem::remove(errFile);
    return o;
}

// The JSON a run printed; a discarded value (which fails every comparison) when it is not JSON.
Json Parsed(const Outcome& o) { return Json::parse(o.out, nullptr, false); }

// Binary mode keeps carriage returns and control bytes as given. The stream closes on return, so
// the whole text is in the file before the tool is started on it.
void WriteFile(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Joins n copies with commas and leaves none at the end: Names("A1", 3) gives "A1,A1,A1", and n =
// 0 gives an empty string.
std::string Names(const std::string& name, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + name;
    return text;
}

class MathToolTest : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so no test has to check for the
    // tool itself.
    void SetUp() override {
        if (ToolPath().empty()) GTEST_SKIP() << "reelwright-math is not built next to the tests";
    }
    TempFolder folder;
};

TEST_F(MathToolTest, EvalPrintsTheWinsAsJson) {
    // With one line only the middle row plays, which is why the record's line is 1 on every reel
    // and the wilds of the bottom row add nothing. At the default bet of 100 the coins are 100 x
    // 1000 / 1 = 100000.
    Outcome o = RunTool("eval --mode New3atk --lines 1 --json 'B1 B2 B3 B4 B5 / A1 A1 A1 A1 A1 / W W W W W'");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(Parsed(o), Json::parse(R"({"wins":[{"type":"A1","num":5,"multiple":1000,"positive":true,"line":[1,1,1,1,1]}],
                                         "sum":1000,"coins":100000,"freeSpinTime":0,"spinMultiple":1})"))
        << o.out;
    EXPECT_EQ(o.out.back(), '\n');

    // The window is left unquoted on purpose: the shell splits it into separate words and eval has
    // to join them again. The name is a machine's rather than a mode's, which --mode takes as
    // well.
    Outcome special = RunTool("eval --mode New3atkTheSnowMan --json Scatter B1 B2 B3 B4 / Scatter B2 B3 B4 B5 / Scatter B3 B4 B5 B1");
    EXPECT_EQ(special.code, 0) << special.err;
    const Json s = Parsed(special);
    ASSERT_TRUE(s.is_object()) << special.out;
    EXPECT_EQ(s["wins"][0], Json::parse(R"({"type":"Scatter","num":3,"multiple":5,"positive":true,"line":[0]})"));
    EXPECT_EQ(s["freeSpinTime"], 10);
    EXPECT_EQ(s["coins"], 10);  // 100 x 5 / 50

    // The FreeSpin cuts the line off after two wilds. The wilds then stand for no symbol, so the
    // record is expected to carry the type None with a count of 2 and still pay.
    Outcome wilds = RunTool("eval --mode New1Vamo --lines 1 --json 'B1 B2 B3 B4 B5 / W W FreeSpin B1 B2 / B1 B2 B3 B4 B5'");
    const Json w = Parsed(wilds);
    ASSERT_TRUE(w.is_object()) << wilds.out;
    EXPECT_EQ(w["wins"][0]["type"], "None");
    EXPECT_EQ(w["wins"][0]["num"], 2);
    EXPECT_EQ(w["wins"][0]["multiple"], 10);
}

TEST_F(MathToolTest, EvalTextListsEveryRecordAndTheSideEffects) {
    // The middle row wins read from either end, and this mode is expected to list a record for
    // each direction. The sum covers all the records together.
    Outcome o = RunTool("eval --mode New4Hexbrea --lines 1 'B1 B2 B3 B4 B2 / A1 W A1 W W / B2 B3 B4 B1 B3'");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.out.find("left to right"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("right to left"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("sum of multiples: 1000"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("FreeSpinTime 0"), std::string::npos) << o.out;
    // Decimal, whatever the leading zeros.
    EXPECT_NE(RunTool("eval --mode New3atk --lines 010 'A1 A1 A1 A1 A1 / A1 A1 A1 A1 A1 / A1 A1 A1 A1 A1'").out.find("10 lines"),
              std::string::npos);
}

// Every refusal has to do four things: exit with 2, name the fault on stderr, print the usage
// there too, and leave stdout empty so that a script reading the output never takes an error for a
// result.
TEST_F(MathToolTest, BadInputPrintsTheUsageAndExitsWith2) {
    // A well-formed window for a five-reel mode, so that only the option under test can be the
    // reason for the refusal. The leading blank lets it be appended straight to an option's value.
    const std::string window = " 'A1 A1 A1 A1 A1 / A1 A1 A1 A1 A1 / A1 A1 A1 A1 A1'";
    struct Case { std::string args; const char* message; };
    // Many numbers sit just past a limit: 1125899906842625 is 2^50 + 1 and 18446744073709551616 is
    // 2^64. A bet of 9223372036854775807 still fits 64 bits, so it passes as a number and is
    // refused later as too large for the mode, with another message than a bet that does not fit
    // at all. Rows and cells in the messages count from 1.
    const Case cases[] = {
        {"eval --mode New3atk 'B1 B2 B3 B4 / A1 A1 A1 A1 A1 / W W W W W'", "row 1 has 4 cells"},
        {"eval --mode Old18200B7 'A1 A1 A1 / A1 X A1 / A1 A1 A1'", "row 2, cell 2: \"X\""},
        {"eval --mode Nowhere 'A1 A1 A1 / A1 A1 A1 / A1 A1 A1'", "Nowhere"},
        {"eval --mode Old2Money 'A1 A1 A1 / A1 A1 A1 / A1 A1 A1'", "Old2Money"},
        {"eval --mode New3atk --lines 0" + window, "--lines: 0 is out of range (1 to 50)"},
        {"eval --mode New3atk --lines 1.5" + window, "--lines: \"1.5\" is not a whole number"},
        {"eval --mode New3atk --lines 0x10" + window, "--lines: \"0x10\" is not a whole number"},
        {"eval --mode New3atk --bet 0" + window, "--bet: 0 is out of range"},
        {"eval --mode New3atk --bet -5" + window, "--bet: -5 is out of range"},
        {"eval --mode New3atk --bet 1e3" + window, "--bet: \"1e3\" is not a whole number"},
        {"eval --mode New3atk --bet inf" + window, "--bet: \"inf\" is not a whole number"},
        {"eval --mode New3atk --bet nan" + window, "--bet: \"nan\" is not a whole number"},
        {"eval --mode New3atk --bet ' 5'" + window, "--bet: \" 5\" is not a whole number"},
        {"eval --mode New3atk --bet 99999999999999999999" + window, "--bet: 99999999999999999999 is out of range"},
        {"eval --mode New3atk --bet 9223372036854775807" + window, "--bet 9223372036854775807 is too large"},
        {"simulate --mode New3atk --spins ten", "--spins"},
        {"simulate --mode New3atk --spins 1e6", "--spins: \"1e6\" is not a whole number"},
        {"simulate --mode New3atk --spins -inf", "--spins: \"-inf\" is not a whole number"},
        {"simulate --mode New3atk --spins 1125899906842625", "--spins: 1125899906842625 is out of range"},
        {"simulate --mode New3atk --seed -1", "--seed: -1 is out of range (0 to 18446744073709551615)"},
        {"simulate --mode New3atk --seed 18446744073709551616", "--seed: 18446744073709551616 is out of range"},
        {"simulate --mode New3atk --threads 99999999999", "--threads: 99999999999 is out of range (1 to 256)"},
        {"exact --mode New3atk --threads NaN", "--threads: \"NaN\" is not a whole number"},
        {"simulate --mode New3atk --bet 0", "--bet: 0 is out of range"},
        {"exact --mode New3atk --bet -3", "--bet: -3 is out of range"},
        {"par --mode New3atk --bet 2.5", "--bet: \"2.5\" is not a whole number"},
        {"simulate --mode New4Hexbrea --bet 9223372036854775807", "--bet 9223372036854775807 is too large for New4Hexbrea"},
        {"simulate --mode New1Vamo --bet 4611686018427387904", "is too large for New1VamoFreeSpin"},
        {"exact --mode Old18200B7 --bet 9223372036854775807", "is too large"},
        {"par --mode New2Fishman --bet 9223372036854775807", "is too large"},
        {"par --mode New3atk --spins 0", "--spins: 0 is out of range"},
        {"exact", "--mode"},
        {"", "subcommand"},
        {"frobnicate", "subcommand"},
    };
    // The checks are EXPECTs, so one failing case does not hide those after it, and each prints
    // its arguments to tell which case it was.
    for (const Case& c : cases) {
        Outcome o = RunTool(c.args);
        EXPECT_EQ(o.code, 2) << c.args;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.args << "\n" << o.err;
        EXPECT_NE(o.err.find("Usage"), std::string::npos) << c.args << "\n" << o.err;
        EXPECT_TRUE(o.out.empty()) << c.args << "\n" << o.out;
    }
    // Help that was asked for is a success, unlike the usage printed after an error.
    EXPECT_EQ(RunTool("--help").code, 0);
}

// The largest bet eval accepts values every window without overflow, and one coin more is refused.
TEST_F(MathToolTest, EvalTakesBetsUpToTheLargestOneThatCannotOverflow) {
    struct Case { const char* mode; const char* window; };
    const Case cases[] = {
        {"New3atk --lines 1", "B1 B2 B3 B4 B5 / A1 A1 A1 A1 A1 / W W W W W"},
        {"New3atkFreeSpin", "W W W W W / W W W W W / W W W W W"},
        {"New1VamoFreeSpin", "FreeSpin FreeSpin FreeSpin FreeSpin FreeSpin / A1 A1 A1 A1 A1 / W W W W W"},
        {"New4Hexbrea", "A1 A1 A1 A1 A1 / A1 A1 A1 A1 A1 / A1 A1 A1 A1 A1"},
        {"New2Fishman", "W W W W W / W W W W W / Scatter Scatter Scatter Scatter Scatter"},
        {"Old18200B7", "A1 A1 A1 / A1 A1 A1 / A1 A1 A1"},
    };
    for (const Case& c : cases) {
        // --bet comes last and ends in a blank, so each run below only has to append its number.
        const std::string args = std::string("eval --mode ") + c.mode + " --json '" + c.window + "' --bet ";
        // The largest 64-bit bet is sure to be refused, and the refusal states the limit. The test
        // takes the limit from there instead of keeping its own copy for each mode.
        Outcome refused = RunTool(args + "9223372036854775807");
        ASSERT_EQ(refused.code, 2) << c.mode;
        const auto at = refused.err.find("the bet is at most ");
        ASSERT_NE(at, std::string::npos) << refused.err;
        // 19 is the length of "the bet is at most ", so the text starts at the number. stoll stops
        // at the first character that is not a digit, so whatever follows does no harm.
        const int64_t largest = std::stoll(refused.err.substr(at + 19));
        ASSERT_GT(largest, 1'000'000'000) << c.mode;  // far above any bet of the game

        Outcome o = RunTool(args + std::to_string(largest));
        ASSERT_EQ(o.code, 0) << c.mode << "\n" << o.err;
        const Json j = Parsed(o);
        // The sum is widened to 128 bits because the check below multiplies it by a bet close to
        // the 64-bit limit.
        const auto sum = static_cast<__int128>(j["sum"].get<double>());
        const int64_t coins = j["coins"].get<int64_t>();
        EXPECT_GT(coins, 0) << c.mode;
        // The coin value of the window, worked out where nothing can overflow; the text names the lines.
        const std::string header = RunTool(std::string("eval --mode ") + c.mode + " '" + c.window + "'").out;
        // The text output starts like "New3atk, 1 lines, bet 100". Two characters past the first
        // ", " stands the line count, and stoi stops at the blank after it. This also finds the
        // count when the case leaves it to the mode's default.
        const int lines = std::stoi(header.substr(header.find(", ") + 2));
        // The division drops the remainder, so the tool has to truncate in the same way to match
        // to the last coin.
        EXPECT_EQ(static_cast<__int128>(coins), static_cast<__int128>(largest) * sum / lines) << c.mode;

        // Adding one cannot overflow: the largest 64-bit value was refused above and this bet was
        // accepted, so it lies below that value. The refusal shows that the stated limit is exact
        // and not merely cautious.
        Outcome more = RunTool(args + std::to_string(largest + 1));
        EXPECT_EQ(more.code, 2) << c.mode;
        EXPECT_NE(more.err.find("is too large"), std::string::npos) << more.err;
    }
}

TEST_F(MathToolTest, SimulateRepeatsItselfForTheSameSeedAndThreads) {
    // Both the seed and the thread count are fixed, since the result is promised only for the same
    // pair of them.
    const std::string args = "simulate --mode New4HexbreaTheSnowQueen --spins 300000 --threads 2 --seed 9 --json";
    Outcome a = RunTool(args);
    Outcome b = RunTool(args);
    ASSERT_EQ(a.code, 0) << a.err;
    Json ja = Parsed(a);
    Json jb = Parsed(b);
    ASSERT_TRUE(ja.is_object()) << a.out;
    std::vector<std::string> keys;
    for (const auto& [key, value] : ja.items()) keys.push_back(key);
    // The parsed object keeps its members in the order printed, so this pins the order of the keys
    // as well as their names. A new, renamed or moved key has to be changed here too.
    EXPECT_EQ(keys, (std::vector<std::string>{"mode", "machine", "rules", "spins", "lines", "bet", "threads", "seed", "rtp", "rtpLow",
                                              "rtpHigh", "hitRate", "baseHitRate", "standardDeviation", "components",
                                              "triggers", "freeSpins", "series", "notes", "seconds", "spinsPerSecond"}));
    // A machine name was given, but this field reports the mode the machine plays.
    EXPECT_EQ(ja["mode"], "New4Hexbrea");
    EXPECT_EQ(ja["rules"], "play");
    EXPECT_EQ(ja["bet"], 100);
    EXPECT_EQ(ja["spins"], 300000);
    EXPECT_EQ(ja["seed"], 9);
    EXPECT_TRUE(ja["triggers"].contains("BonusAAnyLine") && ja["triggers"].contains("BonusB")) << a.out;
    // Checked before the loop below erases it from both results.
    EXPECT_TRUE(ja["spinsPerSecond"].is_number());
    // Everything but the timing repeats.
    for (Json* j : {&ja, &jb}) {
        j->erase("seconds");
        j->erase("spinsPerSecond");
    }
    EXPECT_EQ(ja, jb);
    EXPECT_GT(ja["rtp"].get<double>(), 0.5);
    EXPECT_LE(ja["rtpLow"].get<double>(), ja["rtp"].get<double>());
    const Json& c = ja["components"];
    // The return splits into base, free and bonus without a remainder or an overlap. The tolerance
    // only allows for floating-point rounding.
    EXPECT_NEAR(c["base"]["return"].get<double>() + c["free"]["return"].get<double>() + c["bonus"]["return"].get<double>(),
                ja["rtp"].get<double>(), 1e-9);
    for (const char* part : {"base", "free", "bonus"})
        EXPECT_LE(c[part]["low"].get<double>(), c[part]["high"].get<double>()) << part;
    EXPECT_GT(c["bonus"]["return"].get<double>(), 0);  // the board walk and the treasure game pay
}

// simulate plays the game's own rules unless --model asks for the payback model of the machines' own test; the
// bet values the coins as the game does.
TEST_F(MathToolTest, SimulatePlaysTheGameUnlessAskedForTheModel) {
    // No seed is given, so all three runs use the default one and differ only in the option added
    // to each.
    const std::string args = "simulate --mode New3atkTheLittleMermaid --spins 400000 --threads 2 --json";
    const Json play = Parsed(RunTool(args));
    const Json model = Parsed(RunTool(args + " --model"));
    const Json small = Parsed(RunTool(args + " --bet 10"));
    ASSERT_TRUE(play.is_object() && model.is_object() && small.is_object());
    EXPECT_EQ(play["rules"], "play");
    EXPECT_EQ(model["rules"], "model");
    EXPECT_EQ(play["triggers"]["FreeSpinRetrigger"], 0);  // a scatter win grants nothing inside free spins
    // The model does let a series be extended, so the same draws must show retriggers that play
    // does not have.
    EXPECT_GT(model["triggers"]["FreeSpinRetrigger"].get<int64_t>(), 0);
    // Without retriggers every series is exactly 10 spins long, so 37 series would make 370 free
    // spins.
    EXPECT_EQ(play["freeSpins"].get<int64_t>(), 10 * play["series"].get<int64_t>());
    EXPECT_EQ(small["bet"], 10);
    // The same draws at a tenth of the bet: 10 coins on 50 lines truncate what 100 do not.
    EXPECT_LT(small["components"]["base"]["return"].get<double>(), play["components"]["base"]["return"].get<double>());
    Outcome text = RunTool("simulate --mode New3atk --spins 100000 --model");
    EXPECT_NE(text.out.find("the payback model of the machines' own test"), std::string::npos) << text.out;
    Outcome bonus = RunTool("simulate --mode New2FishmanTheTinSoldier --spins 100000");
    EXPECT_NE(bonus.out.find("the bonus games of New2FishmanTheTinSoldier: New2TinSoldierBonus"), std::string::npos) << bonus.out;
}

TEST_F(MathToolTest, ExactValuesTheBetAndThePlayReturn) {
    const Json at100 = Parsed(RunTool("exact --mode New3atk --json"));
    const Json at10 = Parsed(RunTool("exact --mode New3atk --bet 10 --json"));
    ASSERT_TRUE(at100.is_object() && at10.is_object());
    EXPECT_EQ(at10["bet"], 10);
    // No draws are involved, so the gap comes only from coins truncated at the smaller bet.
    EXPECT_LT(at10["return"].get<double>(), at100["return"].get<double>());
    EXPECT_EQ(at100["play"]["exact"], true);
    // The top-level return is the base game's alone; the play return adds what the free spins
    // bring per paid spin. Both come from the same run, so only rounding may part them.
    EXPECT_NEAR(at100["play"]["return"].get<double>(),
                at100["return"].get<double>() + at100["play"]["free"].get<double>(), 1e-12);
    const Json vamo = Parsed(RunTool("exact --mode New1Vamo --json"));
    ASSERT_TRUE(vamo.is_object());
    EXPECT_EQ(vamo["play"]["exact"], false);  // sticky wilds: only the simulator can tell
}

TEST_F(MathToolTest, ExactAndStripsDescribeTheShippedStrips) {
    Outcome exact = RunTool("exact --mode New3atk --json");
    ASSERT_EQ(exact.code, 0) << exact.err;
    const Json e = Parsed(exact);
    ASSERT_TRUE(e.is_object()) << exact.out;
    // 28629151 is 31 x 31 x 31 x 31 x 31, one factor for each of the five reels. The free-spin
    // mode has to cover as many combinations.
    EXPECT_EQ(e["combinations"], 28629151);
    EXPECT_EQ(e["freeSpin"]["mode"], "New3atkFreeSpin");
    EXPECT_EQ(e["freeSpin"]["combinations"], 28629151);
    EXPECT_TRUE(e["features"]["Scatter"].is_number()) << exact.out;
    Outcome strips = RunTool("strips --mode Old18200B7TinderBox");
    ASSERT_EQ(strips.code, 0) << strips.err;
    EXPECT_NE(strips.out.find("| Jackpot | 0 | 0 | 3 |"), std::string::npos) << strips.out;
    EXPECT_NE(strips.out.find("| Length | 72 | 72 | 72 |"), std::string::npos) << strips.out;

    Outcome json = RunTool("strips --mode Old18200B7TinderBox --json");
    ASSERT_EQ(json.code, 0) << json.err;
    const Json s = Parsed(json);
    ASSERT_TRUE(s.is_object()) << json.out;
    EXPECT_EQ(s["mode"], "Old18200B7");
    ASSERT_EQ(s["reels"].size(), 3u);
    EXPECT_EQ(s["reels"][2]["length"], 72);
    EXPECT_EQ(s["reels"][2]["symbols"]["Jackpot"], 3);
    // The JSON leaves out a symbol that a reel does not carry, while the text table above prints a
    // 0 for it.
    EXPECT_FALSE(s["reels"][0]["symbols"].contains("Jackpot"));
    EXPECT_EQ(s["reels"][2]["rows"].size(), 3u);
}

TEST_F(MathToolTest, ABrokenStripFileStopsThatMachineWithTheSpotNamed) {
    const std::string file = folder.File("strips");
    std::string text;
    // The 160 names fill five reels of 32. Index 40 is 8 past the start of the second reel, so
    // with both counted from 1 the error has to name reel 2, position 9.
    for (int i = 0; i < 160; ++i) text += (i ? "," : "") + std::string(i == 40 ? "A9" : "B1");
    WriteFile(file, text);
    Outcome o = RunTool("exact --mode New3atk --strips " + file);
    // A file that cannot be used exits with 1; 2 is kept for a wrong command line.
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("reel 2, position 9"), std::string::npos) << o.err;
    EXPECT_EQ(RunTool("exact --mode New2Fishman --json").code, 0);
}

TEST_F(MathToolTest, StripFilesAreReadUpTo1MB) {
    // The 160 names and the 159 commas between them take 479 bytes. To reach 1048576 bytes, padded
    // adds one comma and 1048096 filler characters.
    const std::string strips = Names("A1", 160);
    // Names past the reels are never looked up, so filler makes a file of any size.
    auto padded = [&](size_t size) { return strips + "," + std::string(size - strips.size() - 1, 'x'); };
    struct Case { std::string name; std::string text; int code; const char* message; };
    // The first two cases are line ends and blank lines after the last name, which must do no
    // harm. The next two sit on either side of the cap: exactly 1048576 bytes are read, one more
    // is refused. The last holds unprintable bytes, which the message must show escaped.
    const Case cases[] = {
        {"editor", strips + "\r\n", 0, ""},
        {"blank-lines", strips + "\n\n  \n", 0, ""},
        {"at-the-cap", padded(size_t{1} << 20), 0, ""},
        {"over-the-cap", padded((size_t{1} << 20) + 1), 1, "larger than 1 MB"},
        {"garbage", std::string(5000, '\x01'), 1, "reel 1, position 1: \"\\x01\\x01"},
    };
    for (const Case& c : cases) {
        const std::string file = folder.File(c.name);
        WriteFile(file, c.text);
        Outcome o = RunTool("strips --mode New3atk --json --strips " + file);
        EXPECT_EQ(o.code, c.code) << c.name << "\n" << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.name << "\n" << o.err;
        if (c.code == 0) {
            // The last reel is the one next to the filler, so 32 A1 on it shows that nothing of
            // the padding or the line ends got into the reels.
            EXPECT_EQ(Parsed(o)["reels"][4]["symbols"]["A1"], 32) << c.name;
        } else {
            EXPECT_LT(o.err.size(), 300u) << c.name << "\n" << o.err;  // a short excerpt, never the file
        }
    }
    // An endless file stops at the cap too.
    Outcome zero = RunTool("simulate --mode New3atk --spins 10 --strips /dev/zero");
    // The device has no end and no useful size to ask for beforehand, so only a limit on the
    // reading itself brings this run to an exit.
    EXPECT_EQ(zero.code, 1);
    EXPECT_NE(zero.err.find("/dev/zero: larger than 1 MB"), std::string::npos) << zero.err;
    // The strips of the free spins come in through an option of their own, which has to keep the
    // same cap.
    Outcome freeZero = RunTool("simulate --mode New1Vamo --spins 10 --free-strips /dev/zero");
    EXPECT_EQ(freeZero.code, 1);
    EXPECT_NE(freeZero.err.find("larger than 1 MB"), std::string::npos) << freeZero.err;
}
}  // namespace
