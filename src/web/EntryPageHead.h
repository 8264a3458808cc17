// The head of the pick-entry page: the hosted server's include line, the
// declared character set, the entry styles and the scripts that rearrange
// and check the form in the player's browser.
#pragma once

#include <string>
#include <vector>

#include "model/Pool.h"
#include "reports/framework/HtmlFrame.h"
#include "web/EntryPage.h"

namespace zb {

// WritePickEntryHead: the frame calls these while it writes a TE page head.
class EntryPageHeadWriter : public EntryPageHead {
public:
    EntryPageHeadWriter(const EntryPageSettings& settings, const EntryPageBody& body)
        : settings_(settings), body_(body) {}

    void WriteOpening(HtmlFrame& frame) override;
    void WriteHeadStart(HtmlFrame& frame) override;
    void WriteEntryStyles(HtmlFrame& frame) override;
    void WriteScripts(HtmlFrame& frame) override;

private:
    const EntryPageSettings& settings_;
    const EntryPageBody& body_;
};

// The JavaScript and VBScript blocks of a complete entry page.
std::vector<Html> PickEntryScriptLines(const Pool& pool, const EntryPageSettings& s, const EntryPageBody& b);

}  // namespace zb
