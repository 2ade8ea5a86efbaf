// The start of a run: straight into a campaign level, a daily level of the date or a random run.
#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <string>

// Builds the stack a player would have walked through (Menu, the set selection, the level selection,
// Game) one request per frame, with the level chosen before Game is entered; leaving the level lands
// on the level selection. The Chooser start stops at the set selection, except on a save without any
// completed level, which goes straight into the first campaign level so a new player plays at once.
// Until a language screen exists, the first run's language choice is closed at once.
class PlayEntry : public Behaviour {
public:
    enum class Kind { Campaign, Daily, Random, Chooser };
    struct Request {
        Kind kind = Kind::Campaign;
        std::string text;     // SET:LEVEL for Campaign and Daily
        int randomButton = 0; // 0, 1 or 2 for Random
    };
    Request request;

    // "SET:LEVEL" with a set name of letters and digits and a level number from 1; false otherwise.
    static bool ParseSetLevel(const std::string& text, std::string& set, int& level);

    // The Game state has been requested (or the entry gave up with an error).
    bool finished() const { return _Finished; }

    void Start() override;

private:
    Routine Enter();
    // The set index of a name in the campaign ("A") or in today's daily sets ("DA", or its letter "A").
    static int FindCampaignSet(const std::string& set);
    static int FindDailySet(const std::string& set);
    static bool AnyLevelComplete();
    bool _Finished = false;
};
