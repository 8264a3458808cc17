// Small setup records and recording services for the scoring and
// tie-breaker tests.
#pragma once

#include <string>
#include <vector>

#include "model/FieldSize.h"
#include "model/Records.h"
#include "setup/options/ScoringRules.h"

namespace zbtest {

// A pool of `size` lines with named rounds, the default points of its size
// (1, 2, 4 ... and 1, 2, 3 ... from its first played round) and the first
// breaker "total points in the final".
inline zb::SetupRecord SetupOfSize(int size) {
    zb::SetupRecord s;
    s.PoolSize = static_cast<std::int16_t>(size);
    const char* names[7] = {"Round of 64", "Round of 32", "Sweet 16", "Elite 8", "Final Four", "Title", "Champ"};
    for (std::size_t r = 0; r < 7; ++r) s.RoundName[r] = names[r];
    const int n = zb::SkippedRounds(size);
    for (int r = 0; r < 6; ++r) {
        const int k = r - n;
        s.StandardPoints[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(k < 0 ? 0 : 1 << k);
        s.UnderdogPoints[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(k < 0 ? 0 : k + 1);
    }
    s.StandardScoring = "Y";
    s.SeedScoring = "N";
    s.UnderdogScoring = "N";
    s.UnderdogMode = "R";
    s.SeedBasis = "P";
    s.TieBreaker = {1, 0, 0};
    return s;
}

class FakeScoringServices : public zb::ScoringServices {
public:
    void PlaySound(std::string_view name) override { log.push_back("sound " + std::string(name)); }
    void WarnUnderdogScoring() override { log.emplace_back("warn underdog"); }
    void ShowScoringExamplesHelp() override { log.emplace_back("examples"); }
    void ShowHelp(HelpCommand command) override {
        log.push_back(command == HelpCommand::ActiveWindow ? "help ActiveWindow" : "help other");
    }
    std::vector<std::string> log;
};

}  // namespace zbtest
