// The end of every HTML report page: the data table closed, the rule, the
// credit line, the bottom navigation, the closing tags and the organiser's
// custom footer; then the page file is put on disk.
#pragma once

#include <string>
#include <string_view>

#include "model/Pool.h"
#include "reports/framework/HtmlFrame.h"
#include "model/ReportCodes.h"

namespace zb {

// The credit for HTML (with links) or paper (without). Names and addresses
// from the pool are escaped; link addresses stand without quotes so the
// credit can go inside a quoted attribute.
std::string GetFooterCredit(const Pool& pool, bool paperOutput, std::string_view productWebSite);
// The credit of a page: the custom text as text, the default with its links.
Html FooterCreditHtml(const Pool& pool, std::string_view productWebSite);

// Writes the page end and closes the page; on failure shows the message,
// gives the page up and sets CancelFlag Stopped.
void WriteHtmlFooter(HtmlFrame& frame, ReportCode code);

}  // namespace zb
