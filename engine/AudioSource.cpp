/*
 * Runs the clocks of all audio players and reports their starts, stops and changes to one shared
 * backend. Each player registers itself on construction and leaves the list on destruction, so
 * AdvanceAll can reach them all. Play and Stop speak to the backend directly, while volume and
 * mute are plain fields whose changes are noticed by comparison in Sync.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <vector>

#include "engine/Time.h"

namespace {
struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudioBackend>();
    std::vector<AudioSource*> sources;
    int nextId = 1;
};
// Built on first use, so a player constructed during static initialisation still finds a backend
// and a list.
AudioState& State() {
    static AudioState state;
    return state;
}
}  // namespace

void RecordingAudioBackend::Note(const char* action, const AudioSource& s) {
    // Stores the values as they are at the call, so AudibleStarts judges a clip by its volume and
    // mute when it started, not by later changes.
    entries_.push_back({Time::unscaledTimeAsDouble, action, s.id(), s.clip ? s.clip->name : std::string(), s.volume,
                        s.mute, s.loop});
}
void RecordingAudioBackend::Play(const AudioSource& s) { Note("play", s); }
void RecordingAudioBackend::Stop(const AudioSource& s) { Note("stop", s); }
void RecordingAudioBackend::Changed(const AudioSource& s) { Note("change", s); }

std::vector<std::string> RecordingAudioBackend::AudibleStarts() const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.action == "play" && !e.mute && e.volume > 0) out.push_back(e.clip);
    return out;
}

int RecordingAudioBackend::CountPlays(const std::string& clip) const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.action == "play" && e.clip == clip; }));
}

AudioSource::AudioSource() : id_(State().nextId++) { State().sources.push_back(this); }
// The copy gets its own id and starts out silent at position 0, even when the original is playing.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), loop(o.loop), volume(o.volume), mute(o.mute), playOnAwake(o.playOnAwake),
      id_(State().nextId++) {
    State().sources.push_back(this);
}
AudioSource::~AudioSource() {
    if (playing_) State().backend->Stop(*this);
    std::erase(State().sources, this);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    if (playing_) {
        // Cleared so that the destructor does not report a second stop.
        playing_ = false;
        State().backend->Stop(*this);
    }
}

void AudioSource::Play() {
    // A restart reaches the backend as a stop followed by a play. This also silences the old sound
    // when the clip is now null.
    if (playing_) State().backend->Stop(*this);
    position_ = 0;
    playing_ = clip != nullptr;
    if (!playing_) return;
    // Play already hands over the current volume and mute; remembering them keeps the next Sync
    // from reporting a change.
    sentVolume_ = volume;
    sentMute_ = mute;
    State().backend->Play(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    State().backend->Stop(*this);
}

bool AudioSource::isPlaying() const { return playing_; }

void AudioSource::Sync() {
    if (!playing_) return;
    if (volume != sentVolume_ || mute != sentMute_) {
        sentVolume_ = volume;
        sentMute_ = mute;
        State().backend->Changed(*this);
    }
}

void AudioSource::AdvanceAll(float seconds) {
    auto sources = State().sources;  // a backend call never adds players, but be safe
    for (AudioSource* s : sources) {
        if (!s->playing_) continue;
        // Runs before the clock moves, so a change is reported ahead of a stop in the same step.
        s->Sync();
        s->position_ += seconds;
        float length = s->clip ? s->clip->Length() : 0;
        // One long step may cover several rounds: position 5.5 in a 2 second clip wraps to 1.5. A
        // length of 0 must not enter the loop, which would never end; such a player stops below
        // even when looping.
        if (s->loop && length > 0) {
            while (s->position_ >= length) s->position_ -= length;
        } else if (s->position_ >= length) {
            s->playing_ = false;
            State().backend->Stop(*s);
        }
    }
}

void AudioSource::SetBackend(std::unique_ptr<AudioBackend> backend) { State().backend = std::move(backend); }
AudioBackend& AudioSource::Backend() { return *State().backend; }
RecordingAudioBackend* AudioSource::Recording() { return dynamic_cast<RecordingAudioBackend*>(State().backend.get()); }
void AudioSource::ResetBackend() {
    if (auto* rec = Recording()) rec->Clear();
}
