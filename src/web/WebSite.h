// The pool web site: the menu bar every page of the site carries, and the
// home page (report code WS) that the report package writes last while it
// builds the site.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "reports/framework/ReportFolder.h"  // HomePageName
#include "reports/framework/ReportRun.h"
#include "reports/framework/ReportWriter.h"
#include "model/Messages.h"
#include "shell/PathFence.h"
#include "shell/ProgramLists.h"

namespace zb {

// Home, then Rules, Prizes and News when the package holds them and their
// text is not blank, Reports, and Contact Us when there is a contact address.
// Reading a rules, prizes or news file may show why it could not be read.
std::vector<SiteMenuEntry> BuildSiteMenu(const Pool& pool, Messages& messages, const PathFence& fence);

// A custom site's address as a link may carry it: http, https and mailto
// addresses and relative ones; "" for anything else (javascript:, data:...).
std::string SafeSiteAddress(std::string_view address);

// WriteWebHomePage.
class WebHomePageWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;
    // The organiser's custom web sites (the program's list); none when null.
    const CustomSites* Sites = nullptr;
};

}  // namespace zb
