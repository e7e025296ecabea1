// AnimatorController: lookups by name hash and the checks of its clips; the data itself
// is authored.
#include "platform/animation/AnimatorController.h"

#include "platform/animation/Animator.h"
#include "platform/content/ContentReport.h"
#include "platform/content/JsonPointer.h"

// Hashes state names on every call and returns the first match. A bound Animator searches its own
// hash list instead and comes here only while stale.
int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (Animator::StringToHash(states[i].name) == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    int found = FindState(Animator::StringToHash(defaultState));
    // A default name that matches no state falls back to the first one, so -1 is returned only for
    // an empty list.
    return found >= 0 ? found : 0;
}

// When this is false, BindTracks makes no targets and Tick skips the pose altogether.
bool AnimatorController::HasTracks() const {
    for (const auto& state : states)
        if (!state.tracks.empty()) return true;
    return false;
}

void AnimatorController::Check(ContentReport& report, const std::string& file) const {
    for (std::size_t s = 0; s < states.size(); ++s) {
        const auto& tracks = states[s].tracks;
        const std::string at = JsonPointer::Index("/states", s) + "/tracks";
        for (std::size_t t = 0; t < tracks.size(); ++t) {
            const std::string pointer = JsonPointer::Index(at, t);
            tracks[t].Check(report, file, pointer);
            // Compares with earlier tracks only and stops at the first match, so each repeat is
            // reported once: three tracks for one path give two reports, both naming the first.
            for (std::size_t before = 0; before < t; ++before)
                if (tracks[before].path == tracks[t].path) {
                    report.Add(file, pointer + "/path",
                               "state \"" + states[s].name + "\" already has a track for \"" +
                                   tracks[t].path + "\" (tracks/" + std::to_string(before) +
                                   "): put its channels in one track");
                    break;
                }
        }
    }
}
