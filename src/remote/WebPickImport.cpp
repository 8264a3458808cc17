/*
 * Takes a source through two passes: Analyze reads it to check the header against the pool, and
 * Import reads it again to store its entry lines. Both go through ReadWebOrTextFile, which hands
 * lines to a handler and stops once the handler sets errorFlag_. Import uses what the analysis
 * left in header_ (source kind, ties, total, processed marker), so Analyze has to come first; the
 * import button is enabled only after an analysis that succeeded. Header lines and refused entries
 * gather in errorText_, which is written before the source gets its marker, because a failed write
 * holds the marker back.
 */
#include "remote/WebPickImport.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "model/PlayerTable.h"
#include "model/Template.h"
#include "model/Text.h"
#include "shell/HtmlText.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "model/ProgramFolder.h"
#include "shell/Settings.h"
#include "shell/Warnings.h"
#include "model/WholeFile.h"

namespace zb {

namespace {

// Least number of source bytes between two progress reports. A file of 200000 bytes with short
// lines gives three reports on the way and one at its end, instead of one for each line.
constexpr std::int64_t kProgressStep = 64 * 1024;

// Email leaves the switch for the last return, which also serves a value outside the enumeration,
// so every path yields a title.
std::string TitleOf(WebImportMode mode) {
    switch (mode) {
        case WebImportMode::WebFile: return "Load Web Picks";
        case WebImportMode::TextFile: return "Import Text File";
        case WebImportMode::Email: break;
    }
    return "Import Web Picks";
}

// The result is a view into s, so the caller's text must outlive it. Text of blanks alone gives an
// empty view; without that test substr would throw on npos.
std::string_view TrimBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Appends one line to the end of a regular file, after a line end of its own
// when the file's last line has none.
std::optional<Failure> AppendLine(const std::filesystem::path& path, std::string_view line, std::string_view lineEnd) {
    const int fd = OpenRegularFile(path, true);
    if (fd < 0) {
        // EINVAL from the open is reported as the path/file access error; other codes keep their
        // own description.
        return errno == EINVAL ? Failure{static_cast<int>(ErrorNumber::PathFileAccess),
                                         DescribeError(ErrorNumber::PathFileAccess)}
                               : FailureFromErrno(errno);
    }
    std::optional<Failure> failure;
    std::string text;
    const off_t end = ::lseek(fd, 0, SEEK_END);
    // Starting as a line feed lets an empty file, from which no byte is read, pass as one whose
    // last line is ended.
    char last = '\n';
    // The lseek leaves the offset at the end for the writes below, and pread does not move it. A
    // pread that returns 0 sets no errno, hence the EIO.
    if (end < 0 || (end > 0 && ::pread(fd, &last, 1, end - 1) != 1)) failure = FailureFromErrno(errno != 0 ? errno : EIO);
    if (!failure) {
        // With CR LF and a source that ends in "...8", the text becomes CR LF, the marker, CR LF;
        // otherwise the marker would run on from the last entry.
        if (last != '\n') text += lineEnd;
        text += line;
        text += lineEnd;
        std::size_t done = 0;
        // A write may take only part of the text, so the loop goes on from done. An interrupted
        // call is repeated, while a result of 0 counts as an I/O error so that the loop cannot
        // spin.
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failure = FailureFromErrno(n < 0 ? errno : EIO);
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    // Errors of delayed writes can first appear here or at the close. The descriptor is closed in
    // either case, and the first failure is the one returned.
    if (!failure && ::fsync(fd) != 0) failure = FailureFromErrno(errno);
    if (::close(fd) != 0 && !failure) failure = FailureFromErrno(errno);
    return failure;
}

}  // namespace

MessageText WebImportStatisticsText(std::int64_t good, std::int64_t bad, std::int64_t notProcessed,
                                    const StoredPath& errorFilePath, bool emailMode) {
    MessageText text = "Import statistics...\n\nImported:  " + std::to_string(good) + "      Errors:      " +
                       std::to_string(bad) + "      Not Processed:      " + std::to_string(notProcessed);
    // Matches WriteErrorFile, which writes nothing when no entry was refused.
    if (bad > 0) {
        text += "\n\nThe records that were errors were written to the following file: \n\n" +
                PathText(errorFilePath) + "\n\nIf you want to fix and reprocess these records do so using this file.";
    }
    if (emailMode) {
        text += "\n\nTo import another player's picks, copy their pick information to the Windows Clipboard now and "
                "select Analyze Header";
    }
    return text;
}

// context is moved into c_ first, so the later initialisers read c_ and not the parameter. header_
// is declared after c_ and title_ and is built from both; that order of the members must stay.
WebPickImport::WebPickImport(WebInContext context, WebInView& view, WebImportMode mode, StoredPath importPath)
    : c_(std::move(context)),
      view_(view),
      mode_(mode),
      title_(TitleOf(mode)),
      importPath_(std::move(importPath)),
      header_(c_.pool, c_.messages, title_, c_.settings.PrefWebPickAlreadyProcessedWarn.Is('Y')) {
    // The callback shows the header as read so far. It holds this, so the object has to stay at
    // its address once built.
    header_.BeforeQuestion = [this] { view_.ShowHeader(header_.Display); };
}

MessageText WebPickImport::SourceLabel() const {
    return mode_ == WebImportMode::Email ? MessageText("From E-Mail") : PathText(importPath_);
}

std::string WebPickImport::RegionCaption(int region) const {
    return GetRegionTerm(c_.pool.Template) + std::to_string(region) + ":";
}

bool WebPickImport::CommentsTicked() const { return c_.pool.Setup.ImportComments.Is('Y'); }

void WebPickImport::SetComments(bool on) {
    c_.pool.Setup.ImportComments = on ? "Y" : "N";
    c_.pool.PoolChanged = true;
}

void WebPickImport::ShowFailure(const MessageText& sentence, const Failure& failure) {
    c_.messages.ShowErrorMessage(FailureText(sentence, failure));
}

// Processed is derived and not counted apart: 7 good and 2 bad entries show as 9.
void WebPickImport::ShowCounters() {
    view_.ShowCounters({header_.TotalEntries, good_ + bad_, good_, bad_});
}

// Turns the clipboard into a file, so that both passes can read an e-mailed entry like any other
// source. False means the user has already been told why.
bool WebPickImport::PasteEmailedEntry() {
    static constexpr std::string_view kHowTo =
        "Before you can load remote picks from an e-mail you must first copy the text in the e-mail message to the "
        "Windows clipboard.  The e-mail message should contain instructions on how to do this.";
    const std::optional<std::string> pasted = c_.clipboard.ClipboardText();
    if (!pasted || pasted->empty()) {
        c_.messages.ShowInfoMessage("The clipboard does not contain valid pick data.\n\n" + std::string(kHowTo));
        return false;
    }
    // text is a view into pasted, and start counts from the trimmed text, which is what
    // NormalizeEmailedPicks expects.
    const std::string_view text = TrimBlanks(*pasted);
    const std::size_t start = text.find(kSectionHeaderLine);
    if (start == std::string_view::npos) {
        c_.messages.ShowInfoMessage(
            "The clipboard does not contain valid pick data.  Did not find SECTION=HEADER line.\n\n" +
            std::string(kHowTo));
        return false;
    }
    // The rebuilt text comes without a final line end, so one is added to close the entry line.
    const std::string rebuilt = NormalizeEmailedPicks(text, start, c_.pool.Setup.PoolSize) + "\r\n";
    const std::filesystem::path path = c_.programFolder / "email.dat";
    importPath_ = StoredFromPath(path);
    if (const std::optional<Failure> f = WriteFileReplacing(path, rebuilt)) {
        ShowFailure("Error trying to paste pick data from clipboard.", *f);
        return false;
    }
    return true;
}

// Calls the handler with the line as stored (raw) and as decoded (line); the two differ only for a
// reply page. Line numbers start at 1 and count empty lines too, so they match what an editor
// shows. errorFlag_ is cleared here, set on a read failure, and may be set by the handler to stop.
void WebPickImport::ReadWebOrTextFile(const LineHandler& handler) {
    errorFlag_ = false;
    const SourceRead source = ReadSourceLines(PathFromStored(importPath_));
    if (source.failure) {
        ShowFailure((source.OpenFailed() ? "Error trying to open " : "Error trying to process pick data from ") +
                        PathText(importPath_) + ".",
                    *source.failure);
        errorFlag_ = true;
        return;
    }
    const auto total = static_cast<std::int64_t>(source.bytes.size());
    view_.SetProgressRange(total);
    if (source.LineCount() > 0) {
        // Position just behind the first line's text. For "SECTION=HEADER" that is byte 14: a CR
        // there means CR LF, an LF means LF alone. A single line with no end counts as CR LF.
        const std::size_t firstEnd = source.spans[0].first + source.spans[0].second;
        crLf_ = firstEnd >= source.bytes.size() || source.bytes[firstEnd] == '\r';
    }

    std::string decoded;
    std::int64_t shown = 0;
    for (std::size_t i = 0; i < source.LineCount(); ++i) {
        const std::string_view raw = source.Line(i);
        // An empty line carries nothing, in either line end.
        if (raw.empty()) continue;
        std::string_view line = raw;
        // A page escapes what could end its comment; a data file is verbatim.
        if (header_.SourceKind == WebSourceKind::Html && raw.find('&') != std::string_view::npos) {
            // The buffer is used again for the next decoded line, so a handler must copy what it
            // wants to keep.
            decoded = DecodeMarkupEntities(raw);
            line = decoded;
        }
        handler(raw, line, static_cast<std::int64_t>(i) + 1);
        if (errorFlag_) return;
        const auto done = static_cast<std::int64_t>(source.spans[i].first + source.spans[i].second);
        // done leaves out the current line's end, which is why the full total is reported after
        // the loop.
        if (done - shown >= kProgressStep) {
            view_.ShowProgress(done);
            shown = done;
        }
    }
    view_.ShowProgress(total);
}

bool WebPickImport::Analyze() {
    Messages& m = c_.messages;
    BusyPointer busy(m);
    bool ok = false;
    try {
        // Leaves before the window is set busy, so there is nothing to undo on this path.
        if (mode_ == WebImportMode::Email && !PasteEmailedEntry()) return false;
        view_.SetBusy(true);
        m.SetStatusPanel(1, "Analyzing file...");
        header_.ResetHeaderDisplay();
        good_ = bad_ = 0;
        for (std::size_t q = 0; q < 4; ++q) {
            header_.Display.YourRegion[q].text = "Yours: " + c_.pool.Setup.RegionName[q].Trimmed();
        }
        view_.ClearBadPlayers();
        view_.ShowCounters({});
        view_.EnableButtons(true, false);
        view_.ShowHeader(header_.Display);

        ReadWebOrTextFile([this](std::string_view, std::string_view line, std::int64_t) {
            if (!header_.AnalyzeHeaderLine(line)) errorFlag_ = true;
        });
        // Completeness is judged only when all lines were read; after a stop the header may simply
        // be cut short.
        if (!errorFlag_ && !header_.CheckHeaderComplete()) errorFlag_ = true;
        ok = !errorFlag_;
        if (!ok) {
            header_.Display.DataSource.text = "** ERROR FOUND IN INPUT FILE **";
            header_.Display.DataSource.red = true;
        }
        view_.ShowHeader(header_.Display);
        view_.EnableButtons(true, ok);
        m.SetStatusReady();
        // Only the total is known at this point; the other three counters stay blank until an
        // import runs.
        view_.ShowCounters({header_.TotalEntries, {}, {}, {}});
    } catch (const std::exception& e) {
        ShowFailure("Error trying to analyze " + PathText(importPath_) + ".", FailureOf(e));
        ok = false;
        view_.EnableButtons(true, false);
    }
    // Reached after success and after an exception alike, so the window takes input again.
    view_.SetBusy(false);
    view_.ShowProgress(0);
    return ok;
}

// Sorts one line of the second pass. Markers and earlier reason lines are dropped: copied along, a
// marker would make the error file look processed, and old reasons would pile up when that file is
// imported again.
void WebPickImport::ImportEntryLine(std::string_view raw, std::string_view line, std::int64_t lineNumber) {
    if (IsProcessedMarker(raw) || line.starts_with(kEntryReasonLead)) return;
    if (!line.starts_with(kEntryKey)) {
        // Lines that are no entries, such as the header, are copied as stored. The error file thus
        // opens like its source and can be read as one, with a page's escapes intact.
        errorText_.append(raw).append("\r\n");
        return;
    }
    WebEntryContext entry{c_.pool, c_.incoming, c_.duplicates, c_.messages, header_.FileIncludesTies};
    const WebEntryResult result = ParseWebEntry(line, lineNumber, entry);
    if (result.Status == EntryStatus::Rejected) {
        ++bad_;
        view_.AddBadPlayer(result.EntryMessage);
        ShowCounters();
        // The reason goes on a line of its own above the entry, made one line so that no part of
        // it can be read as data.
        if (!result.Reason.empty()) errorText_.append(OneLineText(result.Reason)).append("\r\n");
        errorText_.append(raw).append("\r\n");
        return;
    }
    // A warned entry is listed with the bad players but is still stored and counted as good.
    if (result.Status == EntryStatus::Warned) view_.AddBadPlayer(result.EntryMessage);
    // A refusal here counts the entry as neither good nor bad, so it appears under Not Processed;
    // errorFlag_ ends the reading and keeps the marker off.
    if (!StoreIncomingPlayer(c_.pool, c_.incoming, c_.tree, c_.messages)) {
        // The table is full: this entry and the rest stay in the source.
        errorFlag_ = true;
        return;
    }
    ++good_;
    ShowCounters();
}

namespace {

// Where the entries an import refused go: beside the source.
std::filesystem::path ErrorFileBeside(const StoredPath& source) {
    std::filesystem::path beside = PathFromStored(source);
    // Adds to the whole name: "picks.txt" becomes "picks.txt.errors".
    beside += ".errors";
    return beside;
}

}  // namespace

void WebPickImport::WriteErrorFile() {
    const std::filesystem::path beside = ErrorFileBeside(importPath_);
    std::error_code ec;
    // With nothing refused, an error file left by an earlier import is removed so that it is not
    // taken for this one's. The calls with ec do not throw, and a failed removal is ignored.
    if (bad_ == 0) {
        if (std::filesystem::is_regular_file(beside, ec)) std::filesystem::remove(beside, ec);
        return;
    }
    // Beside the source when its place takes it, else in the program folder.
    if (::access(PathFromStored(importPath_).c_str(), W_OK) == 0 && !WriteFileReplacing(beside, errorText_)) return;
    // Reached when the source is not writable or the write beside it failed. errorFilePath_ is
    // changed as well, so that the statistics name the place used.
    const std::filesystem::path fallback = c_.programFolder / (beside.filename().string());
    errorFilePath_ = StoredFromPath(fallback);
    if (const std::optional<Failure> f = WriteFileReplacing(fallback, errorText_)) {
        ShowFailure("Error trying to process " + PathText(importPath_) + ".", *f);
        // The refused entries could be saved nowhere, so the source must stay unmarked.
        errorFlag_ = true;
    }
}

void WebPickImport::MarkSourceProcessed() {
    const std::string_view marker = ProcessedMarker(header_.SourceKind);
    // A failure is only shown: the entries are already in the pool and the import stands.
    if (const std::optional<Failure> f = AppendLine(PathFromStored(importPath_), marker, crLf_ ? "\r\n" : "\n")) {
        ShowFailure("Error trying to append processed flag to  " + PathText(importPath_) + ".", *f);
    }
}

void WebPickImport::Import() {
    Messages& m = c_.messages;
    BusyPointer busy(m);
    m.SetStatusPanel(1, "Importing picks...");
    view_.SetBusy(true);
    good_ = bad_ = 0;
    errorFlag_ = false;
    errorFilePath_ = StoredFromPath(ErrorFileBeside(importPath_));
    errorText_.clear();
    // True between BeginImport and EndImport, so that the handler below ends the tree's import
    // only if it is still open. It is cleared before EndImport, which is therefore not called
    // twice if it throws.
    bool treeBusy = false;
    try {
        c_.tree.BeginImport();
        treeBusy = true;
        RefillSortedPlayers(c_.pool.Players, c_.incoming.SortedPlayers);
        ReadWebOrTextFile([this](std::string_view raw, std::string_view line, std::int64_t lineNumber) {
            ImportEntryLine(raw, line, lineNumber);
        });
        treeBusy = false;
        c_.tree.EndImport();
        c_.tree.ShowPlayerCount();
        WriteErrorFile();
        // Marked only once every good entry is in the pool.
        if (!header_.AlreadyProcessedSeen && !errorFlag_) MarkSourceProcessed();

        ShowCounters();
        view_.SetBusy(false);
        // Another import needs a new analysis, which only the e-mail mode offers, for the next
        // pasted entry.
        view_.EnableButtons(mode_ == WebImportMode::Email, false);
        view_.ShowProgress(0);
        m.SetStatusReady();
        if (c_.settings.PrefImportStatsWarning.Is('Y')) {
            // The remainder of the analysed total: 10 entries with 7 good and 2 bad leave 1 not
            // processed.
            c_.warnings.WarningMessageText =
                WebImportStatisticsText(good_, bad_, header_.TotalEntries - good_ - bad_, errorFilePath_,
                                        mode_ == WebImportMode::Email);
            c_.warnings.ShowWarning(WarningKind::ImportStats);
        }
    } catch (const std::exception& e) {
        if (treeBusy) {
            c_.tree.EndImport();
            c_.tree.ShowPlayerCount();
        }
        view_.SetBusy(false);
        view_.EnableButtons(mode_ == WebImportMode::Email, false);
        ShowFailure("Error trying to process " + PathText(importPath_) + ".", FailureOf(e));
    }
}

}  // namespace zb
