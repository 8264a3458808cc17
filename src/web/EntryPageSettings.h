// The choices the Deploy via Web generation step makes for the entry page:
// in-memory only, set just before the page is made and read by its writers.
#pragma once

#include <array>
#include <string>

#include "web/EntryConstants.h"

namespace zb {

enum class PickEntryStyle { DropDown, PointClick };

struct EntryPageSettings {
    PickEntryStyle PickStyle = PickEntryStyle::DropDown;
    bool Advanced = false;  // the page posts to the organiser's own script
    std::string ScriptPath, ScriptFile;
    std::string AdminEmail;  // the send-picks-to address
    int PoolId = 0;
    bool ReceiptInOneFile = true;  // "F"; else each entry by mail, "M"
    bool PlayerCopy = false;
    bool AllowComments = false;
    std::string CommentsBefore, CommentsAfter;
    std::array<bool, 5> IncludeInfo{}, RequiredInfo{};
    // Not all pairings entered: the page is only a notice.
    bool PairingsIncomplete = false;

    // Settings of the hosted entry service: the send-to value that asks for
    // the hosted variant, and the server the Basic page posts to (blank:
    // the path stays relative).
    std::string HostedCodeWord{kHostedCodeWord};
    std::string HostedServer;

    bool Hosted() const;
};

}  // namespace zb
