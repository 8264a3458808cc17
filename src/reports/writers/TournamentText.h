// The pool's rules, prizes and news: the text typed into the pool or read
// from the organiser's file, and the report that shows it (RU, PZ, NW).
#pragma once

#include <string>
#include <string_view>

#include "model/Pool.h"
#include "reports/framework/ReportWriter.h"
#include "shell/Messages.h"
#include "shell/PathFence.h"

namespace zb {

// The text of the report code; "" for other codes and when the file is
// missing, unreadable, not confirmed by this user, or fenced off (the
// message is shown). Only regular .htm, .html and .txt files are read.
std::string GetTournamentText(const Pool& pool, std::string_view code, Messages& messages,
                              const PathFence& fence = {});

// PrintTournamentText.
class TournamentTextWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
