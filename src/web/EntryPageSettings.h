// The choices the Deploy via Web generation step makes for the entry page:
// in-memory only, set just before the page is made and read by its writers.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/StoredPath.h"
#include "web/EntryConstants.h"

namespace zb {

// Said when a Basic page is asked for while "Maker Web Host" is blank.
inline constexpr std::string_view kMakerWebHostBlankForBasic =
    "The Basic method has the entry page post the entries to the maker's web server, but the setting \"Maker Web "
    "Host\" that names that server is blank.\r\n\r\nChoose another method, or set \"Maker Web Host\" on the Connection tab of Preferences (View menu) "
    "and try again.";

enum class PickEntryStyle { DropDown, PointClick };

struct EntryPageSettings {
    PickEntryStyle PickStyle = PickEntryStyle::DropDown;
    bool Advanced = false;  // the page posts to the organiser's own script
    StoredPath ScriptPath, ScriptFile;
    std::string AdminEmail;  // the send-picks-to address
    int PoolId = 0;
    bool ReceiptInOneFile = true;  // "F"; else each entry by mail, "M"
    bool PlayerCopy = false;
    bool AllowComments = false;
    std::string CommentsBefore, CommentsAfter;
    std::array<bool, 5> IncludeInfo{}, RequiredInfo{};
    // Not all pairings entered: the page is only a notice.
    bool PairingsIncomplete = false;

    // The send-to value that asks for the hosted variant.
    std::string HostedCodeWord{kHostedCodeWord};
    // The maker's web server the Basic page posts to, "http(s)://host[:port]",
    // built from "Maker Web Host"; no Basic page is made while it is blank.
    std::string MakerEntryServer;

    bool Hosted() const;
};

}  // namespace zb
