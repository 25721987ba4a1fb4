#pragma once
// A script of the test driver: one command a line, run in order on the game's clock.
//   wait S                  S seconds of game time
//   tap NAME                a tap on the topmost shown object of that name (e.g. a button)
//   tapif NAME [T]          a tap on NAME if it is shown within T seconds (0 by default), else nothing: for
//                           what may or may not come (an offer popup on a day with a sale)
//   tapat X Y               a tap at a point of the canvas: x from the left, y from the top, 1280 x 720
//   key NAME                a key pressed and released (names as the desktop spells them: Space, Return, A, F1)
//   hold NAME S             the pointer held S seconds on an object, or a key held S seconds
//   type TEXT               text typed into the field that holds the keyboard
//   screenshot FILE         the canvas as a PNG
//   state FILE              the game's state as one JSON object
//   until SCENE [NAME] [T]  wait (at most T seconds, 30 by default) until SCENE is the active scene and, when
//                           NAME is given, an object of that name is shown; SCENE "*" is any scene, and
//                           "until idle [T]" waits for the machine to rest with no spin to come
//   clock S                 the local clock moved by S seconds (negative: set back), as a player sets the
//                           device's clock; needs a set clock (--now)
//   zone S                  the local clock moved by S seconds with no time passing, as at a daylight-saving
//                           change (3600: the clocks go forward); needs a set clock (--now)
//   quit                    end the run (exit code 0)
// Blank lines and lines starting with # are skipped. A name or file may be put in double quotes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Canvas.h"
#include "engine/Math.h"

struct ScriptCommand {
    enum class Kind { Wait, Tap, TapIf, TapAt, Key, Hold, Type, Screenshot, State, Until, UntilIdle, UntilBonus, Pick, Play, Clock, Zone, Quit };
    Kind kind = Kind::Wait;
    int line = 0;                  // 1 for the first line of the file
    std::string name;              // object, file, scene or text
    std::string object;            // until: the object that must be shown
    std::optional<KeyCode> key;    // key, hold: the key (hold: none when the name is an object's)
    double seconds = 0;            // wait, hold, clock, zone; until: the timeout
    Vector2 point;                 // tapat, in canvas pixels from the top left
    int choice = 1;                // pick: which of the open bonus game's choices (1 for the first)
};

class GameScript {
public:
    std::vector<ScriptCommand> commands;
    std::string source;  // the file, for messages

    static constexpr double kDefaultTimeout = 30;
    static constexpr double kLongestWait = 1e6;

    // None, with the line and the reason in *error, when a line cannot be read.
    static std::optional<GameScript> Parse(std::string_view text, const std::string& source, std::string* error);
    static std::optional<GameScript> Load(const std::string& file, std::string* error);
};
