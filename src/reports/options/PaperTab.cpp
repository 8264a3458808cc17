/*
 * Moves the paper geometry between the report record and the text boxes of the page, and checks
 * what was typed. LoadPaperTab shifts the widths so that the first round played sits in the top
 * row, and SavePaperTab shifts them back by the same RoundsShown. ValidatePaperTab should pass
 * before a save, since the save turns unreadable text into 0 without a message.
 */
#include "reports/options/PaperTab.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/FieldSize.h"
#include "model/Numeric.h"

namespace zb {

namespace {

using R = ReportRecord;
using Field = std::int16_t R::*;

// Indexed by absolute round, 0 for round 1, whatever rounds the pool plays.
constexpr std::array<Field, 6> kRoundS = {&R::Round1WidthS, &R::Round2WidthS, &R::Round3WidthS,
                                          &R::Round4WidthS, &R::Round5WidthS, &R::Round6WidthS};
constexpr std::array<Field, 6> kRoundD = {&R::Round1WidthD, &R::Round2WidthD, &R::Round3WidthD,
                                          &R::Round4WidthD, &R::Round5WidthD, &R::Round6WidthD};
// The order of this and the next two tables is that of the arrays in PaperScreen; load and save
// pair them by index.
constexpr std::array<Field, 4> kOrigins = {&R::HeadingTop, &R::HeadingLeft, &R::BodyTop, &R::BodyLeft};
constexpr std::array<Field, 4> kBlockS = {&R::PlayerInfoPosS, &R::GameHeightS, &R::GameSpacingS, &R::RegionSpacingS};
constexpr std::array<Field, 4> kBlockD = {&R::PlayerInfoPosD, &R::GameHeightD, &R::GameSpacingD, &R::RegionSpacingD};

// A negative result of SkippedRounds counts as no round skipped, giving all 6.
int RoundsPlayed(int poolSize) { return 6 - std::max(SkippedRounds(poolSize), 0); }

// A box's value as stored: trimmed, rounded; what the check refused stays 0.
std::int16_t Stored(const std::string& text) {
    const auto v = ReadNumber(text);
    if (!v || !std::isfinite(*v)) return 0;
    const double w = WholeNumber(*v);
    // The clamp keeps the cast within 16 bits: 40000 is stored as 32767.
    return static_cast<std::int16_t>(std::clamp(w, -32768.0, 32767.0));
}

}  // namespace

// ValidatePaperTab looks up the box to focus by position here, so both lists must keep the same
// order: 4 origins, 7 widths, 4 block values, then 6 widths and 4 block values for dual-sided.
std::array<std::string, 25> PaperBoxNames() {
    return {"TXT_HeadingTop",     "TXT_HeadingLeft",    "TXT_BodyTop",        "TXT_BodyLeft",
            "TXT_Round1WidthS",   "TXT_Round2WidthS",   "TXT_Round3WidthS",   "TXT_Round4WidthS",
            "TXT_Round5WidthS",   "TXT_Round6WidthS",   "TXT_ChampionWidthS", "TXT_PlayerInfoPosS",
            "TXT_GameHeightS",    "TXT_GameSpacingS",   "TXT_RegionSpacingS", "TXT_Round1WidthD",
            "TXT_Round2WidthD",   "TXT_Round3WidthD",   "TXT_Round4WidthD",   "TXT_Round5WidthD",
            "TXT_Round6WidthD",   "TXT_PlayerInfoPosD", "TXT_GameHeightD",    "TXT_GameSpacingD",
            "TXT_RegionSpacingD"};
}

PaperScreen LoadPaperTab(const ReportRecord& r, const SetupRecord& setup) {
    PaperScreen s;
    for (std::size_t i = 0; i < 4; ++i) {
        s.Origins[i] = std::to_string(r.*kOrigins[i]);
        s.BlockS[i] = std::to_string(r.*kBlockS[i]);
        s.BlockD[i] = std::to_string(r.*kBlockD[i]);
    }
    const int k = RoundsPlayed(setup.PoolSize);
    s.RoundsShown = k;
    // Rows below the played rounds stay "0", which lets them pass the numeric check although they
    // are hidden.
    s.WidthS.fill("0");
    s.WidthD.fill("0");
    for (int row = 1; row <= k; ++row) {
        // With 4 rounds played, row 1 gives 1 + 6 - 4 - 1 = 2, the index of round 3, and row 4
        // gives index 5, round 6.
        const auto round = static_cast<std::size_t>(row + 6 - k - 1);
        const auto i = static_cast<std::size_t>(row - 1);
        s.WidthS[i] = std::to_string(r.*kRoundS[round]);
        s.WidthD[i] = std::to_string(r.*kRoundD[round]);
        s.RowCaptions[i] = setup.RoundName[round].RTrimmed() + ":";
    }
    // The champion follows the last round played, at index 4 when 4 rounds are shown. Only the
    // single-sided column has this extra row.
    s.WidthS[static_cast<std::size_t>(k)] = std::to_string(r.ChampionWidthS);
    s.RowCaptions[static_cast<std::size_t>(k)] = setup.RoundName[6].RTrimmed() + ":";
    s.PhysicalPage = r.UsePhysicalPage.Is('Y');
    s.ShowGuides = r.ShowGuides.Is('Y');
    s.CustomBracket = r.CustomBracket.Is('Y');
    return s;
}

void SavePaperTab(const PaperScreen& s, ReportRecord& r) {
    for (std::size_t i = 0; i < 4; ++i) {
        r.*kOrigins[i] = Stored(s.Origins[i]);
        r.*kBlockS[i] = Stored(s.BlockS[i]);
        r.*kBlockD[i] = Stored(s.BlockD[i]);
    }
    const int k = s.RoundsShown;
    for (std::size_t round = 0; round < 6; ++round) {
        // The inverse of the load: with 4 rounds, index 0 gives row -1 and index 2 gives row 1.
        // Rounds not played are stored with width 0, whatever the record held before.
        const int row = static_cast<int>(round) + 1 - (6 - k);  // 1-based; below 1 = not played
        r.*kRoundS[round] = row >= 1 ? Stored(s.WidthS[static_cast<std::size_t>(row - 1)]) : 0;
        r.*kRoundD[round] = row >= 1 ? Stored(s.WidthD[static_cast<std::size_t>(row - 1)]) : 0;
    }
    r.ChampionWidthS = Stored(s.WidthS[static_cast<std::size_t>(k)]);
    r.UsePhysicalPage = s.PhysicalPage ? "Y" : "N";
    r.ShowGuides = s.ShowGuides ? "Y" : "N";
    r.CustomBracket = s.CustomBracket ? "Y" : "N";
}

// Needs RoundsShown from an earlier load and leaves the captions alone. With 4 rounds, the
// single-sided widths become 1500, four times 1000 and two zeros; the dual-sided ones get 1000
// three times, having no champion.
void SetPaperTabDefaults(PaperScreen& s) {
    s.Origins.fill("0");
    const int k = s.RoundsShown;
    for (int row = 1; row <= kPaperWidthRowsS; ++row) {
        s.WidthS[static_cast<std::size_t>(row - 1)] = row == 1 ? "1500" : row <= k + 1 ? "1000" : "0";
    }
    for (int row = 1; row <= kPaperWidthRowsD; ++row) {
        s.WidthD[static_cast<std::size_t>(row - 1)] = row == 1 ? "1500" : row <= k ? "1000" : "0";
    }
    s.BlockS = {"2000", "250", "25", "50"};
    s.BlockD = s.BlockS;
    s.PhysicalPage = true;
    s.ShowGuides = true;
    s.CustomBracket = false;
}

std::optional<PaperFailure> ValidatePaperTab(const PaperScreen& s, std::string_view regionWord) {
    const std::string region(regionWord);
    struct Box {
        const std::string* text;
        std::string numeric, negative;
    };
    const auto names = PaperBoxNames();
    std::vector<Box> boxes;
    const std::array<std::pair<std::string, std::string>, 4> origins = {
        std::pair{"Heading top must be numeric.", "Heading top must be > 0."},
        std::pair{"Heading left must be numeric.", "Heading left must be > 0."},
        std::pair{"Body top must be numeric.", "Body top must be > 0."},
        std::pair{"Body left must be numeric.", "Body left must be > 0."}};
    for (std::size_t i = 0; i < 4; ++i) boxes.push_back({&s.Origins[i], origins[i].first, origins[i].second});
    const std::array<std::pair<std::string, std::string>, 4> block = {
        std::pair{"Player Info position width must be numeric.", "Player Info position must be > 0."},
        std::pair{"Game height must be numeric.", "Game height must be > 0."},
        std::pair{"Game spacing must be numeric.", "Game spacing must be > 0."},
        std::pair{region + " spacing must be numeric.", region + " spacing must be > 0."}};
    for (const std::string& w : s.WidthS) boxes.push_back({&w, "Width must be numeric.", "Width must be > 0."});
    for (std::size_t i = 0; i < 4; ++i) boxes.push_back({&s.BlockS[i], block[i].first, block[i].second});
    for (const std::string& w : s.WidthD) boxes.push_back({&w, "Width must be numeric.", "Width must be > 0."});
    for (std::size_t i = 0; i < 4; ++i) boxes.push_back({&s.BlockD[i], block[i].first, block[i].second});

    // Stops at the first box that fails, hidden rows included, so the user is sent to one box at a
    // time.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto v = ReadNumber(*boxes[i].text);
        if (!v || !std::isfinite(*v)) return PaperFailure{names[i], boxes[i].numeric};
        if (*v < 0) return PaperFailure{names[i], boxes[i].negative};
        // The record holds 16 bits: a larger distance is refused with the whole range.
        if (WholeNumber(*v) > 32767) {
            const std::string& negative = boxes[i].negative;
            // Reuses the subject of the other message: "Game height must be > 0." yields "Game
            // height".
            const std::string subject = negative.substr(0, negative.rfind(" must be"));
            return PaperFailure{names[i], subject + " must be a number from 0 to 32767."};
        }
    }
    return std::nullopt;
}

}  // namespace zb
