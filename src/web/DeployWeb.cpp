/*
 * Turns the answers given in a web deployment wizard into an entry page and, for the Advanced
 * method, a Perl or ASP script that takes in the picks. Choices are loaded from the pool's setup,
 * checked step by step, where an empty result means the answer may stand, and saved back on
 * request. Generation repeats the method check, and for Advanced the script and path checks,
 * builds the script text in memory, has the page written, puts the script in the folder the page
 * went to and offers the uploads. The run's driver carries that folder and the written pages from
 * step to step.
 */
#include "web/DeployWeb.h"

#include <algorithm>
#include <cctype>

#include "model/Cp1252.h"
#include "model/Errors.h"
#include "model/PathBlanks.h"
#include "model/Template.h"
#include "model/ReportCodes.h"
#include "reports/framework/ReportDriver.h"
#include "reports/framework/ReportFolder.h"
#include "reports/framework/ReportRun.h"
#include "model/EventEntry.h"
#include "model/ProgramFolder.h"
#include "shell/PathFence.h"
#include "shell/PoolTrust.h"
#include "model/WholeFile.h"
#include "web/AspEntryScript.h"
#include "reports/writers/EntryAddress.h"
#include "web/EntryPageWriter.h"
#include "model/ServerAddress.h"
#include "web/PerlEntryScript.h"

namespace zb {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Any stored value other than Y counts as no, a blank field included, so a setup that was never
// filled in loads with these options off.
bool Yes(const Text<1>& t) { return t.Is('Y'); }
const char* YN(bool b) { return b ? "Y" : "N"; }

bool HasControl(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char ch) {
        // The cast matters where char is signed: an accented letter above 0x7F would otherwise be
        // negative, compare below 0x20 and be refused as a control character.
        const auto u = static_cast<unsigned char>(ch);
        return u < 0x20 || u == 0x7F;
    });
}

// Returns nothing when the text may stand, so callers can chain it with "if (auto f = ...) return
// f". The `what` words go into the middle of the message and therefore start in lower case where
// they can.
std::optional<DeployCheck> RefuseControl(std::string_view text, std::string_view what, DeployField field) {
    if (!HasControl(text)) return std::nullopt;
    return DeployCheck{"The " + std::string(what) + " must not contain control characters.", field};
}

// Fields are numbered from 1 across two arrays: 1 to 3 are the info labels at index 0 to 2, and 4
// and 5 are the flag labels at index 0 and 1. Other numbers would index outside the arrays, so
// callers must stay within 1 to 5.
std::string InfoLabel(const Pool& pool, int field) {
    return field <= 3 ? pool.Setup.PlayerInfoLabel[static_cast<std::size_t>(field - 1)].Trimmed()
                      : pool.Setup.PlayerFlagLabel[static_cast<std::size_t>(field - 4)].Trimmed();
}

// The comment's lines up to the third: the box allows no more.
std::vector<std::string> CommentLines(std::string_view text) {
    std::vector<std::string> lines;
    for (int k = 0; k < 3; ++k) {
        // The first two passes look for a line end, the third takes whatever is left as one line.
        // "a\r\nb" gives "a" and "b"; an empty text still gives one empty line, so the result
        // holds at least one entry.
        const auto lf = k < 2 ? text.find('\n') : std::string_view::npos;
        std::string_view line = text.substr(0, lf);
        // The split is at the LF, so the CR of a CR LF pair is still at the end of the line and
        // has to be cut off here.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (lf == std::string_view::npos) break;
        text.remove_prefix(lf + 1);
    }
    return lines;
}

void AddCommentRows(std::vector<MessageText>& rows, std::string_view text) {
    // Empty lines are left out of the summary, and the stand-by row appears when no line was left
    // to show. A line holding just blanks is not empty and counts as a given comment.
    bool any = false;
    for (const std::string& line : CommentLines(text)) {
        if (line.empty()) continue;
        rows.push_back("  " + line);
        any = true;
    }
    if (!any) rows.emplace_back("  None given.");
}

// The pool ID box as its stored number: 0 when blank or not a valid ID.
std::int16_t PoolIdNumber(std::string_view text) {
    std::string_view id = Trim(text);
    // One plus sign is dropped to match CheckDeployOverview, which accepts it. A minus sign stays
    // in place, fails the digit test below and yields 0.
    if (!id.empty() && id[0] == '+') id.remove_prefix(1);
    // Leading zeros go before the length is measured, so "+00042" becomes "42" and is stored as
    // 42. For "000" the search finds nothing, min() turns that into the whole length, and the
    // empty rest yields 0.
    id.remove_prefix(std::min(id.size(), id.find_first_not_of('0')));
    if (id.empty() || id.size() > 5 || !std::all_of(id.begin(), id.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return 0;
    // At most five digits reach this point, so stol cannot overflow. "40000" still gets here, and
    // the limit of 32767 turns it into 0 instead of letting the 16-bit cast wrap it to a negative
    // number.
    const long n = std::stol(std::string(id));
    return static_cast<std::int16_t>(n <= 32767 ? n : 0);
}

std::string ScriptKind(const DeployWebChoices& c) { return c.ScriptPerl ? "Perl" : "ASP"; }

}  // namespace

// The Perl line the pool's setup keeps, as the path of the interpreter the
// script is written with.
struct ProgramLinePath {
    static StoredPath Of(const SetupRecord& s) { return s.PerlPath.LinePath(); }
};

// Fills the wizard from the stored setup without changing the pool. Where a stored answer cannot
// be used now, a usable one is put in its place, so the result may differ from what the setup
// holds.
DeployWebChoices LoadDeployChoices(const Pool& pool, bool basicAvailable) {
    const SetupRecord& s = pool.Setup;
    DeployWebChoices c;
    for (std::size_t k = 0; k < 5; ++k) {
        c.Include[k] = Yes(s.WebInclude[k]);
        // A field that is not on the page cannot be required, whatever the setup says.
        // EntryPageSettingsOf and EntryScriptInputsOf apply the same rule again, because the
        // choices may have changed by then.
        c.Required[k] = c.Include[k] && Yes(s.WebRequired[k]);
    }
    c.AllowComments = Yes(s.WebAllowComments);
    c.CommentsBefore = s.WebCommentsBefore.RTrimmed();
    c.CommentsAfter = s.WebCommentsAfter.RTrimmed();
    // The pool's contact address is the starting value as long as no send-to address of its own
    // has been stored.
    c.SendTo = s.WebSendTo.IsBlank() ? s.ContactEmail.RTrimmed() : s.WebSendTo.RTrimmed();
    // Zero is the stored form of "no ID" and is shown as an empty box; PoolIdNumber makes the way
    // back from an empty box to 0.
    c.PoolId = s.WebPoolId == 0 ? "" : std::to_string(s.WebPoolId);
    c.ReceiptInOneFile = s.WebReceiptMode.Is('F');
    c.PlayerCopy = Yes(s.WebPlayerCopy);
    c.ScriptPerl = s.WebScriptType.Is('P');
    // Advanced is the fallback for a blank or unknown letter, since it depends on neither the
    // template's entry address nor the maker's web server.
    c.Method = s.WebDeployType.Is('B')   ? DeployMethod::Basic
               : s.WebDeployType.Is('S') ? DeployMethod::Simple
                                         : DeployMethod::Advanced;
    // The order of these two lines matters. A stored Simple that is not available falls to Basic,
    // and the next line then tests that Basic as well and may move it on to Advanced. Swapped, an
    // unavailable Simple could end as an unavailable Basic.
    if (c.Method == DeployMethod::Simple && !SimpleDeployAvailable(pool)) c.Method = DeployMethod::Basic;
    if (c.Method == DeployMethod::Basic && !basicAvailable) c.Method = DeployMethod::Advanced;
    c.ScriptFile = s.WebScriptFile.Path();
    c.DataFile = s.WebDataFile.Path();
    c.PerlBinPath = ProgramLinePath::Of(s);
    c.ScriptPath = s.WebScriptPath.Path();
    c.DataPath = s.WebDataPath.Path();
    c.WebFolder = s.WebFolder.Path();
    c.PointClick = s.EntrySheetStyle.Is('P');
    c.IncludeInPackage = Yes(s.WebEntryInPackage);
    c.SaveSettings = Yes(s.WebSettingsSaved);
    return c;
}

// The counterpart of LoadDeployChoices, using the same letters. It checks nothing itself: a pool
// ID that PoolIdNumber cannot read is stored as 0, so the overview check should have passed
// before.
void SaveDeploySettings(Pool& pool, const DeployWebChoices& c) {
    SetupRecord& s = pool.Setup;
    // With saving turned off, the setup's older deployment answers stay untouched and just the
    // flag is cleared. The pool is marked as changed only when the flag was on before, so
    // declining twice does not ask for another save of the pool.
    if (!c.SaveSettings) {
        if (Yes(s.WebSettingsSaved)) pool.PoolChanged = true;
        s.WebSettingsSaved = "N";
        return;
    }
    s.WebSettingsSaved = "Y";
    pool.PoolChanged = true;
    for (std::size_t k = 0; k < 5; ++k) {
        s.WebInclude[k] = YN(c.Include[k]);
        // Stored as ticked, even for a field that is not included; LoadDeployChoices drops such a
        // mark when it reads the setup again.
        s.WebRequired[k] = YN(c.Required[k]);
    }
    s.WebAllowComments = YN(c.AllowComments);
    s.WebCommentsBefore = c.CommentsBefore;
    s.WebCommentsAfter = c.CommentsAfter;
    s.WebSendTo = c.SendTo;
    s.WebPoolId = PoolIdNumber(c.PoolId);
    s.WebReceiptMode = c.ReceiptInOneFile ? "F" : "M";
    s.WebPlayerCopy = YN(c.PlayerCopy);
    s.WebScriptType = c.ScriptPerl ? "P" : "A";
    s.WebDeployType = c.Method == DeployMethod::Simple ? "S" : c.Method == DeployMethod::Basic ? "B" : "A";
    s.WebScriptFile = c.ScriptFile;
    s.WebDataFile = c.DataFile;
    s.PerlPath.SetLinePath(c.PerlBinPath);
    s.WebScriptPath = c.ScriptPath;
    s.WebDataPath = c.DataPath;
    s.WebFolder = c.WebFolder;
    s.EntrySheetStyle = c.PointClick ? "P" : "D";
    s.WebEntryInPackage = YN(c.IncludeInPackage);
}

std::string PlayerIdRowText(const Pool& pool) {
    return "ID: " + pool.Setup.PlayerIdLabel.Trimmed() + " (required)";
}

std::string PlayerFieldRowText(const Pool& pool, int field) {
    return "Info" + std::to_string(field) + ": " + InfoLabel(pool, field);
}

// Simple relies on an entry address from the template. A round by round pool uses the template's
// separate address and must also have RoundsAtATime at 0; other pools need just the ordinary
// address to be filled.
bool SimpleDeployAvailable(const Pool& pool) {
    if (pool.Setup.RoundByRound.Is('Y'))
        return !Trim(pool.Template.EntryUrlRoundByRound).empty() && pool.Setup.RoundsAtATime == 0;
    return !Trim(pool.Template.EntryUrl).empty();
}

// The three lists share one array size, so the shorter ones end in empty names: Simple has 3 and
// Basic 7. Use DeployLastStep to know where to stop, and change it together with these lists.
const std::array<std::string_view, kDeployStepCount>& DeployStepNames(DeployMethod m) {
    static const std::array<std::string_view, kDeployStepCount> simple{"Introduction", "Overview", "Generate URL"};
    static const std::array<std::string_view, kDeployStepCount> basic{
        "Introduction",         "Overview",         "Player Information",  "Additional Comments",
        "Entry Sheet Style",    "Confirm Settings", "Generate Components"};
    static const std::array<std::string_view, kDeployStepCount> advanced{
        "Introduction", "Overview",          "Player Information", "Additional Comments", "Web Script",
        "Data File",    "Path Locations",    "Entry Sheet Style",  "Confirm Settings",    "Generate Components"};
    return m == DeployMethod::Simple ? simple : m == DeployMethod::Basic ? basic : advanced;
}

// The index of the last named step, counted from 0, so one less than the number of names in
// DeployStepNames.
int DeployLastStep(DeployMethod m) { return m == DeployMethod::Simple ? 2 : m == DeployMethod::Basic ? 6 : 9; }

// Panels are numbered as the Advanced steps are, and the shorter methods skip some. Basic leaves
// out panels 4 to 6 (script, data file, paths), so its step 4 shows panel 7 and its step 6 shows
// panel 9. Simple goes from step 1 straight to panel 9.
int DeployStepPanel(DeployMethod m, int step) {
    if (m == DeployMethod::Simple && step == 2) return 9;
    if (m == DeployMethod::Basic && step >= 4) return step + 3;
    return step;
}

// Takes a panel number, not a step number: pass the step through DeployStepPanel first. A panel
// outside 0 to 9 gives 0 instead of reading past the table.
int DeployPanelHelp(int panel) {
    static constexpr std::array<int, 10> topics{274, 275, 276, 277, 278, 279, 280, 257, 283, 284};
    return panel >= 0 && panel < 10 ? topics[static_cast<std::size_t>(panel)] : 0;
}

int DeployMoreDetailsHelp(DeployMethod m) {
    return m == DeployMethod::Basic ? 272 : m == DeployMethod::Advanced ? 273 : 290;
}

// An empty result means Basic can be chosen. Otherwise the text tells two cases apart: a host
// value that could not be accepted, with the reader's own explanation, and a blank one, with the
// place where it is set.
std::string BasicDeployUnavailableText(std::string_view makerWebHost) {
    const MakerWebHostRead read = ReadMakerWebHostValue(makerWebHost);
    if (!read.server.Empty()) return {};
    if (!read.problem.empty()) return "* Not available: " + read.problem;
    return "* Not available while the setting \"Maker Web Host\" is blank: a Basic page posts the entries to the "
           "maker's web server, which that setting names.  Set it on the Connection tab of Preferences (View menu).";
}

std::optional<DeployCheck> CheckDeployMethod(const DeployWebChoices& c, std::string_view makerWebHost) {
    // Just Basic posts to the maker's web server, so the other methods pass without a look at the
    // host setting.
    if (c.Method != DeployMethod::Basic) return std::nullopt;
    const MakerWebHostRead read = ReadMakerWebHostValue(makerWebHost);
    if (!read.server.Empty()) return std::nullopt;
    return DeployCheck{read.problem.empty() ? std::string(kMakerWebHostBlankForBasic) : read.problem,
                       DeployField::Method};
}

// Checks run from the send-to address to the pool ID to the player copy, and the first problem
// found is the one returned. The fields themselves are not altered, so blanks around the address
// are still in the choices afterwards.
std::optional<DeployCheck> CheckDeployOverview(const Pool& pool, const DeployWebChoices& c) {
    const std::string_view sendTo = Trim(c.SendTo);
    const std::string invalid = "E-mail address for picks to be sent to is invalid.\r\n\r\n";
    if (sendTo.empty()) return DeployCheck{"E-mail address for picks to be sent to is required.", DeployField::SendTo};
    if (auto f = RefuseControl(c.SendTo, "e-mail address for picks to be sent to", DeployField::SendTo)) return f;
    // The hosted code word is not an e-mail address and would fail the tests for "@" and "."
    // below, so it skips them.
    if (!IsHostedSendTo(sendTo)) {
        if (sendTo.find('@') == std::string_view::npos || sendTo.find('.') == std::string_view::npos)
            return DeployCheck{invalid + "It should be in the format of 'pools@example.org'.", DeployField::SendTo};
        for (char ch : std::string_view("/\\:*\"<>|"))
            if (sendTo.find(ch) != std::string_view::npos)
                return DeployCheck{invalid + "An invalid character of '" + std::string(1, ch) + "' was found.",
                                   DeployField::SendTo};
    }
    // The ID is optional: a box that is empty or holds just blanks skips all the number tests.
    const std::string_view id = TrimRight(c.PoolId);
    if (!id.empty()) {
        // A number as the old numeric test takes it: blanks around it and a sign allowed.
        const std::string_view digits = Trim(id);
        // Position of the first digit: 1 after a sign, otherwise 0. A lone "+" leaves nothing
        // behind the sign, fails the size test and is refused as not numeric.
        std::size_t at = digits.empty() || (digits[0] != '-' && digits[0] != '+') ? 0 : 1;
        const bool numeric = at < digits.size() &&
                             std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(at), digits.end(),
                                         [](char ch) { return ch >= '0' && ch <= '9'; });
        if (!numeric) return DeployCheck{"The PoolID must be a numeric.", DeployField::PoolId};
        // For "+00123" this leaves "00123", and then "123" once the zeros are gone. "000" leaves
        // nothing and is refused as not greater than 0, as is "-5", which passed the numeric test
        // because of its allowed sign. With the length tested before stol, a very long number is
        // refused without being converted.
        std::string_view value = digits.substr(at);
        value.remove_prefix(std::min(value.size(), value.find_first_not_of('0')));
        if (digits[0] == '-' || value.empty())
            return DeployCheck{"The PoolID must be greater than 0.", DeployField::PoolId};
        // The pool ID is stored as a 16-bit number.
        if (value.size() > 5 || std::stol(std::string(value)) > 32767)
            return DeployCheck{"The PoolID must not be greater than 32767.", DeployField::PoolId};
    }
    // Here a RouteUsing of 4 stands for no e-mail field being picked, so there is no address to
    // send the copy to. Whether a field that was picked is also on the page is left to
    // CheckDeployPlayerInfo, since it depends on a later step.
    if (c.Method == DeployMethod::Basic && c.PlayerCopy && pool.Setup.RouteUsing == 4)
        return DeployCheck{
            "You have not defined a player information field that corresponds to an e-mail address.\r\n\r\n"
            "If you want your players to receive a copy of their picks you must also collect their e-mail address.  "
            "You define a player information field as an e-mail address by making it the Route Using field from the "
            "Player information on the Tournament Options.\r\n\r\n"
            "Either go back and select a Route Using field or unselect the option to e-mail the players a copy of "
            "their picks.",
            DeployField::PlayerCopy};
    return std::nullopt;
}

const std::string_view kReceiptModeQuestion =
    "We highly recommend that you use the 'All Entries In One File' receipt mode instead of the 'Each Entry By "
    "Email' mode.\r\n\r\nThe advantages to the file mode are:\r\n\r\n** You can load all the entries at one time "
    "instead of one by one\r\n** You don't have to worry about possibly losing emails from your players in case of "
    "delivery problems\r\n\r\nFor more information, you can select the More Details button.\r\n\r\nContinue Anyway?";

// Advanced is not asked, because its own script writes the entries to a data file. For the others
// the question comes up when the receipts are to arrive one mail at a time.
bool DeployAsksReceiptMode(const DeployWebChoices& c) {
    return c.Method != DeployMethod::Advanced && !c.ReceiptInOneFile;
}

std::optional<DeployCheck> CheckDeployPlayerInfo(const Pool& pool, const DeployWebChoices& c) {
    if (c.Method != DeployMethod::Basic || !c.PlayerCopy) return std::nullopt;
    const int route = pool.Setup.RouteUsing;
    // RouteUsing counts from 1 and Include from 0, so a route of 2 needs Include[1]. Values
    // outside 1 to 3 are let through here; a route of 4 was already refused by
    // CheckDeployOverview.
    if (route >= 1 && route <= 3 && !c.Include[static_cast<std::size_t>(route - 1)])
        return DeployCheck{"You have selected to have your players receive a copy of their picks, however, you are "
                           "not including the e-mail address field on the entry page.",
                           DeployField::PlayerCopy};
    return std::nullopt;
}

namespace {

// A name the script or the data file goes under: one name, no hidden file,
// and none of the files the program keeps beside it when the web folder is
// the program folder (as it is by default).
std::optional<DeployCheck> CheckPlainFileName(const StoredPath& name, const std::string& what, DeployField field) {
    // Callers must have refused a blank name before calling: the test for a leading period reads
    // the first character, which an empty name does not have.
    if (auto f = RefuseControl(PathBytesMatched::Of(name).Bytes(), what, field)) return f;
    // Whole: a blank at an end is a letter of the name on the server.
    const std::string_view file = PathBytesMatched::Of(name).Bytes();
    if (file.find_first_of("/\\") != std::string_view::npos || file == "." || file == "..")
        return DeployCheck{"The " + what + " must not contain path information.", field};
    // A name starting with "." is a hidden file: a shell's or a program's
    // settings in a home folder, never a web script or its data.
    if (file.front() == '.') return DeployCheck{"The " + what + " must not start with a period (\".\").", field};
    // With the web folder at its default, the script would be written over the program's own file
    // of that name, so such names are refused even if another folder is chosen now.
    if (IsProgramFolderOwnName(file))
        return DeployCheck{"The " + what + " \"" + std::string(file) +
                               "\" is the name of one of the program's own files.  Choose another name.",
                           field};
    return std::nullopt;
}

}  // namespace

// Covers the script step. The interpreter line is tested for Perl alone, so an ASP script can be
// made while that box is empty or wrong.
std::optional<DeployCheck> ValidateWebComponents(const DeployWebChoices& c) {
    if (c.ScriptPerl) {
        // Blanks around the line are ignored for these tests only; the choice keeps the text as it
        // was typed.
        const std::string_view bin = Trim(PathBytesMatched::Of(c.PerlBinPath).Bytes());
        if (bin.empty()) return DeployCheck{"The Perl bin path is required.", DeployField::PerlBinPath};
        if (auto f = RefuseControl(bin, "Perl bin path", DeployField::PerlBinPath)) return f;
        if (!bin.starts_with("#!"))
            return DeployCheck{"The Perl bin path must start with #! (eg. #!/usr/local/bin/perl).",
                               DeployField::PerlBinPath};
    }
    if (c.ScriptFile.IsBlank()) return DeployCheck{"The script file name is required.", DeployField::ScriptFile};
    return CheckPlainFileName(c.ScriptFile, "script file name", DeployField::ScriptFile);
}

std::optional<DeployCheck> ValidateDataOutput(const DeployWebChoices& c) {
    if (c.DataFile.IsBlank()) return DeployCheck{"The data file name is required.", DeployField::DataFile};
    if (auto f = CheckPlainFileName(c.DataFile, "data file name", DeployField::DataFile)) return f;
    // Both usually sit in one folder, on a server that may ignore letter case.
    const std::string& script = PathBytesMatched::Of(c.ScriptFile).Bytes();
    // "Picks.txt" and "picks.TXT" count as the same name here. The test compares names without
    // their paths, so equal names are refused even when the script and data folders differ.
    if (EqualsNoCase(PathBytesMatched::Of(c.DataFile).Bytes(), script))
        return DeployCheck{"The data file name must not be the script file name (\"" + script +
                               "\"): the script would write the players' picks into itself.  Choose another name.",
                           DeployField::DataFile};
    return std::nullopt;
}

std::optional<DeployCheck> CheckDeployPaths(const DeployWebChoices& c) {
    // The path is judged as a browser would read it, since it ends up as the target of the page's
    // form. The control character test comes first, so the messages further down quote a path that
    // is free of them.
    const std::string& scriptPath = PathBytesMatched::Of(c.ScriptPath).Bytes();
    if (auto f = RefuseControl(scriptPath, "script path", DeployField::ScriptPath)) return f;
    // The page's form posts to this path: after two separators a browser
    // reads a server's name, and the entries go nowhere.
    if (StartsWithTwoSeparators(scriptPath)) {
        // The server's name is quoted when one can be read from the path; when nothing readable
        // follows the slashes, the message uses a general wording instead.
        const std::string server = ServerNamedByTwoSeparators(scriptPath);
        return DeployCheck{"The script path must not start with two slashes: a browser reads " +
                               (server.empty() ? std::string("what follows them") : "\"" + server + "\"") +
                               " as the name of a web server, so the entry page would send the entries there.  "
                               "Start the path with one slash (eg. /cgi-bin).",
                           DeployField::ScriptPath};
    }
    // Nor may it name a scheme: the page would post to whatever server follows.
    if (const std::string scheme = SchemeReadByBrowser(scriptPath); !scheme.empty())
        return DeployCheck{"The script path must be a folder on your web server, not a web address: a browser reads \"" +
                               scheme + ":\" as the start of an address elsewhere, so the entry page would send the "
                               "entries there.  Start the path with one slash (eg. /cgi-bin).",
                           DeployField::ScriptPath};
    // The data path is used by the script on the server and not by a browser, so slashes and
    // schemes are not tested. DeployDataPathWarning covers its doubtful forms as a question the
    // user may override.
    return RefuseControl(PathBytesMatched::Of(c.DataPath).Bytes(), "data path", DeployField::DataPath);
}

// An empty result means there is nothing to ask. Otherwise the text ends in a question, as both
// cases are allowed if the user wants them, unlike the refusals in CheckDeployPaths.
MessageText DeployDataPathWarning(const DeployWebChoices& c) {
    // A path of nothing but blanks is treated as no path, so it gets the warning about sharing the
    // script's folder and not the one about a missing separator.
    const StoredPath dataPath = NoneIfBlank(c.DataPath), scriptPath = NoneIfBlank(c.ScriptPath);
    const std::string& data = PathBytesMatched::Of(dataPath).Bytes();
    const std::string& script = PathBytesMatched::Of(scriptPath).Bytes();
    MessageText warning;
    // Testing for an empty path first also guards the second branch, where back() needs at least
    // one character.
    if (data.empty() || data == script) {
        warning = "The data file will be written in the same folder as the web script.  Anyone who knows its name "
                  "could then download it with the players' addresses; a data path outside the folders your web "
                  "server publishes keeps it private.";
    } else if (data.back() != '/' && data.back() != '\\') {
        warning = "The data path does not end with a folder separator, so the data file name will be joined "
                  "directly to it: the data file will be written to " +
                  DataFileReference(c.DataPath, c.DataFile) + ".";
    }
    return warning.Empty() ? warning : warning + "\r\n\r\nContinue Anyway?";
}

// Changes the caller's folder: closing separators are removed before the tests, and the shortened
// form stays even when the folder is then refused.
std::optional<DeployCheck> ValidateWebFolderDir(StoredPath& folder) {
    if (folder.IsBlank()) return DeployCheck{"Folder name is required.", DeployField::WebFolder};
    folder = folder.WithoutClosingSeparators();
    if (HasControl(PathBytesMatched::Of(folder).Bytes()))
        return DeployCheck{"Not a valid folder name.", DeployField::WebFolder};
    // With the error code given, a folder that cannot be examined comes back as "not a directory"
    // and gets the same message, instead of raising an exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(PathFromStored(folder), ec))
        return DeployCheck{"Not a valid folder name.", DeployField::WebFolder};
    return std::nullopt;
}

// Goes through the same function as the address row in DeploySummaryRows, so the line under the
// boxes and the confirmation step agree. ActualDataLine does the same for the data file.
MessageText ActualScriptLine(const StoredPath& path, const StoredPath& file) {
    return "Actual: " + EntryScriptAddress(path, file);
}

MessageText ActualDataLine(const StoredPath& path, const StoredPath& file) {
    return "Actual: " + DataFileReference(path, file);
}

// Two line ends make three lines, the number CommentLines splits into. A text with one LF may take
// another; a text with two may not.
bool CommentTakesNewLine(std::string_view text) { return std::count(text.begin(), text.end(), '\n') < 2; }

const std::string_view kSampleCommentsBefore =
    "Please fill out the pick sheet by making your selections below.\r\n\r\nWhen finished, press the SUBMIT PICKS "
    "button at the bottom of this page.";
const std::string_view kSampleCommentsAfter =
    "Your entry has been processed.\r\n\r\nDon't forget to save or print the page as a record of your picks.";

// Builds the rows of the Confirm Settings step. Simple has no such step, which is why two method
// names are enough here.
std::vector<MessageText> DeploySummaryRows(const Pool& pool, const DeployWebChoices& c) {
    std::vector<MessageText> rows{"Web Deploy Type", c.Method == DeployMethod::Advanced ? "  Advanced" : "  Basic", "",
                                  "Player Information", "  " + pool.Setup.PlayerIdLabel.Trimmed() + " (Included/Required)"};
    // InfoLabel counts fields from 1 while Include and Required count from 0, hence the separate
    // index.
    for (int f = 1; f <= 5; ++f) {
        const auto k = static_cast<std::size_t>(f - 1);
        rows.push_back("  " + InfoLabel(pool, f) +
                       (!c.Include[k] ? " (Not Included)"
                        : c.Required[k] ? " (Included/Required)"
                                        : " (Included/Not Required)"));
    }
    rows.emplace_back(c.AllowComments ? "  Comments Allowed" : "  Comments Not Allowed");
    rows.emplace_back("");
    rows.emplace_back("Additional Comments");
    rows.emplace_back(" Before Entering Picks");
    AddCommentRows(rows, c.CommentsBefore);
    rows.emplace_back(" After Entering Picks");
    AddCommentRows(rows, c.CommentsAfter);
    if (c.Method == DeployMethod::Advanced) {
        rows.emplace_back("");
        rows.emplace_back("Web Script");
        rows.emplace_back(c.ScriptPerl ? "  Perl Script" : "  ASP Script");
        // The interpreter line names its program by path: shown as that name.
        rows.push_back("  " + PathText(c.PerlBinPath));
        rows.push_back("  " + EntryScriptAddress(c.ScriptPath, c.ScriptFile));
        rows.emplace_back("");
        rows.emplace_back("Data File");
        rows.push_back("  " + DataFileReference(c.DataPath, c.DataFile));
    }
    return rows;
}

std::string SimpleEntryAddress(const Pool& pool, const DeployWebChoices& c) {
    // Trimmed here, because the checks accept blanks around both values but leave them in the
    // choices, and they would otherwise become part of the address.
    return BuildEntryQueryString(pool, Trim(c.SendTo), Trim(c.PoolId), c.PlayerCopy, c.ReceiptInOneFile);
}

// Simple returns early with its own text, as it creates no files to place on a server. The other
// methods share the first step and the closing warning, and differ in how the picks come back.
MessageText DeployReminderText(const Pool& pool, const DeployWebChoices& c) {
    const std::string site(kMakerSiteName);
    if (c.Method == DeployMethod::Simple) {
        std::string t = "Now all you have to do is tell your players to go to the following URL to make their picks.  "
                        "(You should copy and paste it to make sure it is provided correctly!)\r\n\r\n";
        t += c.ReceiptInOneFile ? "To collect your entries, use the Load Web Picks (From " + site +
                                      ") feature to import them all directly into your pool at once."
                                : "When your players send you their pick sheet email, use the Load Web Picks (From an "
                                  "E-mail) feature to import them directly into your pool.";
        return t;
    }
    std::vector<MessageText> p{"After the components are created, don't forget to do the following:",
                               "  1) Place the " + EntryPageShownName(pool.Report.WebExtension.Trimmed()) +
                                   " file on your web server and inform your players of the page location."};
    if (c.Method == DeployMethod::Advanced) {
        // A path of blanks is treated as none, so the text says "same location as the HTML page"
        // instead of naming an empty folder.
        const StoredPath path = NoneIfBlank(c.ScriptPath), dataPath = NoneIfBlank(c.DataPath);
        p.push_back("  2) Place the " + PathText(c.ScriptFile) + " " + ScriptKind(c) + " script file " +
                    (path.empty() ? MessageText("in the same location as the HTML page above.")
                                  : "in the " + PathText(path) + " folder on your web server.") +
                    "  Make sure this file has execute permissions on the server.");
        p.push_back("  3) When you are ready to import the player picks, retrieve the " + PathText(c.DataFile) +
                    " file from the web server " +
                    (dataPath.empty() ? MessageText("at the same location as the HTML page above.")
                                      : "in the " + PathText(dataPath) + " folder.") +
                    "  Then use the Load Web Picks (From A File) feature to import them directly into your pool.");
        p.emplace_back("  Keep the data file outside the folders your web server publishes: it holds your players' "
                       "addresses, and anyone could download it from there.");
    } else if (c.ReceiptInOneFile) {
        p.push_back("  2) To collect your entries, use the Load Web Picks (From " + site +
                    ") feature to import them all directly into your pool at once.");
    } else {
        p.emplace_back("  2) When your players send you their pick sheet email, use the Load Web Picks (From an "
                       "E-mail) feature to import them directly into your pool.");
    }
    p.emplace_back("IMPORTANT: Don't forget to disable your entry page when the tournament starts so that players "
                   "cannot enter picks after the games have begun.");
    MessageText t;
    // The blank line goes in front of each paragraph but the first, so the text neither starts nor
    // ends with one.
    for (const MessageText& s : p) t += (t.Empty() ? "" : "\r\n\r\n") + s;
    return t;
}

std::string SimpleSecondReminderText(const Pool& pool) {
    return "Before loading any player picks, be sure to download the pairings from the web (including the " +
           GetRegionTerm(pool.Template) +
           " matchups) to make sure your pool setup matches the pool setup used by the Simple entry page.\r\n\r\n"
           "Otherwise, the player picks will not import correctly.";
}

const std::string_view kUrlCopiedText =
    "The URL has been copied to your clipboard so you can now paste it into an email message.";

// Translates the wizard's answers into what the page writer needs. It checks nothing, so
// GenerateSteps calls it after the method check has made sure that a Basic page has a server to
// post to.
EntryPageSettings EntryPageSettingsOf(const DeployWebChoices& c, bool pairingsIncomplete, std::string_view makerWebHost) {
    EntryPageSettings s;
    s.IncludeInfo = c.Include;
    for (std::size_t k = 0; k < 5; ++k) s.RequiredInfo[k] = c.Include[k] && c.Required[k];
    s.AllowComments = c.AllowComments;
    s.CommentsBefore = c.CommentsBefore;
    s.CommentsAfter = c.CommentsAfter;
    const std::string_view sendTo = Trim(c.SendTo);
    // Trimmed before it is cut, so leading blanks do not use up part of the 50 allowed.
    // StoredCutAt picks the place of the cut.
    s.AdminEmail = std::string(sendTo.substr(0, StoredCutAt(sendTo, 50)));
    s.PoolId = PoolIdNumber(c.PoolId);
    s.ReceiptInOneFile = c.ReceiptInOneFile;
    s.PlayerCopy = c.PlayerCopy;
    s.Advanced = c.Method == DeployMethod::Advanced;
    s.ScriptPath = c.ScriptPath;
    s.ScriptFile = c.ScriptFile;
    s.PickStyle = c.PointClick ? PickEntryStyle::PointClick : PickEntryStyle::DropDown;
    s.PairingsIncomplete = pairingsIncomplete;
    s.MakerEntryServer = MakerWebAddress(makerWebHost, "");
    return s;
}

EntryScriptInputs EntryScriptInputsOf(const Pool& pool, const DeployWebChoices& c, std::string_view productWebSite) {
    EntryScriptInputs in;
    in.PerlBinPath = c.PerlBinPath;
    in.DataPath = c.DataPath;
    in.DataFile = c.DataFile;
    in.SendTo = c.SendTo;
    std::array<bool, 5> required{};
    // The same rule as for the page: a field counts as required when it is also included. If the
    // two differed, the script could insist on a field the page does not offer.
    for (std::size_t k = 0; k < 5; ++k) required[k] = c.Include[k] && c.Required[k];
    in.Form = EntryFormValuesOf(pool, c.Include, required, productWebSite);
    return in;
}

namespace {

// The pool's web folder is the wizard's while the page is made; unsaved, it
// goes back afterwards with its confirmation as it was.
class WebFolderForRun {
public:
    // Remembers the old folder and its confirmation before changing either. The copy has to be
    // taken ahead of ConfirmPoolPaths, which may replace the entry for the web folder. Without a
    // PoolTrust the folder is set but not confirmed.
    WebFolderForRun(Pool& pool, PoolTrust* trust, const StoredPath& folder, bool keep)
        : pool_(pool), old_(pool.Setup.WebFolder), keep_(keep) {
        if (const auto kept = pool.ConfirmedTargets.find(kTarget); kept != pool.ConfirmedTargets.end())
            oldTarget_ = kept->second;
        pool.Setup.WebFolder = folder;
        // What the wizard shows was answered when the pool opened, and what
        // the user typed there is theirs: either way it is used as it leads
        // now, or, shown back as it was, as it was confirmed.
        if (trust != nullptr) ConfirmPoolPaths(pool, *trust, {PathSetting::WebFolder});
    }
    // Runs on every way out of GenerateSteps after the switch, a cancelled page and an exception
    // included. With `keep` set, the new folder and its confirmation stay in the pool.
    ~WebFolderForRun() {
        if (keep_) return;
        pool_.Setup.WebFolder = old_;
        // The old folder is used again as it was confirmed, not as it leads now.
        if (oldTarget_)
            pool_.ConfirmedTargets[kTarget] = *oldTarget_;
        else
            pool_.ConfirmedTargets.erase(kTarget);
    }
    // A copy would put the old folder back a second time, at a moment of its own, so copying is
    // ruled out.
    WebFolderForRun(const WebFolderForRun&) = delete;
    WebFolderForRun& operator=(const WebFolderForRun&) = delete;

private:
    static constexpr auto kTarget = static_cast<std::uint32_t>(PathSetting::WebFolder);

    Pool& pool_;
    // Held in the record's own field type, so the value goes back exactly as it was stored.
    decltype(SetupRecord::WebFolder) old_;
    std::optional<Pool::ConfirmedTarget> oldTarget_;
    bool keep_;
};

// Writes the script beside the page, through the web folder the page went
// to. A script written here is run by the web server when it is served from
// this folder: it gets the run bit wherever it can be read. (An upload
// carries no mode; the reminder asks for it there.)
SentFile WriteScript(const ReportRun& pageRun, const std::filesystem::path& name, std::string_view script) {
    // Needs a page run that has already opened its folder, so CreateEntryPage must have finished
    // before this is called.
    if (!pageRun.PageFolder || !pageRun.PageFolder->folder) throw ZbError(ErrorNumber::PathNotFound, "Path not found");
    ReplacingFile file;
    // Each step runs only if those before it succeeded, and the first failure is the one thrown.
    // Commit comes last, so the file is complete and has its run bit before it takes the final
    // name.
    std::optional<Failure> failed = file.OpenIn(pageRun.PageFolder->folder->Handle(), name);
    if (!failed) failed = file.Write(script);
    if (!failed) failed = file.MakeRunnable();
    if (!failed) failed = file.Commit();
    if (failed) throw ZbError(failed->number, failed->description);
    return {name, file.Committed()};
}

// Does the work in a fixed order and reports trouble by throwing; GenerateWebComponents turns that
// into a message. False means that the page run did not finish, which is not reported here.
bool GenerateSteps(DeployWebRun& run, const DeployWebChoices& c) {
    Pool& pool = run.pool;
    const StoredPath& folder = c.WebFolder;
    const bool advanced = c.Method == DeployMethod::Advanced;
    // Asked again although the wizard has its own check, because the choices or the host setting
    // may have changed since that step.
    if (auto refused = CheckDeployMethod(c, run.makerWebHost)) throw ZbError(ErrorNumber::BadFileName, refused->Message);
    run.page.Settings = EntryPageSettingsOf(c, run.pairingsIncomplete, run.makerWebHost);
    if (run.pairingsIncomplete)
        run.messages.ShowInfoMessage("Not all of the pairings have been entered yet so a generic entry page will be "
                                     "created notifying players that the entry sheet is not yet ready.");

    // The script is made before anything is written: a script that cannot
    // be made leaves the old page and script in place.
    std::string script;
    if (advanced) {
        // All three checks run before the loop starts, and the first refusal in the listed order
        // is thrown: script, then data file, then paths.
        for (const auto& bad : {ValidateWebComponents(c), ValidateDataOutput(c), CheckDeployPaths(c)})
            if (bad) throw ZbError(ErrorNumber::BadFileName, bad->Message);
        const EntryScriptInputs in = EntryScriptInputsOf(pool, c, run.driver.ProductWebSite);
        const auto failed = c.ScriptPerl ? BuildPerlEntryScript(in, script) : BuildAspEntryScript(in, script);
        if (failed) throw ZbError(failed->number, failed->description);
    }

    // Lives until the function returns, so the page, the uploads and the address opened in the
    // browser all see the wizard's folder in the setup.
    WebFolderForRun webFolder(pool, run.trust, folder, c.SaveSettings);
    run.driver.Run.OutputCode = kOutputUploadEntryPage;
    CreateEntryPage(run.driver, run.flags, nullptr);
    // A run that did not finish leaves before anything is recorded, sent or opened, and before the
    // script is written.
    if (run.flags.CancelFlag != CancelState::Finished) return false;
    // The page goes by mail and into packages later only as written here.
    const SharedFolder pages = run.driver.Run.PageFolder ? run.driver.Run.PageFolder->folder : nullptr;
    // Pages without a written file are passed over, and so are all of them when there is no
    // PoolTrust. A failed record does not stop the run: the page is already in place and can still
    // be uploaded.
    for (const SentFile& page : run.driver.Run.PagesWritten)
        if (run.trust != nullptr && pages && page.written &&
            !run.trust->RecordDeployedPage(pages->Path(), page.name, *page.written))
            run.messages.ShowInfoMessage("The entry page was written, but it could not be recorded as yours, so it "
                                         "cannot be mailed or put in the Report Package.");

    // Both go up from the web folder the page was written to, through it,
    // each as this run wrote it.
    const SharedFolder written = run.driver.Run.PageFolder ? run.driver.Run.PageFolder->folder : nullptr;
    bool uploaded = OfferFtpUpload(pool.Setup,
                                   {kOutputUploadEntryPage, false, run.driver.Run.WorkingReportTitle,
                                    UploadFiles{written, run.driver.Run.PagesWritten}},
                                   run.messages, run.upload);
    // A Basic page has no script of its own. For Advanced the script is written whether or not the
    // page was uploaded, but its upload is offered only after the page's went through.
    if (advanced) {
        // Written and sent under the name the server will know it by.
        const SentFile scriptFile =
            WriteScript(run.driver.Run, PathFromStored(c.ScriptFile), script);
        if (uploaded) {
            run.driver.Run.OutputCode = kOutputUploadScript;
            run.driver.Run.WorkingReportTitle = "Pick Sheet Script";
            // The result replaces the page's, so from here on `uploaded` means that both files
            // went up. If the script was not sent, the local folder is opened below and not the
            // browser.
            uploaded = OfferFtpUpload(pool.Setup,
                                      {kOutputUploadScript, false, "Pick Sheet Script", UploadFiles{written, {scriptFile}}},
                                      run.messages, run.upload);
        }
    }
    // The browser is chosen when everything was uploaded and the setup asks for it; in the other
    // cases the local folder is shown. Both callbacks are optional and are tested before use.
    if (!uploaded || !pool.Setup.FtpLaunchAfterUpload.Is('Y')) {
        // The folder the page went to, as the run opened it.
        if (run.openFolder && run.driver.Run.PageFolder) run.openFolder(run.driver.Run.PageFolder->path);
    } else if (run.openInBrowser) {
        // The page the run just wrote, by the name it wrote it under.
        run.openInBrowser(UploadedAddress(pool.Setup, run.driver.Run.ReportPagePath));
    }
    return true;
}

}  // namespace

bool GenerateWebComponents(DeployWebRun& run, const DeployWebChoices& c) {
    // Declared ahead of the try block, so it is still in force while the error message is shown.
    BusyPointer busy(run.messages);
    bool done = false;
    try {
        // If this throws, `done` keeps its starting value, so the caller gets false for an error
        // as well as for a cancelled run. By the time the message appears, the old web folder is
        // already back unless it was to be kept.
        done = GenerateSteps(run, c);
    } catch (const std::exception& e) {
        run.messages.ShowInfoMessage(
            FailureText("An error occurred trying to generate the web components.", FailureOf(e)));
    }
    return done;
}

}  // namespace zb
