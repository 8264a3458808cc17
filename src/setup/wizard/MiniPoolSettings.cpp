/*
 * Derives the mini pool's size, captions, file name and template from the skipped rounds and the
 * open pool's template code. ApplyMiniPool brings size and template together and rewrites the
 * setup record and pairings of the pool it is given; the other functions just compute a value.
 */
#include "setup/wizard/MiniPoolSettings.h"

#include <algorithm>
#include <cctype>

#include "model/FieldSize.h"
#include "model/NewPool.h"
#include "model/OutputFolder.h"
#include "model/SmallerField.h"
#include "model/Text.h"
#include "setup/SetupRows.h"
#include "setup/tournament/TournamentSetup.h"

namespace zb {

namespace {

bool In(int code, int low, int high) { return code >= low && code <= high; }

}  // namespace

std::string MiniPoolKindName(bool repick) { return repick ? "Repick" : "2nd Chance"; }

// The count is clamped first because shifting by a negative or too large count is undefined in
// C++. A count of 2 gives 64 >> 2 = 16.
int FieldSizeOfSkipped(int skipped) { return 64 >> ClampSkipped(skipped); }

std::string MiniPoolTeamsCaption(int skipped) { return std::to_string(FieldSizeOfSkipped(skipped)) + " Team Pool"; }

MiniPoolType MiniPoolTypeOf(std::int16_t code) {
    if (code <= 49) return {"NCAA Men's Basketball Championship"};
    if (In(code, 50, 99)) return {"NCAA Women's Basketball Championship"};
    if (In(code, 500, 550)) return {"NFL Playoffs"};
    if (In(code, 600, 650)) return {"NHL Playoffs"};
    if (In(code, 700, 750)) return {"NBA Playoffs"};
    if (In(code, 800, 850)) return {"Major League Baseball Playoffs"};
    if (In(code, 900, 950)) return {"World Match Play Championship"};
    if (code >= 1000) return {"Custom Tournament"};
    // Codes in the gaps between families, such as 120 or 560, end here and ask for the notice;
    // codes from 1000 up are custom too but do not.
    return {"Custom Tournament", true};
}

std::string CustomMiniPoolNotice(std::string_view kind) {
    return "The " + std::string(kind) +
           " Pool you are about to create will be generated as a Custom Tournament and some of the automated "
           "features (downloading results, Vazedu Zed Azuzer, etc.) will not be available.  Everything else will "
           "operate as usual.\r\n\r\nThis is because we only provide these automated features on the full bracket, "
           "not on 2nd Chance or Repick Pools.";
}

std::filesystem::path ProposeMiniPoolFile(const std::filesystem::path& poolPath,
                                          const std::filesystem::path& programFolder, int skipped, std::string_view kind) {
    const std::string path(Trim(poolPath.native()));
    const std::filesystem::path p(path);
    // Only a dot in the file's own name starts an extension, not one in a folder's name.
    const std::string name = p.filename().string();
    const std::size_t dot = name.rfind('.');
    if (path.empty() || AsciiLower(name) == AsciiLower(kUntitledPoolPath) || dot == std::string::npos || dot == 0) {
        return programFolder / (std::string(kind) + "pool.zb");
    }
    // For "Office.zb" with 2 rounds skipped, the name has 9 characters and its last dot is at 6,
    // so 3 characters are cut and "_16.zb" is added.
    const std::string stem = path.substr(0, path.size() - (name.size() - dot));
    return stem + "_" + std::to_string(FieldSizeOfSkipped(skipped)) + ".zb";
}

std::int16_t MiniPoolTemplateCode(std::int16_t code, int size) {
    // Column of the table: 32, 16, 8, 4, 2 lines.
    int column = -1;
    for (int c = 0, s = 32; c < 5; ++c, s /= 2) {
        if (s == size) column = c;
    }
    if (column < 0) return code;
    // Columns before firstColumn keep the code. Code 10 at size 16 is column 1 and gives 1 + 1 - 0
    // + 1 = 3. Code 500 at size 8 is column 2 and gives 500 + 2 - 2 + 1 = 501, while at size 16 it
    // stays 500.
    const auto step = [&](int base, int firstColumn) -> std::int16_t {
        return column < firstColumn ? code : static_cast<std::int16_t>(base + column - firstColumn + 1);
    };
    if (code < 50) return step(1, 0);
    if (code <= 99) return step(51, 0);
    if (In(code, 500, 550)) return step(500, 2);
    if (In(code, 600, 650)) return step(600, 2);
    if (In(code, 700, 750)) return step(700, 2);
    if (In(code, 800, 850)) return step(800, 3);
    if (In(code, 900, 950)) return step(900, 0);
    if (code < 1000) return 1000;
    return code;
}

void ApplyMiniPool(Pool& pool, const MiniPoolChoice& choice, const std::filesystem::path& programFolder,
                   Messages& messages) {
    SetupRecord& s = pool.Setup;
    const int size = FieldSizeOfSkipped(choice.Skipped);
    s.PoolSize = static_cast<std::int16_t>(size);
    // Kept because the next line overwrites the code and ForgetWebAccountPassword is given the
    // earlier one.
    const std::int16_t oldCode = s.TemplateCode;
    s.TemplateCode = MiniPoolTemplateCode(oldCode, size);
    ForgetWebAccountPassword(pool, oldCode, messages);
    if (choice.Repick) {
        s.PriorGamesPlayed = static_cast<std::int16_t>(choice.GamesDecided);
    } else {
        // A Repick pool skips this and keeps the copy's report size, which ApplyFieldSize receives
        // below.
        s.ReportPoolSize = static_cast<std::int16_t>(size);
    }
    if (choice.CarryOverPlayers) s.DuplicateNotFoundAction = 0;
    s.RealTeamCount = static_cast<std::int16_t>(size);
    // The folder comes from the tournament name already in the pool, so the wizard's pages must be
    // stored before this call.
    if (!choice.Repick) s.OutputFolder = TournamentOutputFolder(programFolder, s.TourneyName.Trimmed());
    // The surviving teams move before the new size is applied; seeding comes last and works on the
    // pairings these two calls leave.
    MoveSurvivorsForFieldSize(pool.Pairings, size);
    ApplyFieldSize(pool, size, choice.OpeningPoolSize, -1, s.ReportPoolSize);
    if (s.AutoReseed.Is('Y')) PlaceSeededTeams(pool.Pairings, size);
}

}  // namespace zb
