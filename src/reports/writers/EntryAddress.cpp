/*
 * Joins the template's entry address and the organiser's choices into one link with a query
 * string.
 */
#include "reports/writers/EntryAddress.h"

#include "shell/HtmlText.h"

namespace zb {

std::string BuildEntryQueryString(const Pool& pool, std::string_view address, std::string_view poolId,
                                  bool playerCopy, bool receiptByFile) {
    std::string url = pool.Setup.RoundByRound.Is('Y') ? pool.Template.EntryUrlRoundByRound : pool.Template.EntryUrl;
    // The stored address must carry no query of its own, as the first value starts with a question
    // mark.
    url += "?AdminEmail=" + PercentEncode(Trim(address));
    const std::string_view id = Trim(poolId);
    url += "&PoolID=" + (id.empty() ? std::string("0") : PercentEncode(id));
    url += playerCopy ? "&PlayerCopy=Y" : "&PlayerCopy=N";
    url += receiptByFile ? "&ReceiptMode=F" : "&ReceiptMode=M";
    return url;
}

}  // namespace zb
