// Reading and writing the campaign data file.
#include "campaign/CampaignFile.h"

#include "board/Solver.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "generation/LevelText.h"

#include <charconv>
#include <set>
#include <sstream>

namespace CampaignFile {
namespace {

// Turns campaign text into stages of levels, with checks in layers. ParseLevelSets first cuts the
// text at its headers into sections, each with a stage and its raw level text, then gives each
// text to the level parser. ParseCampaign adds the rules for a complete campaign, and LoadCampaign
// adds the file reading and logging. The two parsers build their result in a local and move it to
// the caller at the end, so a failed parse leaves the caller's value as it was.
struct Section {
    std::shared_ptr<Stage> stage;
    int firstLine = 1; // file line of the section's first level line
    std::string text;
};

// Accepts a string only if the number uses all of it: "12x" stops at the x and fails, and so do an
// empty string and "+5", as from_chars takes no plus sign. On failure out may already hold the
// leading digits' value.
bool ParseInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// "stage ID reward N unlock M".
bool ParseHeader(const std::string& line, Stage& stage, std::string& why) {
    std::istringstream in(line);
    std::string word, id, reward, rewardValue, unlock, unlockValue, extra;
    in >> word >> id >> reward >> rewardValue >> unlock >> unlockValue;
    // Reading one more word must fail, which refuses trailing text. A header that ends after
    // "unlock" passes this test with an empty value, and ParseInt refuses it below.
    if (word != "stage" || reward != "reward" || unlock != "unlock" || (in >> extra)) {
        why = "bad stage header (expected \"stage ID reward N unlock M\")";
        return false;
    }
    if (!ParseInt(rewardValue, stage.rewardCount) || stage.rewardCount < 1) {
        why = "reward '" + rewardValue + "' must be a whole number of 1 or more";
        return false;
    }
    if (!ParseInt(unlockValue, stage.toUnlock) || stage.toUnlock < 0) {
        why = "unlock '" + unlockValue + "' must be a whole number of 0 or more";
        return false;
    }
    stage.stageId = id;
    return true;
}

// The level parser counts lines from the start of its section; report them as file lines.
std::string ShiftLine(const std::string& error, int offset) {
    constexpr std::string_view kLine = "line ";
    if (error.compare(0, kLine.size(), kLine) != 0) return error;
    size_t colon = error.find(':');
    int n = 0;
    if (colon == std::string::npos ||
        !ParseInt(std::string_view(error).substr(kLine.size(), colon - kLine.size()), n))
        return error;
    return "line " + std::to_string(n + offset) + error.substr(colon);
}

bool IsHeader(const std::string& line) {
    // The space after the word keeps a line such as "stages" from counting. A bare "stage" does
    // count, so it gets the header error and does not reach the level parser.
    return line.compare(0, 6, "stage ") == 0 || line == "stage";
}

} // namespace

std::string DefaultPath() {
    return GameData::PathOf(kFileName);
}

bool ReadText(const std::string& path, std::string& text, std::string& error) {
    return Storage::ReadFile(path, text, error, kMaxFileBytes);
}

std::string FormatStageHeader(const Stage& stage) {
    return "stage " + stage.stageId + " reward " + std::to_string(stage.rewardCount) + " unlock " +
           std::to_string(stage.toUnlock);
}

bool ParseLevelSets(const std::string& text, GameProgression& out, std::string& error) {
    std::vector<Section> sections;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool sawLevelLine = false, inLevel = false;
    // Comments and blank lines before the first header belong to no set; a plain level list keeps them
    // so that its line numbers stay those of the file.
    std::string lead;
    while (std::getline(in, line)) {
        ++lineNo;
        // Without this, a blank line with a Windows line end would not be empty, and the level
        // before it would never end.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A header may only stand between levels, where the level parser would see a blank line.
        if (!inLevel && IsHeader(line)) {
            Section s;
            s.stage = std::make_shared<Stage>();
            std::string why;
            if (!ParseHeader(line, *s.stage, why)) {
                error = "line " + std::to_string(lineNo) + ": " + why;
                return false;
            }
            // ParseHeader accepts no empty id, so an empty one marks the section opened below for
            // levels without a header. Such a section can only be the first.
            if (!sections.empty() && sections.front().stage->stageId.empty()) {
                error = "line " + std::to_string(lineNo) + ": levels before the first stage header";
                return false;
            }
            s.firstLine = lineNo + 1;
            sections.push_back(std::move(s));
            continue;
        }
        // A blank line ends a level. Outside a level a '#' line changes neither flag; inside one
        // it counts as level text.
        if (line.empty())
            inLevel = false;
        else if (line[0] != '#' || inLevel)
            inLevel = sawLevelLine = true;
        if (sections.empty()) {
            if (!sawLevelLine) {
                lead += line + '\n';
                continue;
            }
            Section s;
            s.stage = std::make_shared<Stage>();
            s.text = std::move(lead);
            sections.push_back(std::move(s));
        }
        // Each file line after the header adds exactly one line here, comments and blanks
        // included, which the line shift for parser errors relies on.
        sections.back().text += line;
        sections.back().text += '\n';
    }
    GameProgression result;
    for (Section& s : sections) {
        std::vector<BoardLayout> levels;
        std::string why;
        if (!LevelText::ParseLevels(s.text, levels, why)) {
            error = ShiftLine(why, s.firstLine - 1);
            return false;
        }
        for (BoardLayout& l : levels) s.stage->levels.push_back(std::make_shared<BoardLayout>(std::move(l)));
        result.stages.push_back(s.stage);
    }
    out = std::move(result);
    return true;
}

bool ParseCampaign(const std::string& text, GameProgression& out, std::string& error) {
    GameProgression sets;
    if (!ParseLevelSets(text, sets, error)) return false;
    // ParseLevelSets succeeds with no stages when the text holds only comments and blank lines, so
    // that case is refused here.
    if (sets.stages.empty()) {
        error = "no stages";
        return false;
    }
    std::set<std::string> ids;
    for (const auto& stage : sets.stages) {
        if (stage->stageId.empty()) {
            error = "levels without a stage header";
            return false;
        }
        // insert reports false in second when the id is already in the set, so the later of two
        // equal stages is the one refused.
        if (!ids.insert(stage->stageId).second) {
            error = "stage " + stage->stageId + " appears twice";
            return false;
        }
        if (stage->LevelCount() == 0) {
            error = "stage " + stage->stageId + " has no levels";
            return false;
        }
        for (int i = 0; i < stage->LevelCount(); ++i) {
            std::string why;
            if (!Solver::CheckLayout(*stage->levels[size_t(i)], why)) {
                error = "level " + stage->stageId + ":" + std::to_string(i + 1) + ": " + why;
                return false;
            }
        }
    }
    out = std::move(sets);
    return true;
}

bool LoadCampaign(const std::string& path, GameProgression& out, std::string& error) {
    out.stages.clear();
    std::string text;
    if (!ReadText(path, text, error) || !ParseCampaign(text, out, error)) {
        // The message can quote words from the file, such as a bad reward value, so it goes
        // through Log::Escaped first.
        Log::Error("Campaign: " + path + ": " + Log::Escaped(error, 400));
        return false;
    }
    // A different level count only warns; the campaign stays loaded and the result is still true.
    for (const auto& stage : out.stages)
        if (stage->LevelCount() != kLevelsPerSet)
            Log::Warning("Campaign: stage " + Log::Escaped(stage->stageId) + " has " +
                         std::to_string(stage->LevelCount()) + " levels, play expects " +
                         std::to_string(kLevelsPerSet));
    return true;
}

} // namespace CampaignFile
