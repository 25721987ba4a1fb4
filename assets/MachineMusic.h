#pragma once
// Each machine's own music: a loop composed for its fairy tale, with its own melody, mode, instruments,
// tempo and metre (a music-box waltz for the tin soldier, a pentatonic bird song for the nightingale, a
// march for the tinderbox's soldier ...). Played as "Sound/Bgm/<machine>"; 8-20 s, seamless, 22050 Hz.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

class MachineMusic {
public:
    // The loop of a machine scene ("New2FishmanTheNightingale"), named `path`; null for any other name.
    static AudioClipPtr Make(const std::string& path, std::string_view machine);
    static bool Has(std::string_view machine);
    // The machines with a score, in no particular order.
    static std::vector<std::string> Machines();
};
