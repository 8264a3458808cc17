/*
 * Opens, checks and closes the files a pool takes data from: pick files, other pool files,
 * pairings files and the organiser's pool. The loading functions clear files.ErrorFlag, open the
 * file and check its header against the format and, for imports and pairings, against the open
 * pool. Failures are shown to the user through Messages and recorded in ErrorFlag rather than
 * returned or thrown, so callers must test the flag after each step. An import file is closed
 * again once its player list is read, while a pairings or organiser file that passes stays open
 * for the caller. SelectImportFile starts from the file chooser and sends each kind of import on
 * its way.
 */
#include "model/SourceFiles.h"

#include <algorithm>
#include <cctype>

#include "model/Cp1252.h"
#include "model/PlayerTable.h"
#include "model/RecordCodec.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "model/ProgramFolder.h"
#include "model/Text.h"

namespace zb {
namespace {

// Which kind of message box reports a failed open; the organiser's pool uses the information box,
// the other files the error box.
enum class Box { Error, Information };

void Show(Messages& messages, Box box, const MessageText& text) {
    if (box == Box::Error) {
        messages.ShowErrorMessage(text);
    } else {
        messages.ShowInfoMessage(text);
    }
}

// Turns a ZbError from Open into a message, the error flag and a false result. Success leaves
// ErrorFlag as it was, so clearing an old failure is up to the caller.
bool OpenSource(FileHandle& file, const std::filesystem::path& path, FileAccess access,
                const MessageText& shownName, Box box, SourceFiles& files, Messages& messages) {
    try {
        file.Open(path, access);
        return true;
    } catch (const ZbError& e) {
        Show(messages, box, FailureText("Error trying to open " + shownName + ".", e.AsFailure()));
        files.ErrorFlag = true;
        return false;
    }
}

bool OpenStored(FileHandle& file, const StoredPath& storedPath, FileAccess access, Box box, SourceFiles& files,
                Messages& messages) {
    return OpenSource(file, PathFromStored(storedPath), access, PathText(PathFromStored(storedPath)), box, files, messages);
}

// A failed close sets ErrorFlag too, so a load whose reading went well can still end as failed;
// SelectImportFile then does not show the import window.
void CloseSource(FileHandle& file, const StoredPath& path, SourceFiles& files, Messages& messages) {
    try {
        file.Close();
    } catch (const ZbError& e) {
        messages.ShowErrorMessage(FailureText("Error trying to close " + PathText(PathFromStored(path)) + ".", e.AsFailure()));
        files.ErrorFlag = true;
    }
}

// The older/newer part of the version messages: the version sorts before
// "7" as text (so "10" counts as older).
bool IsOlderVersion(const std::string& version) { return version < kDataVersion; }

// Bytes 72-73 of a pool file as the 16-bit format tag; false when the file
// is too short to hold them.
bool ReadFormatTag(FileHandle& file, std::int16_t& tag) {
    std::array<std::uint8_t, 2> b{};
    if (!file.ReadAt(72, b)) return false;
    // The low byte comes first in the file: bytes 34 12 in hex give 0x1234.
    tag = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
    return true;
}

// A file of exactly kPoolFileMost bytes still passes. The checks ask this before they read
// anything from the file.
bool TooLargeForAPool(FileHandle& file) { return file.Size() > static_cast<std::int64_t>(kPoolFileMost); }

}  // namespace

// The use argument fills the gap in "cannot be ... this pool", so callers pass phrases such as
// "loaded into" or "used for". The size is the one the file was made for, not that of the open
// pool.
std::string WrongPoolSizeText(const std::string& path, int size, std::string_view use) {
    return Cp1252ToUpper(path) + " is intended for a " + std::to_string(size) + " team pool so it cannot be " +
           std::string(use) + " this pool.";
}

// Begins and ends with a blank line, so callers add it straight after one sentence and put the
// next straight after it.
std::string VersionLines(std::string_view fileKind, const std::string& version) {
    return "\n\n" + std::string(fileKind) + " Version: " + NormaliseVersion(version) + "\nProgram Version:  " +
           kProgramVersionText + "\n\n";
}

// Reads from position 1, the first byte of the file. When the whole record is not there it returns
// false and leaves setup untouched. The format tag is not tested here: a true result only means
// there were enough bytes, so callers check the tag themselves.
bool ReadSetupHeader(FileHandle& file, SetupRecord& setup) {
    std::array<std::uint8_t, SetupRecord::kSize> bytes{};
    if (!file.ReadAt(1, bytes)) return false;
    DecodeRecord(std::span<const std::uint8_t, SetupRecord::kSize>(bytes), setup);
    return true;
}

// ---- Open and close -------------------------------------------------------

bool OpenImportFile(SourceFiles& files, Messages& messages) {
    return OpenStored(files.ImportFile, files.ImportPath, FileAccess::ReadOnly, Box::Error, files, messages);
}

void CloseImportFile(SourceFiles& files, Messages& messages) {
    CloseSource(files.ImportFile, files.ImportPath, files, messages);
}

// Works on the same handle and path as OpenImportFile, so a pick file and an import file cannot be
// held open side by side.
bool OpenPickFile(SourceFiles& files, Messages& messages) {
    // The one file from outside that is written: its status once taken in.
    return OpenStored(files.ImportFile, files.ImportPath, FileAccess::ReadWrite, Box::Error, files, messages);
}

void ClosePickFile(SourceFiles& files, Messages& messages) {
    CloseSource(files.ImportFile, files.ImportPath, files, messages);
}

bool OpenPairingsFile(SourceFiles& files, Messages& messages) {
    return OpenStored(files.PairingsFile, files.PairingsSourcePath, FileAccess::ReadOnly, Box::Error, files, messages);
}

void ClosePairingsFile(SourceFiles& files, Messages& messages) {
    CloseSource(files.PairingsFile, files.PairingsSourcePath, files, messages);
}

bool OpenPoolOrgFile(SourceFiles& files, Messages& messages) {
    return OpenStored(files.PoolOrgFile, files.SelectedPoolPath, FileAccess::ReadOnly, Box::Information, files,
                      messages);
}

void ClosePoolOrgFile(SourceFiles& files, Messages& messages) {
    CloseSource(files.PoolOrgFile, files.SelectedPoolPath, files, messages);
}

// Goes to OpenSource directly because the path is built from the program folder, not from a stored
// path. The message shows the bare file name without the folder.
bool OpenTempFtpFile(SourceFiles& files, Messages& messages, const std::filesystem::path& programFolder) {
    return OpenSource(files.TempFtpFile, programFolder / "tempftp.dat", FileAccess::ReadOnly, "tempftp.dat",
                      Box::Error, files, messages);
}

// ---- The file chooser -------------------------------------------------------

FileChooserRequest ImportChooserRequest(ImportSource importSourceKind) {
    FileChooserRequest r;
    switch (importSourceKind) {
        case ImportSource::RemotePicks:
            r.Title = "Load Remote Picks";
            r.Filter = "Remote Pick Files (*.zbp)|*.zbp|All Files (*.*)|*.*";
            r.InitialFileName = "*.zbp";
            // SelectImportFile loops over every chosen path for this kind and uses just the first
            // one for the others.
            r.MultiSelect = true;
            break;
        case ImportSource::WebPicks:
            r.Title = "Load Web Picks";
            r.Filter =
                "Remote Web Files (*.zbw;*.html;*.htm)|*.zbw;*.html;*.htm|Error Files (*.errors)|*.errors|All Files "
                "(*.*)|*.*";
            r.InitialFileName = "*.zbw;*.html;*.htm";
            break;
        case ImportSource::TextFile:
            r.Title = "Import Text File";
            r.Filter = "All Files (*.*)|*.*";
            r.InitialFileName = "*.*";
            break;
        case ImportSource::PoolFile:
            r.Title = "Import File";
            r.Filter = "Pool Files (*.zb)|*.zb|All Files (*.*)|*.*";
            r.InitialFileName = "*.zb";
            break;
    }
    return r;
}

// Asks for a file and then branches by import kind: remote picks are loaded here one by one, web
// and text files are left to the intake window, and a pool file has its player list read before
// the import window opens. Cancelling changes nothing in files.
void SelectImportFile(PickIntake& intake, ImportFileChooser& chooser, ImportWindows& windows) {
    SourceFiles& files = intake.files;
    Messages& messages = intake.messages;
    const ImportSource kind = files.ImportSourceKind;

    FileChooserResult chosen;
    {
        // The inner block ends the normal pointer before the busy one starts. The busy pointer
        // then lasts to the end of the function, which is why the windows opened further down set
        // a normal pointer of their own.
        NormalPointer normal(messages);
        chosen = chooser.ChooseImportFile(ImportChooserRequest(kind));
    }
    BusyPointer busy(messages);

    if (chosen.outcome == FileChooserResult::Outcome::Cancelled) return;
    if (chosen.outcome == FileChooserResult::Outcome::Failed) {
        messages.ShowInfoMessage(FailureText("An error has been encountered with the File Import dialog.", chosen.failure));
        return;
    }
    if (chosen.Paths.empty()) return;
    files.ImportPath = chosen.Paths.front();

    if (kind == ImportSource::RemotePicks) {
        // Done once for the whole batch, before the first file is loaded.
        RefillSortedPlayers(intake.pool.Players, intake.incoming.SortedPlayers);
        int loaded = 0;
        int repaired = 0;
        for (const StoredPath& path : chosen.Paths) {
            // LoadPickFile gets no path of its own, so each file is put into ImportPath first;
            // after the loop it holds the last one chosen.
            files.ImportPath = path;
            LoadPickFile(intake);
            // One bad file does not stop the batch; it is just left out of both counts. With five
            // files, one failing and two repaired, the text reports 4 players loaded and 2 of them
            // with repaired picks.
            if (files.ErrorFlag) continue;
            ++loaded;
            // Counts players, not games: three repaired games in one file still add 1.
            if (files.LastPicksRepaired > 0) ++repaired;
        }
        std::string text = "The picks for " + std::to_string(loaded) + " remote players have been successfully loaded.";
        if (repaired > 0) {
            text += "\n\nPicks that do not fit the bracket were found for " + std::to_string(repaired) +
                    " of these players; those games were stored as no pick.";
        }
        messages.ShowInfoMessage(text);
    } else if (kind == ImportSource::WebPicks || kind == ImportSource::TextFile) {
        // The file is not opened here; at this point only ImportPath has been set.
        NormalPointer normal(messages);
        windows.ShowWebIntake();
    } else {
        LoadImportList(intake.pool, files, messages);
        NormalPointer normal(messages);
        // When the flag is set the user has already been told why, so the window is simply not
        // shown.
        if (!files.ErrorFlag) windows.ShowImportWindow();
    }
}

// ---- Another pool file as an import source ----------------------------------

void LoadImportList(Pool& pool, SourceFiles& files, Messages& messages) {
    // Cleared here because the steps below only ever set the flag; a failure left from an earlier
    // file would otherwise look like one of this file.
    files.ErrorFlag = false;
    if (!OpenImportFile(files, messages)) return;
    CheckImportHeader(pool, files, messages);
    // The list is read only from a file that passed the header check, but the close below runs
    // either way once the file is open.
    if (!files.ErrorFlag) ReadImportPlayerList(pool.Players, files, messages);
    CloseImportFile(files, messages);
}

// Tests run from the most basic to the most specific, and the first that fails shows its message
// and ends the check. Size and format come first, since version, pool size and team count mean
// nothing in a file of another kind.
void CheckImportHeader(const Pool& pool, SourceFiles& files, Messages& messages) {
    auto refuse = [&](const std::string& text) {
        messages.ShowInfoMessage(text);
        files.ErrorFlag = true;
    };
    try {
        SetupRecord source;
        // A file too short for the setup record, or longer than any pool, is no pool file.
        if (TooLargeForAPool(files.ImportFile) || !ReadSetupHeader(files.ImportFile, source) ||
            source.FormatTag != kPoolFormatTag) {
            refuse("Data file is not in Zembrook format.");
            return;
        }
        const std::string version = source.DataVersion.Trimmed();
        // Any difference in version is refused; older or newer only changes the wording. A file of
        // version "6" is called older and its user is pointed to the upgrade wizard, while a newer
        // one is simply turned down.
        if (version != kDataVersion) {
            const std::string head = Cp1252ToUpper(PathBytesInText::Of(files.ImportPath)) + " was created with " +
                                     (IsOlderVersion(version) ? "an older" : "a newer") + " version of Zembrook." +
                                     VersionLines("Import File", version);
            refuse(head + (IsOlderVersion(version) ? "You must first convert this file using the File Upgrade Wizard "
                                                     "before you can import it."
                                                   : "This file cannot be imported."));
            return;
        }
        if (source.PoolSize != pool.Setup.PoolSize) {
            refuse(WrongPoolSizeText(PathBytesInText::Of(files.ImportPath), source.PoolSize, "loaded into") +
                   "\n\nThis file cannot be processed.");
            return;
        }
        // A refusal here, whereas CheckPairingsFile lets the user accept the same difference.
        if (source.RealTeamCount != pool.Setup.RealTeamCount) {
            refuse(
                "The tournament size in the import file does not match the tournament size of your pool.\n\n"
                "Import File Pool Size: " +
                std::to_string(source.RealTeamCount) + "\nYour Pool Size:  " + std::to_string(pool.Setup.RealTeamCount) +
                "\n\nThis file cannot be processed.");
            return;
        }
        // Copied only after every test has passed, so a refused file leaves the names from before
        // in place.
        files.ImportTourneyName = source.TourneyName;
        files.ImportContactName = source.ContactName;
        files.ImportRegionNames = source.RegionName;
    } catch (const ZbError& e) {
        messages.ShowErrorMessage(
            FailureText("Error trying to read option data from " + PathText(PathFromStored(files.ImportPath)) + ".", e.AsFailure()));
        files.ErrorFlag = true;
    }
}

// Lists the players of the open import file by reading record after record until no whole one is
// left. The import arrays start at the size of the player table, grow along with it and are cut to
// the real count at the end. CheckImportHeader must have accepted the file first.
void ReadImportPlayerList(PlayerTable& players, SourceFiles& files, Messages& messages) {
    // ResizeImportArrays is given no size of its own, so the wanted length goes in through
    // ImportListCount. The field then holds a capacity rather than a count, and callers have to
    // set the real count again afterwards.
    auto sizeImportArrays = [&players](int count) {
        players.ImportListCount = static_cast<std::int16_t>(count);
        ResizeImportArrays(players);
    };
    try {
        sizeImportArrays(players.PlayerCapacity);
        players.ImportListCount = 0;
        std::int64_t position = kFirstPlayerPosition;
        std::array<std::uint8_t, PlayerRecord::kSize> bytes{};
        // k numbers the entries from 1, and position moves on by one record with it, so entry 3
        // lies two record sizes after kFirstPlayerPosition.
        for (int k = 1;; ++k, position += static_cast<std::int64_t>(PlayerRecord::kSize)) {
            if (!files.ImportFile.ReadAt(position, bytes)) break;  // no whole record left
            if (k > players.PlayerCapacity) {
                // The list is as long as the player table can grow; past its
                // bound no more players could be taken in anyway.
                if (players.PlayerCapacity >= kMaxPlayers) break;
                // Saved because the resize overwrites the count with the new capacity. With room
                // for 100, record 101 arrives with 100 listed, and that 100 is put back once the
                // arrays have grown.
                const int listed = players.ImportListCount;
                GrowPlayerArrays(players);
                sizeImportArrays(players.PlayerCapacity);
                players.ImportListCount = static_cast<std::int16_t>(listed);
            }
            // Each record overwrites RecordBuffer, so whatever it held before this call is lost.
            DecodeRecord(std::span<const std::uint8_t, PlayerRecord::kSize>(bytes), players.RecordBuffer);
            StoreImportListEntry(players, k, static_cast<std::int32_t>(position));
            players.ImportListCount = static_cast<std::int16_t>(k);
        }
        // Cuts the arrays to the entries in use. With no players found they keep the length they
        // were given at the start.
        if (players.ImportListCount > 0) ResizeImportArrays(players);
    } catch (const ZbError& e) {
        messages.ShowErrorMessage(
            FailureText("Error trying to read player data from " + PathText(PathFromStored(files.ImportPath)) + ".", e.AsFailure()));
        // Entries listed before a failed read stay in the table, so the flag, not the count, tells
        // whether the list is complete.
        files.ErrorFlag = true;
    }
}

// ---- The source of Load Pairings/Results ------------------------------------

void LoadPairingsFile(const Pool& pool, SourceFiles& files, Messages& messages) {
    files.ErrorFlag = false;
    if (!OpenPairingsFile(files, messages)) return;
    CheckPairingsFile(pool, files, messages);
    // A pairings file that passes stays open for the caller to read the teams and results, and the
    // caller has to close it; a refused one is closed here.
    if (files.ErrorFlag) ClosePairingsFile(files, messages);
}

// Accepts a file holding a full setup and pairings record of the right version and pool size. Two
// cases differ from the import check: a file may carry a message to show instead of pairings, and
// a different team count is put to the user as a question.
void CheckPairingsFile(const Pool& pool, SourceFiles& files, Messages& messages) {
    FileHandle& file = files.PairingsFile;
    auto refuse = [&](const std::string& text) {
        messages.ShowInfoMessage(text);
        files.ErrorFlag = true;
    };
    try {
        std::int16_t tag = 0;
        if (TooLargeForAPool(file)) {
            refuse("Pairings file is not in Zembrook format.");
            return;
        }
        if (!ReadFormatTag(file, tag) || tag != kPoolFormatTag) {
            std::array<std::uint8_t, 9> start{};
            // The marker fills positions 1 to 9 and must be in capitals, so the message text
            // starts at 10.
            if (file.ReadAt(1, start) && std::string(start.begin(), start.end()) == "<MESSAGE>") {
                // A download that carries a message for the organiser instead of pairings.
                std::array<std::uint8_t, 1000> body{};
                const std::size_t n = file.ReadSomeAt(10, body);
                const std::string text(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(n));
                // Searching an upper-case copy lets "<end>" match as well; upper-casing ASCII
                // keeps the length, so the offset also holds in text. For "<MESSAGE> Closed today
                // <END>" the user sees "Closed today".
                const std::size_t end = AsciiUpper(text).find("<END>");
                if (end == std::string::npos) {
                    // No end marker within the 1000 bytes read: the throw lands in the catch below
                    // and is shown as a failed read.
                    throw ZbError(ErrorNumber::BadFormat, DescribeError(ErrorNumber::BadFormat));
                }
                // Showing the message also sets ErrorFlag, because such a file has no pairings to
                // load.
                refuse(std::string(Trim(std::string_view(text).substr(0, end))));
            } else {
                refuse("Pairings file is not in Zembrook format.");
            }
            return;
        }
        SetupRecord source;
        // The teams and results follow the setup record; a file that stops
        // before their end cannot be loaded from.
        if (file.Size() < static_cast<std::int64_t>(SetupRecord::kSize + PairingsRecord::kSize) ||
            !ReadSetupHeader(file, source)) {
            refuse("Pairings file is not in Zembrook format.");
            return;
        }
        const std::string version = source.DataVersion.Trimmed();
        if (version != kDataVersion) {
            refuse(Cp1252ToUpper(PathBytesInText::Of(files.PairingsSourcePath)) + " was created with a " +
                   (IsOlderVersion(version) ? "older" : "newer") + " version of Zembrook." +
                   VersionLines("Pairings File", version) + "This file cannot be loaded.");
            return;
        }
        if (source.PoolSize != pool.Setup.PoolSize) {
            refuse(WrongPoolSizeText(PathBytesInText::Of(files.PairingsSourcePath), source.PoolSize, "used for"));
            return;
        }
        if (source.RealTeamCount != pool.Setup.RealTeamCount) {
            const std::string question =
                "The tournament size in the pairings file does not match the tournament size of your pool.\n\n"
                "Pairings File Pool Size: " +
                std::to_string(source.RealTeamCount) + "\nYour Pool Size:  " +
                std::to_string(pool.Setup.RealTeamCount) +
                "\n\nIf you continue, your pool size will be changed to reflect the size of pairings file.\n\n"
                "Continue anyway?";
            const int answer = messages.AskYesNo(question, MessageIcon::Exclamation, "Load Pairings");
            // Any answer but yes counts as a refusal, and LoadPairingsFile then closes the file.
            // After a yes nothing is changed here, since pool is const; adopting the file's size
            // is left to the caller.
            if (answer != kAnswerYes) files.ErrorFlag = true;
        }
    } catch (const ZbError& e) {
        messages.ShowErrorMessage(FailureText(
            "Error trying to read pairings data from " + PathText(PathFromStored(files.PairingsSourcePath)) + ".", e.AsFailure()));
        files.ErrorFlag = true;
    }
}

// ---- The pool organiser's pool ----------------------------------------------

void CheckPoolOrgFile(SourceFiles& files, Messages& messages) {
    files.ErrorFlag = false;
    const std::filesystem::path path = PathFromStored(files.SelectedPoolPath);
    // With an error code, a path that cannot be examined gives false and ends in the "not found"
    // message instead of an exception, which nothing in this function would catch.
    std::error_code ec;
    // Hidden files (a leading dot) do not count, as the folder listing hides them.
    const bool ordinary = !files.SelectedPoolPath.empty() && std::filesystem::is_regular_file(path, ec) &&
                          !path.filename().string().starts_with(".");
    // Settled before the open, so a folder, an empty path or a missing file gets this plain
    // message rather than an open failure.
    if (!ordinary) {
        messages.ShowInfoMessage("File " + PathText(PathFromStored(files.SelectedPoolPath)) + " was not found.");
        files.ErrorFlag = true;
        return;
    }
    if (!OpenPoolOrgFile(files, messages)) return;
    ReadPoolOrgHeader(files, messages);
    // As with pairings, an accepted file stays open for the caller and a refused one is closed.
    if (files.ErrorFlag) ClosePoolOrgFile(files, messages);
}

// Checks size and format tag only; version and pool size are not compared, and none of the
// record's fields are kept. Both a refusal and a failed read go to the information box, matching
// how OpenPoolOrgFile reports a failed open.
void ReadPoolOrgHeader(SourceFiles& files, Messages& messages) {
    try {
        std::int16_t tag = 0;
        // The organiser goes on to read the setup record's fields.
        if (TooLargeForAPool(files.PoolOrgFile) || !ReadFormatTag(files.PoolOrgFile, tag) || tag != kPoolFormatTag ||
            files.PoolOrgFile.Size() < static_cast<std::int64_t>(SetupRecord::kSize)) {
            messages.ShowInfoMessage("File " + PathText(PathFromStored(files.SelectedPoolPath)) + " is not in Zembrook format.");
            files.ErrorFlag = true;
        }
    } catch (const ZbError& e) {
        messages.ShowInfoMessage(
            FailureText("Error trying to read " + PathText(PathFromStored(files.SelectedPoolPath)) + ".", e.AsFailure()));
        files.ErrorFlag = true;
    }
}

}  // namespace zb
