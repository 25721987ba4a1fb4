// The test driver: scripts read line by line, played on the game's clock through the input queue, and the
// state they write.
#include <gtest/gtest.h>

#include "hud/UITopController.h"
#include "engine/Time.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "MachineSceneFixture.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "scenes/GameScript.h"
#include "scenes/GameState.h"
#include "scenes/ScriptDriver.h"
#include "machine/TestTool.h"

namespace {
// A text that does not parse is reported here and gives an empty script, so the caller's check of
// the command count stops the test before any command is indexed.
GameScript Parsed(const std::string& text) {
    std::string error;
    auto script = GameScript::Parse(text, "t.txt", &error);
    EXPECT_TRUE(script) << error;
    return script.value_or(GameScript{});
}

nlohmann::json ReadJson(const std::string& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}
}  // namespace

// One script holds the forms the commands can take, and the checks below pick out those where the
// reading has a choice to make.
TEST(GameScriptTest, ReadsEveryCommand) {
    using K = ScriptCommand::Kind;
    // The last line ends in a carriage return and a line feed, and must still be read as a plain
    // quit.
    const GameScript s = Parsed(
        "# a comment\n\nwait 1.5\ntap SpinButton\ntap \"Main Camera\"\ntapat 640 360\nkey space\nkey Left Shift\n"
        "hold SpinButton 0.8\nhold Return 2\ntype Wild\nscreenshot a b.png\nstate s.json\nuntil LobbyScene\n"
        "until * btnPlay 5\nuntil idle 12\nquit\r\n");
    ASSERT_EQ(s.commands.size(), 15u);
    const K kinds[] = {K::Wait, K::Tap, K::Tap, K::TapAt, K::Key, K::Key, K::Hold, K::Hold, K::Type, K::Screenshot,
                       K::State, K::Until, K::Until, K::UntilIdle, K::Quit};
    for (size_t i = 0; i < s.commands.size(); ++i) EXPECT_EQ(s.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 1.5);
    // Quotes hold a name with a space together and are not part of it. The screenshot's file name
    // below keeps its space without quotes.
    EXPECT_EQ(s.commands[2].name, "Main Camera");
    EXPECT_EQ(s.commands[4].key, KeyCode::Space);
    EXPECT_EQ(s.commands[5].key, KeyCode::LeftShift);
    EXPECT_FALSE(s.commands[6].key.has_value());  // an object's name
    EXPECT_EQ(s.commands[7].key, KeyCode::Return);
    EXPECT_EQ(s.commands[9].name, "a b.png");
    // An until without seconds gets the default timeout. In the next one the star stands where a
    // scene name would, followed by the object and its own 5 seconds.
    EXPECT_DOUBLE_EQ(s.commands[11].seconds, GameScript::kDefaultTimeout);
    EXPECT_EQ(s.commands[12].object, "btnPlay");
    EXPECT_DOUBLE_EQ(s.commands[12].seconds, 5);

    const GameScript maybe = Parsed("tapif btnCommonClose 2\ntapif btnX\n");
    ASSERT_EQ(maybe.commands.size(), 2u);
    EXPECT_EQ(maybe.commands[0].kind, K::TapIf);
    EXPECT_EQ(maybe.commands[0].name, "btnCommonClose");
    EXPECT_DOUBLE_EQ(maybe.commands[0].seconds, 2);
    // Unlike until, a tapif without seconds gets no default wait, only 0.
    EXPECT_DOUBLE_EQ(maybe.commands[1].seconds, 0);

    const GameScript clock = Parsed("clock -86400\nzone 3600\n");
    ASSERT_EQ(clock.commands.size(), 2u);
    EXPECT_EQ(clock.commands[0].kind, K::Clock);
    // clock accepts a negative whole number, here one day back, whereas a negative wait is refused
    // in the cases below.
    EXPECT_DOUBLE_EQ(clock.commands[0].seconds, -86400);
    EXPECT_EQ(clock.commands[1].kind, K::Zone);
}

TEST(GameScriptTest, ABadLineIsAnErrorNamingIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait", "line 1"},         {"wait nan", "line 1"},     {"wait -1", "line 1"},
        {"tap", "line 1"},          {"tapat 1300 5", "line 1"}, {"key Hyper", "line 1"},
        {"hold SpinButton", "line 1"}, {"jump 3", "unknown command"}, {"quit now", "line 1"},
        {"wait 1\nuntil", "line 2"}, {"until a b c", "line 1"},  {"\x01\x02zz", "\\x01"},
        {"pick 0", "line 1"},       {"pick 2.5", "line 1"},     {"pick 1 0", "line 1"},     {"pick 1 2 3", "line 1"},
        {"play 0", "line 1"},       {"play 1 2", "line 1"},     {"clock", "line 1"},       {"clock 1.5", "line 1"},
        {"zone 1 2", "line 1"},
    };
    for (auto [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(GameScript::Parse(text, "t.txt", &error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

// Upper and lower case are both taken, Enter and Return are one key, and a digit means the key in
// the number row. A name that fits no key gives an empty result, not some default key.
TEST(KeyNamesTest, NamesAsTheDesktopSpellsThem) {
    const std::pair<const char*, KeyCode> cases[] = {{"Space", KeyCode::Space}, {"return", KeyCode::Return},
                                                     {"Enter", KeyCode::Return}, {"q", KeyCode::Q},
                                                     {"7", KeyCode::Alpha7},     {"F11", KeyCode::F11},
                                                     {"Escape", KeyCode::Escape}};
    for (auto [name, key] : cases) EXPECT_EQ(Input::KeyFromName(name), key) << name;
    EXPECT_FALSE(Input::KeyFromName("F13"));
    EXPECT_EQ(Input::KeyName(KeyCode::F1), "F1");
}

// This test has no fixture, so it resets the engine itself, both before it sets the date and
// after.
TEST(DateTimeClockTest, ACustomNowMovesWithTheGameClock) {
    Engine::Get().Reset();
    // Two seconds before midnight on 28 February of a leap year. One second gives 23:59:59, and
    // four more cross midnight to 00:00:03 on the 29th.
    DateTime::StartAt({2024, 2, 28, 23, 59, 58});
    Engine::Get().RunFor(1.0f);
    EXPECT_EQ(DateTime::Now().ToString(), "2024-02-28 23:59:59");
    Time::timeScale = 4;
    Engine::Get().RunFor(1.0f);  // four game seconds
    EXPECT_EQ(DateTime::Now().ToString(), "2024-02-29 00:00:03");
    Engine::Get().Reset();
    EXPECT_FALSE(DateTime::IsFixed());
}

// Plays a script against whatever scene the test has opened and leaves the judgement to the test,
// through the application's exit code, the log and the state file.
class ScriptDriverTest : public MachineSceneTest {
protected:
    // Returns when the script has asked the application to quit or when maxSeconds have run out,
    // and does not say which. quitRequested stays set after a run, so a test that plays a second
    // script must clear it first, or the wait would already be over.
    void Play(const std::string& text, float maxSeconds = 60) {
        std::string error;
        auto script = GameScript::Parse(text, "t.txt", &error);
        ASSERT_TRUE(script) << error;
        driver = ScriptDriver::Start(*script, true);
        RunUntil([] { return Application::quitRequested; }, maxSeconds);
    }
    ScriptDriver* driver = nullptr;
    TempFolder folder;
};

TEST_F(ScriptDriverTest, ASpinByTapWritesTheStateWithTheBetTaken) {
    ASSERT_TRUE(OpenMachine("New3atkTheLittleMermaid"));
    const std::string state = folder.File("state.json");
    // The script has no quit of its own. Reaching its end is enough to request one, as the check
    // after it requires.
    Play("wait 1\ntap SpinButton\nuntil idle 30\nstate " + state + "\n");
    ASSERT_TRUE(Application::quitRequested);
    EXPECT_EQ(Application::exitCode, 0);
    const nlohmann::json s = ReadJson(state);
    for (const char* key : {"scene", "machine", "coins", "diamonds", "level", "exp", "piggy", "betIndex", "bet", "lines",
                            "freeSpins", "machineState", "openPanels", "time"})
        EXPECT_TRUE(s.contains(key)) << key;
    EXPECT_EQ(s["scene"], "New3atkTheLittleMermaid");
    EXPECT_EQ(s["machineState"], "Idle");
    EXPECT_EQ(s["spins"], 1);
    // The bet is taken once and the win added once to the opening 1,000,000. With a bet of 500 and
    // a win of 200, for example, 999,700 must be left.
    EXPECT_EQ(s["coins"].get<int64_t>(), 1000000 - s["bet"].get<int64_t>() + s["win"].get<int64_t>());
    EXPECT_EQ(s["time"], kToday.ToString());
}

TEST_F(ScriptDriverTest, AMissingObjectOrATimeoutFailsTheRunWithItsLine) {
    ASSERT_TRUE(OpenMachine("New3atkTheLittleMermaid"));
    LogCapture log;
    Play("wait 0.1\ntap NoSuchButton\nquit\n");
    EXPECT_EQ(Application::exitCode, 1);
    EXPECT_TRUE(log.Contains("t.txt, line 2: no shown object is named \"NoSuchButton\""));

    Application::quitRequested = false;
    // The machine scene is still open, so the lobby cannot appear and the half second runs out.
    Play("until LobbyScene 0.5\n");
    EXPECT_EQ(Application::exitCode, 1);
    EXPECT_TRUE(log.Contains("t.txt, line 1: still waiting for LobbyScene"));
}

// tapif taps what is shown and passes over what is not, after its timeout.
TEST_F(ScriptDriverTest, TapIfTapsOnlyWhatIsShown) {
    ASSERT_TRUE(OpenMachine("New3atkTheLittleMermaid"));
    const double before = Time::timeAsDouble;
    Play("tapif NoSuchButton 0.5\ntapif btnMenu\nwait 0.6\nquit\n");
    EXPECT_EQ(Application::exitCode, 0);
    // The missing button costs its full 0.5 s and the wait another 0.6 s, 1.1 s together. The
    // bound of 1.0 leaves room for frame rounding.
    EXPECT_GE(Time::timeAsDouble - before, 1.0);
    // The second tapif did find its button: the menu panel is open.
    EXPECT_TRUE(UITopController::instance->GameUI->activeSelf());
}

TEST_F(ScriptDriverTest, AHeldButtonTurnsAutoSpinOnAndOpenPanelsAreListed) {
    ASSERT_TRUE(OpenMachine("New3atkTheLittleMermaid"));
    const std::string state = folder.File("s.json");
    // Holding the button for 0.8 s must switch auto spin on. The menu is tapped open afterwards,
    // so one state file shows both the flag and the panel.
    Play("wait 0.5\nhold SpinButton 0.8\nwait 0.1\ntap btnMenu\nwait 0.6\nstate " + state + "\n");
    const nlohmann::json s = ReadJson(state);
    EXPECT_EQ(s["autoSpin"], true);
    EXPECT_NE(std::find(s["openPanels"].begin(), s["openPanels"].end(), "GameUI"), s["openPanels"].end());
}

// pick and play play the open bonus game as a player's taps would: three Bonus start the chest pick, the second
// chest is opened, and its prize is paid once; a pick with no game open runs out of time naming its line.
TEST_F(ScriptDriverTest, PickPlaysTheOpenBonusGame) {
    NoChanceRewards();
    Application::developerMode = true;
    ASSERT_TRUE(OpenMachine("New1VamoTheElfOfTheRose"));
    ASSERT_TRUE(TestTool::SetFlag("bonus"));
    LogCapture log;
    // The script waits until the bonus game is open before it picks, then gives the prize time to
    // show before it confirms with OK. The 120 s limit covers the whole script, the 60 s limits
    // single commands.
    Play("wait 1\ntap SpinButton\nuntil bonus 60\npick 2\nwait 3\ntap OK\nuntil idle 60\nquit\n", 120);
    EXPECT_EQ(Application::exitCode, 0);
    // Kept for comparison: the second machine's bonus win must raise this running total further.
    const int64_t first = DataManager::instance->RunTotal(CoinFlow::BonusWin);
    EXPECT_GT(first, 0);
    // play takes a whole board walk (as many throws as it needs) to its summary.
    ASSERT_TRUE(OpenMachine("New4HexbreaTheSnowQueen"));
    ASSERT_TRUE(TestTool::SetFlag("bonusb"));
    Application::quitRequested = false;
    // No until comes before play here, so play itself has to wait out the spin until the board
    // game opens.
    Play("wait 1\ntap SpinButton\nplay 120\ntap OK\nuntil idle 60\nquit\n", 300);
    EXPECT_EQ(Application::exitCode, 0);
    EXPECT_GT(DataManager::instance->RunTotal(CoinFlow::BonusWin), first);

    Application::quitRequested = false;
    // The last game was confirmed and the machine went idle, so there is nothing to pick and the
    // command gives up after its own 0.5 s.
    Play("pick 1 0.5\n");
    EXPECT_EQ(Application::exitCode, 1);
    EXPECT_TRUE(log.Contains("t.txt, line 1: no bonus game offers a choice after 0.5 s"));
    Application::developerMode = false;
}
