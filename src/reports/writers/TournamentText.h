// The pool's rules, prizes and news: the text typed into the pool or read
// from the organiser's file, and the report that shows it (RU, PZ, NW).
#pragma once

#include <string>
#include <string_view>

#include "model/Pool.h"
#include "shell/HtmlText.h"
#include "reports/framework/ReportWriter.h"
#include "model/Messages.h"
#include "shell/PathFence.h"
#include "model/ReportCodes.h"

namespace zb {

// The text of the report code; "" for other codes and when the file is
// missing, unreadable, not confirmed by this user, or fenced off (the
// message is shown). Only regular .htm, .html and .txt files are read.
std::string GetTournamentText(const Pool& pool, ReportCode code, Messages& messages,
                              const PathFence& fence = {});

// The text of the report code as page markup: the organiser writes these as
// markup on purpose, but a typed text is markup only when this user set it
// for the pool (a file is read only then); else it shows as typed.
Html TournamentTextHtml(const Pool& pool, ReportCode code, std::string_view text);

// PrintTournamentText.
class TournamentTextWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
};

}  // namespace zb
