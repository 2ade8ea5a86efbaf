// The campaign data file: sets of levels in text form, each under a "stage ID reward N unlock M" line.
#pragma once
#include "board/BoardData.h"

#include <string>

// The file reads as, per set, a header line "stage A reward 1 unlock 0" (the set's stage_id, the trytes
// its completion earns, the trytes needed to open it) followed by its levels in the level text form.
// Lines starting with '#' between levels are comments.
namespace CampaignFile {
constexpr const char* kFileName = "campaign.txt";
// Well above the shipped campaign; a larger file is refused rather than read.
constexpr size_t kMaxFileBytes = size_t(4) << 20;
// Levels per set in play (as many as the level selection screen has buttons).
constexpr int kLevelsPerSet = 25;

// The shipped campaign file in the game's data folder.
std::string DefaultPath();

bool ReadText(const std::string& path, std::string& text, std::string& error);

// The header line of a set, without line end.
std::string FormatStageHeader(const Stage& stage);

// Reads sets under headers, or a plain list of levels without any header as one set with an empty
// stage_id. Levels are parsed only, not checked. On failure sets error to "line N: what is wrong".
bool ParseLevelSets(const std::string& text, GameProgression& out, std::string& error);

// Reads a campaign: at least one set, every set under a header with a unique id, reward_count of 1 or
// more, to_unlock of 0 or more, at least one level, and every level playable (Solver::CheckLayout).
// Replaces out only on success.
bool ParseCampaign(const std::string& text, GameProgression& out, std::string& error);

// Reads the campaign file into out. On failure logs "Campaign: PATH: what is wrong", leaves out empty
// and returns false. A set whose level count differs from the set size of play gets a warning.
bool LoadCampaign(const std::string& path, GameProgression& out, std::string& error);
} // namespace CampaignFile

using CampaignFile::LoadCampaign;
