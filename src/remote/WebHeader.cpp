/*
 * Checks the header of a web pick source against the open pool and fills Display with what it
 * finds. After ResetHeaderDisplay, AnalyzeHeaderLine takes the lines in order, settles the kind of
 * source on the first one, counts the entry lines and hands listed header keys to AnalyzeKey. That
 * marks the key in found_ and then accepts the value, puts a difference to the user through Ask,
 * or ends with Refuse. CheckHeaderComplete has to come after the last line, because it reads
 * found_ to learn which keys did not turn up.
 */
#include "remote/WebHeader.h"

#include <algorithm>

#include "model/Cp1252.h"
#include "model/Template.h"
#include "model/Text.h"
#include "model/Messages.h"

namespace zb {

namespace {

constexpr std::string_view kContinue = "\n\nContinue anyway?";

// Marks a value that was turned down: a declined VERSION=1999 is shown as ** 1999 **.
std::string Starred(std::string_view value) { return "** " + std::string(value) + " **"; }

// Since red defaults to false, showing a label again without it also clears an earlier red mark.
void Show(HeaderLabel& label, std::string_view text, bool red = false) {
    label.text = text;
    label.red = red;
}

}  // namespace

void WebHeaderAnalysis::ResetHeaderDisplay() {
    const auto captions = Display.PlayerInfoCaption;
    Display = WebHeaderDisplay{};
    Display.PlayerInfoCaption = captions;
    SourceKind = WebSourceKind::Undetermined;
    FileIncludesTies = false;
    AlreadyProcessedSeen = false;
    TotalEntries = 0;
    linesSeen_ = 0;
    found_.fill(false);
}

// BeforeQuestion may be unset, and calling an empty std::function would throw, hence the test. An
// answer other than Yes counts as No.
bool WebHeaderAnalysis::Ask(const std::string& text) {
    if (BeforeQuestion) BeforeQuestion();
    return messages_.AskYesNoDefaultNo(text, MessageIcon::Question, title_) == kAnswerYes;
}

// Tells the user without offering a choice. The result is always false, so a caller can end the
// analysis with a single return statement.
bool WebHeaderAnalysis::Refuse(const std::string& text) {
    if (BeforeQuestion) BeforeQuestion();
    messages_.ShowInfoMessage(text);
    return false;
}

// Accepts exactly "Y" or "N"; a small "y" or an empty value leads to the question. After a Yes the
// odd value is shown plain, like a valid one; after a No it is starred and red.
bool WebHeaderAnalysis::CheckYesNoValue(std::string_view line, std::string_view key, std::string_view value,
                                        std::string_view item, HeaderLabel& label) {
    if (value == "Y" || value == "N") {
        Show(label, value);
        return true;
    }
    const std::string k(key);
    if (Ask("An invalid " + std::string(item) + " value was found.\n\nExpecting: " + k + "=Y or " + k +
            "=N instead found:\n\n" + std::string(line) + std::string(kContinue))) {
        Show(label, value);
        return true;
    }
    Show(label, Starred(value), true);
    return false;
}

// Expects a key from WebHeaderKeys, since the index arithmetic below relies on the digits in those
// names. Each found_ flag is set before the value is judged, so that a bad value the user accepts
// is not reported as missing afterwards. `line` serves the messages; the decision rests on
// `value`.
bool WebHeaderAnalysis::AnalyzeKey(std::string_view line, std::string_view key, std::string_view value) {
    const SetupRecord& s = pool_.Setup;
    if (key == "VERSION") {
        found_[kVersion] = true;
        if (value != kWebPickVersion &&
            !Ask("An invalid version number was found.\n\nExpecting: VERSION=2002 instead found:\n\n" +
                 std::string(line) + std::string(kContinue))) {
            Show(Display.Version, Starred(value), true);
            return false;
        }
        Show(Display.Version, NormaliseVersion(value));
        return true;
    }
    if (key == "POOLTYPE") {
        found_[kPoolType] = true;
        // Compared as text, so a number written with a leading zero or a trailing blank does not
        // match.
        const std::string expected = std::to_string(s.TemplateCode);
        if (value == expected) return true;
        return Refuse("An invalid pool type was found.\n\nExpecting: POOLTYPE=" + expected + " instead found:\n\n" +
                      std::string(line) + "\n\nThe pool types must match in order to load the file into your pool.");
    }
    if (key == "POOLSIZE") {
        found_[kPoolSize] = true;
        const std::string expected = std::to_string(s.PoolSize);
        // A match shows nothing here: the PoolSize label holds the TEAMSIZE value, which is shown
        // when that key is read.
        if (value == expected) return true;
        Show(Display.PoolSize, Starred(value), true);
        return Refuse("An inconsistent pool size was found.\n\nExpecting: POOLSIZE=" + expected +
                      " instead found:\n\n" + std::string(line) +
                      "\n\nThe pool sizes must match in order to load the file into your pool.");
    }
    if (key == "TEAMSIZE") {
        found_[kTeamSize] = true;
        const std::string expected = std::to_string(s.RealTeamCount);
        if (value != expected &&
            !Ask("An inconsistent pool size was found.\n\nExpecting: TEAMSIZE=" + expected + " instead found:\n\n" +
                 std::string(line) + "\n\nLoading picks where the sizes do not match will cause errors." +
                 std::string(kContinue))) {
            Show(Display.PoolSize, Starred(value), true);
            return false;
        }
        Show(Display.PoolSize, value);
        return true;
    }
    if (key == "TITLE") {
        found_[kTitle] = true;
        Show(Display.DataSource, value);
        return true;
    }
    if (key.starts_with("QUADRANT")) {
        // The last digit gives the index: QUADRANT3 yields '3' - '1' = 2, hence Region[2] and the
        // third quadrant flag. The key list ends at QUADRANT4, which keeps q within 0 to 3.
        const std::size_t q = static_cast<std::size_t>(key.back() - '1');
        found_[kQuadrant1 + q] = true;
        Show(Display.Region[q], value);
        // The scripts write a line break in the name as blanks; pools already
        // stored keep theirs, so compare with the name as the header holds it.
        const std::string ours(Trim(OneLineText(s.RegionName[q].Trimmed())));
        // Outer blanks and letter case do not count: " South" in the file matches "SOUTH" in the
        // pool.
        if (Cp1252EqualsNoCase(Trim(value), ours)) return true;
        const std::string term = GetRegionTerm(pool_.Template);
        const std::string lower = AsciiLower(term);
        if (Ask("The QUADRANT" + std::to_string(q + 1) + " setting in the file does not match the " + lower +
                " specified in the pool your are trying to load into.\n\nLoad " + term + ": " + std::string(value) +
                "\nYour " + term + ": " + ours + "\n\nLoading picks where the " + lower +
                "s do not align will cause errors." + std::string(kContinue))) {
            return true;
        }
        // Both names turn red, so the pair that differs can be seen side by side. After a Yes
        // neither does.
        Display.Region[q].red = true;
        Display.YourRegion[q].red = true;
        return false;
    }
    if (key == "INCLUDETIES") {
        found_[kIncludeTies] = true;
        if (!CheckYesNoValue(line, key, value, "Include Ties", Display.IncludeTies)) return false;
        // An odd value the user accepted, such as "1", passes the check above but does not set the
        // flag.
        if (value == "Y") FileIncludesTies = true;
        Show(Display.RequireTies, value);
        return true;
    }
    if (key.starts_with("PLAYERINFO")) {
        // PLAYERINFO is ten letters long, so key[10] is the digit and the rest is the kind:
        // PLAYERINFO3REQ gives i = 2 and "REQ".
        const std::size_t i = static_cast<std::size_t>(key[10] - '1');
        const std::string_view kind = key.substr(11);
        const std::string n = std::to_string(i + 1);
        // A caption sets no found_ flag, so CheckHeaderComplete does not ask about a missing one.
        if (kind == "LAB") {
            Display.PlayerInfoCaption[i] = value;
            return true;
        }
        if (kind == "INC") {
            found_[kInfoInc1 + i] = true;
            return CheckYesNoValue(line, key, value, "Include Player Info" + n, Display.Included[i]);
        }
        // The key list holds LAB, INC and REQ for each number, so what gets here is REQ.
        found_[kInfoReq1 + i] = true;
        const std::string item = (i == 1 ? "require Player Info" : "Require Player Info") + n;
        return CheckYesNoValue(line, key, value, item, Display.Required[i]);
    }
    return true;  // PLAYERIDLAB is not read
}

// Lines that are neither markers, entries nor listed keys pass with true. An undetermined kind is
// announced but does not end the analysis.
bool WebHeaderAnalysis::AnalyzeHeaderLine(std::string_view line) {
    ++linesSeen_;
    if (linesSeen_ == 1) {
        SourceKind = SourceKindOfFirstLine(line);
        if (SourceKind == WebSourceKind::Undetermined) {
            // Either line end is read already; what is left is to look for
            // the header keys wherever they stand.
            messages_.ShowInfoMessage(
                "A valid section header was not found.  Expecting first line to be SECTION=HEADER or <HTML> but "
                "found otherwise.\n\nZembrook will now try a secondary process to identify the file.");
        }
    }
    // A page must carry the data marker directly after its first line. The line is upper-cased
    // before the comparison, so its own letter case does not matter.
    if (SourceKind == WebSourceKind::Html && linesSeen_ == 2 && Cp1252ToUpper(line) != kPageDataStart) {
        return Refuse(
            "A valid section header was not found or the file is corrupted.\n\nExpecting <!-- WEB PICK DATA but "
            "found otherwise.");
    }
    if (processedWarn_ && !AlreadyProcessedSeen && IsProcessedMarker(line)) {
        // Set before asking, so a second marker in the same source does not raise the question
        // again. With the warning switched off, markers are passed over and this stays false.
        AlreadyProcessedSeen = true;
        if (!Ask("This file has already been processed.\n\nDo you want to process it again?")) return false;
    }
    if (line.starts_with(kSectionDataLine)) found_[kSectionData] = true;
    // Entries are just counted here; their contents are left to the entry parser.
    if (line.starts_with(kEntryKey)) {
        ++TotalEntries;
        return true;
    }

    // The first equals sign splits the line, so TITLE=A=B gives the key TITLE and the value A=B.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return true;
    const std::string_view key = line.substr(0, equals);
    const auto& keys = WebHeaderKeys();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return true;
    // Trimming affects the text quoted in messages. The value keeps its blanks, so "POOLSIZE=64 "
    // does not equal "64" and is refused.
    return AnalyzeKey(Trim(line), key, line.substr(equals + 1));
}

// Goes through the keys in a fixed order and stops at the first No. A Yes waives that one key,
// leaves its label as it was and moves on; a missing pool type or pool size cannot be waived.
bool WebHeaderAnalysis::CheckHeaderComplete() {
    const std::string size = std::to_string(pool_.Setup.PoolSize);
    const auto missing = [this](Found f) { return !found_[f]; };
    if (missing(kVersion) && !Ask("No version number was found.\n\nExpecting: VERSION=2002" + std::string(kContinue))) {
        Show(Display.Version, "** NONE **", true);
        return false;
    }
    if (missing(kPoolType)) {
        return Refuse("No pool type was found.\n\nExpecting: POOLTYPE=" + std::to_string(pool_.Setup.TemplateCode) +
                      "\n\nThe pool type is required in order to load the file into your pool.");
    }
    if (missing(kPoolSize)) {
        Show(Display.PoolSize, "** NONE **", true);
        return Refuse("No pool size was found.\n\nExpecting: POOLSIZE=" + size +
                      "\n\nThe pool size is required in order to load the file into your pool.");
    }
    if (missing(kTeamSize) && !Ask("No pool size was found.\n\nExpecting: TEAMSIZE=" +
                                   std::to_string(pool_.Setup.RealTeamCount) +
                                   "\n\nLoading picks may cause errors." + std::string(kContinue))) {
        Show(Display.PoolSize, "** NONE **", true);
        return false;
    }
    if (missing(kSectionData) && !Ask("No SECTION=DATA entry was found." + std::string(kContinue))) return false;
    if (missing(kTitle) && !Ask("No TITLE entry was found." + std::string(kContinue))) {
        Show(Display.DataSource, "** NONE **", true);
        return false;
    }
    for (std::size_t q = 0; q < 4; ++q) {
        // The enum reserves four values from kQuadrant1 on, so q = 3 reaches the flag of
        // QUADRANT4. The two loops below rely in the same way on five values each.
        if (missing(static_cast<Found>(kQuadrant1 + q)) &&
            !Ask("No REGION" + std::to_string(q + 1) + " entry was found." + std::string(kContinue))) {
            Show(Display.Region[q], "** NONE **", true);
            return false;
        }
    }
    if (missing(kIncludeTies) && !Ask("No INCLUDETIES entry was found." + std::string(kContinue))) {
        Show(Display.IncludeTies, "NONE", true);
        return false;
    }
    for (std::size_t i = 0; i < 5; ++i) {
        if (missing(static_cast<Found>(kInfoInc1 + i)) &&
            !Ask("No PLAYERINFO" + std::to_string(i + 1) + "INC entry was found." + std::string(kContinue))) {
            Show(Display.Included[i], "NONE", true);
            return false;
        }
    }
    for (std::size_t i = 0; i < 5; ++i) {
        if (missing(static_cast<Found>(kInfoReq1 + i)) &&
            !Ask("No PLAYERINFO" + std::to_string(i + 1) + "REQ entry was found." + std::string(kContinue))) {
            Show(Display.Required[i], "NONE", true);
            return false;
        }
    }
    // Reached when each key checked above was either present or waived with a Yes.
    return true;
}

}  // namespace zb
