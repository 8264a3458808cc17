// How much an HTML report run will write, roughly, so that a pool whose page
// settings would fill the disk (one player a page, each page linking every
// other) is asked about before anything is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "model/ReportCodes.h"
#include "shell/PathFence.h"
#include "shell/RunFlags.h"

namespace zb {

struct OutputEstimate {
    std::int64_t pages = 1;
    std::int64_t bytes = 0;
};

// Above either limit the user is asked first.
inline constexpr std::int64_t kOutputPagesAsk = 500;
inline constexpr std::int64_t kOutputBytesAsk = std::int64_t{100} << 20;

// Whose picks pages the picks report writes: the players marked for
// printing, or every player (as the package and the web site write them).
enum class PicksPages { Marked, EveryPlayer };

// The pages and bytes of the report's HTML pages, from the settings alone
// (nothing is rendered): generous, never low, and within a few times what
// the run writes. Each row is charged its columns' markup and its longest
// names escaped, each page the organiser's header and footer files and
// texts. The tournament history is charged for a century of entries.
OutputEstimate EstimateHtmlOutput(const Pool& pool, const PathFence& fence, ReportCode code, StandingsKind mode,
                                  PicksPages picks = PicksPages::Marked);

// A run of several reports writes them all.
OutputEstimate& operator+=(OutputEstimate& total, const OutputEstimate& more);

bool OutputNeedsQuestion(const OutputEstimate& estimate);

// "This report will write N pages, about M MB ..." and the question.
std::string OutputQuestionText(const OutputEstimate& estimate);

}  // namespace zb
