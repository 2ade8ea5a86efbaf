// The start of a run: straight into a campaign level, a daily level of the date or a random run.
#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <string>

// A start that names a level builds the stack a player would have walked through (Menu, the set
// selection, the level selection, Game) one request per frame, with the level chosen before Game is
// entered; leaving the level lands on the level selection. Such a start skips the first run's language
// screen: whoever names the level has chosen what to play. The Menu start is what a player meets: the
// game-state manager's own first stack (the menu, with the language screen over it on the very first run)
// stands as it is.
class PlayEntry : public Behaviour {
public:
    enum class Kind { Campaign, Daily, Random, Menu };
    struct Request {
        Kind kind = Kind::Campaign;
        std::string text;     // SET:LEVEL for Campaign and Daily
        int randomButton = 0; // 0, 1 or 2 for Random
    };
    Request request;

    // "SET:LEVEL" with a set name of letters and digits and a level number from 1; false otherwise.
    static bool ParseSetLevel(const std::string& text, std::string& set, int& level);

    // The Game state has been requested (or the entry gave up with an error).
    bool Finished() const { return finished_; }

    void Start() override;

private:
    Routine Enter();
    // The set index of a name in the campaign ("A") or in today's daily sets ("DA", or its letter "A").
    static int FindCampaignSet(const std::string& set);
    static int FindDailySet(const std::string& set);
    bool finished_ = false;
};
