/*
 * Takes players' pick files from a shared network folder into the pool, and looks after that
 * folder and its message file. FillNetworkList turns the folder into sorted PickFileEntry lines,
 * noting each file's size and write time. ProcessNetworkEntries takes the chosen entries one by
 * one, and each file is opened and checked again before its player is stored and the file marked
 * complete. Files are reached by name through an open folder handle, while the folder's path as
 * set serves for the messages. Failures are told to the user here, and callers get a plain result.
 */
#include "remote/NetworkDeploy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <system_error>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/Errors.h"
#include "model/FileHandle.h"
#include "model/RecordCodec.h"
#include "model/SourceFiles.h"
#include "model/Messages.h"
#include "model/ProgramFolder.h"
#include "model/WholeFile.h"
#include "shell/PathFence.h"
#include "shell/PoolTrust.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

// Pads or cuts to `width` letters, a stored reference counting as one.
std::string Padded(std::string text, std::size_t width) {
    const std::size_t letters = StoredLetterCount(text);
    if (letters >= width) return std::string(StoredLettersHead(text, width));
    text.append(width - letters, ' ');
    return text;
}

// Pads on the left for clock and date parts: 7 gives "07", 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Digits only, at most `most` of them; -1 otherwise.
int Number(std::string_view text, std::size_t most) {
    // The length limit also keeps the sum within an int, as callers ask for four digits at most. A
    // sign or a blank makes the whole text invalid.
    if (text.empty() || text.size() > most) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Empty parts are kept, so "3//02" gives three parts and the middle one then fails in Number.
// There is at least one part, even for empty text. The parts are views into `text`, which must
// outlive them.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// A file of the folder as the messages name it: the folder as it was set.
MessageText ShownInFolder(const StoredPath& folder, const fs::path& name) {
    return PathText(folder.Joined(StoredFromPath(name)));
}

// Why a header cannot be taken in, one line, or nothing when it can.
MessageText HeaderRefusal(const PickFileHeader& header, const fs::path& fileName, const Pool& pool) {
    const MessageText name = PathText(fileName);
    // The tag is tested first because the other fields mean nothing in a file of another format;
    // the version comes before the team counts for the same reason.
    if (header.FormatTag != kPoolFormatTag) return name + " is not in Zembrook format or is an older version.";
    const std::string version = header.Version.Trimmed();
    if (version != kDataVersion) {
        return UpperCasePathText(fileName) + " was created with a different version of Zembrook (Data File Version: " +
               NormaliseVersion(version) + ", Program Version: " + kProgramVersionText + ").";
    }
    auto wrongShape = [&](int value) {
        return name + " is intended for a " + std::to_string(value) + " team pool so it cannot be loaded into this pool.";
    };
    // The message names the header's number, not the pool's: a file made for 32 teams says 32
    // whatever this pool holds.
    if (header.PoolSize != pool.Setup.PoolSize) return wrongShape(header.PoolSize);
    if (header.RealTeamCount != pool.Setup.RealTeamCount) return wrongShape(header.RealTeamCount);
    return {};
}

// A player's picks that the one pick-set check would have to change: the
// file is not a valid entry for this bracket.
bool PicksNeedRepair(const PlayerRecord& record) {
    // A copy, because CleanPickSet corrects the picks it is given and the record must stay as the
    // file had it.
    auto picks = record.Picks;
    return CleanPickSet(std::span<std::int16_t, kGames>(picks.data(), kGames)) != 0;
}

}  // namespace

bool IsPickFileName(std::string_view name) {
    // The shortest name that fits is "PICK.ZBP" with 8 bytes. The upper-casing lets "pick01.zbp"
    // match as well.
    if (name.size() < 8) return false;
    const std::string upper = Cp1252ToUpper(name);
    return upper.starts_with("PICK") && upper.ends_with(".ZBP");
}

// The longest word has 8 letters, the width PickFileLineText gives this column; a longer one would
// be cut there.
std::string PickListStatusWord(PickListStatus status) {
    switch (status) {
        case PickListStatus::Pending: return "Pending";
        case PickListStatus::Complete: return "Complete";
        case PickListStatus::Error: break;
    }
    return "Error";
}

// The result is 20 letters wide either way: a name of 21 letters becomes its first 17 and "...", a
// shorter one is filled with blanks. ProcessNetworkEntry trims those blanks off again for its
// messages.
std::string PickListName(const PickFileHeader& header) {
    const std::string name = header.PlayerName.RTrimmed();
    if (StoredLetterCount(name) > 20) return std::string(StoredLettersHead(name, 17)) + "...";
    return Padded(name, 20);
}

// Brings a saved date to "MM-DD-YYYY" whichever of the three separators it uses: both "3/7/02" and
// "2002-03-07" give "03-07-2002". Text that does not read as a date comes back trimmed but
// otherwise unchanged, so the list still shows what the file holds.
std::string PickDateText(std::string_view saved) {
    const std::string_view text = Trim(saved);
    for (char separator : {'/', '-', '.'}) {
        const auto parts = SplitOn(text, separator);
        if (parts.size() != 3) continue;
        int month = -1, day = -1, year = -1;
        if (parts[0].size() == 4) {  // year first
            year = Number(parts[0], 4);
            month = Number(parts[1], 2);
            day = Number(parts[2], 2);
        } else {
            month = Number(parts[0], 2);
            day = Number(parts[1], 2);
            year = Number(parts[2], 4);
            // Two-digit years turn at 30: "29" is 2029 and "30" is 1930. The test for year >= 0
            // keeps the -1 of a failed Number from becoming a plausible year. Years of one or
            // three digits are refused.
            if (parts[2].size() == 2 && year >= 0) year += year < 30 ? 2000 : 1900;
            else if (parts[2].size() != 4) year = -1;
        }
        // The day is held to 1 to 31 without regard to the month. Leaving the loop here returns
        // the text as it was, without trying another separator.
        if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1) break;
        return TwoDigits(month) + "-" + TwoDigits(day) + "-" + std::to_string(year);
    }
    return std::string(text);
}

// Brings a saved time to "hh:mmam" or "hh:mmpm". "1:05:09 PM" loses its ending, becomes hour 13
// and comes out as "01:05pm"; "00:15" comes out as "12:15am". Seconds must be valid but are
// dropped. Text that fails a test comes back trimmed, with its own ending still on it.
std::string PickTimeText(std::string_view saved) {
    std::string text(Trim(saved));
    std::string clock = text;
    int meridian = 0;  // 1 am, 2 pm
    if (clock.size() > 2) {
        const std::string tail = Cp1252ToUpper(clock.substr(clock.size() - 2));
        if (tail == "AM") meridian = 1;
        if (tail == "PM") meridian = 2;
        if (meridian != 0) clock = std::string(Trim(std::string_view(clock).substr(0, clock.size() - 2)));
    }
    const auto parts = SplitOn(clock, ':');
    if (parts.size() < 2 || parts.size() > 3) return text;
    int hour = Number(parts[0], 2);
    const int minute = Number(parts[1], 2);
    const int second = parts.size() == 3 ? Number(parts[2], 2) : 0;
    if (hour < 0 || minute < 0 || minute > 59 || second < 0 || second > 59) return text;
    if (meridian == 0) {
        if (hour > 23) return text;
    } else {
        if (hour < 1 || hour > 12) return text;
        // The remainder makes 12 into 0 first, so 12 AM is hour 0 and 12 PM is hour 12, while 1 PM
        // is 13.
        hour = hour % 12 + (meridian == 2 ? 12 : 0);
    }
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return TwoDigits(twelve) + ":" + TwoDigits(minute) + (hour < 12 ? "am" : "pm");
}

MessageText PickFileLineText(const PickFileHeader& header, PickListStatus status, const fs::path& fileName) {
    // Fixed columns, so an odd date or time cannot shift the ones after it.
    return PickListName(header) + " " + Padded(PickListStatusWord(status), 8) + "  " +
           Padded(PickDateText(header.SavedDate.View()), 10) + " " + Padded(PickTimeText(header.SavedTime.View()), 7) +
           "  " + PathText(fileName);
}

// False means that `refusal` holds a line for the user. True does not promise a new entry: a file
// that is not plain, or a completed one when the pool lists pending files only, is passed over
// without a word.
bool AddPickFileLine(std::vector<PickFileEntry>& entries, const FolderHandle& folder,
                     const std::filesystem::path& fileName, const Pool& pool, MessageText& refusal) {
    PickFileEntry entry;
    entry.path = folder.Path() / fileName;
    const MessageText name = PathText(fileName);
    try {
        // Only plain files: a link on the share could lead to a file whose
        // status byte processing would then write.
        FileHandle file;
        if (!file.OpenPlainIn(folder.Handle(), fileName, FileAccess::ReadOnly)) return true;
        const FileHandle::Facts facts = file.OpenFacts();
        // Size and write time are the file's identity for later: ProcessNetworkEntry compares them
        // to see whether the file has changed since it was listed.
        entry.size = static_cast<std::uintmax_t>(facts.size);
        entry.written = facts.written;
        // The size must match exactly before anything is decoded, because the header and the
        // player record are taken from fixed places in the bytes.
        if (facts.size != kPickFileSize) {
            refusal = name + " is corrupt.";
            return false;
        }
        std::array<std::uint8_t, kPickFileSize> bytes{};
        if (!file.ReadAt(1, bytes)) throw ZbError(ErrorNumber::ReadPastEnd, DescribeError(ErrorNumber::ReadPastEnd));
        file.Close();
        DecodeRecord(std::span<const std::uint8_t, PickFileHeader::kSize>(bytes.data(), PickFileHeader::kSize),
                     entry.header);
        refusal = HeaderRefusal(entry.header, fileName, pool);
        if (!refusal.Empty()) return false;
        const auto record = DecodeRecord<PlayerRecord>(std::span<const std::uint8_t, PlayerRecord::kSize>(
            bytes.data() + PickFileHeader::kSize, PlayerRecord::kSize));
        // 'I' is pending and 'C' is complete; any other letter makes the entry an error.
        entry.status = entry.header.Status.Is('I')   ? PickListStatus::Pending
                       : entry.header.Status.Is('C') ? PickListStatus::Complete
                                                     : PickListStatus::Error;
        // Overrides the letter in the header, so even a file marked complete is listed as an error
        // when its picks do not fit. It stays in the list, but ProcessNetworkEntry will not store
        // it.
        if (PicksNeedRepair(record)) entry.status = PickListStatus::Error;
    } catch (const std::exception& e) {
        const Failure f = FailureOf(e);
        refusal = "Error trying to read " + name + ".  Error: " + std::to_string(f.number) + "/" + f.description;
        return false;
    }
    // Comes after the pick check, so a completed file with bad picks is still shown: by now its
    // status is Error.
    if (pool.Setup.NetworkPendingOnly.Is('Y') && entry.status == PickListStatus::Complete) return true;
    entry.line = PickFileLineText(entry.header, entry.status, fileName);
    entries.push_back(std::move(entry));
    return true;
}

OpenedFolder OpenNetworkFolder(const Pool& pool, const fs::path& programFolder) {
    return OpenConfirmedFolder(ConfirmedPoolPath(pool, PathSetting::NetworkFolder, PathFence{programFolder, {}}), false);
}

// Works in two passes: the names are gathered first, then each file is read. If the walk through
// the folder fails, the user is told and the names found up to then are still listed.
std::vector<PickFileEntry> FillNetworkList(const FolderHandle& folder, const Pool& pool, Messages& messages) {
    std::vector<PickFileEntry> entries;
    std::vector<MessageText> refused;
    // A share of many damaged files gives one list of them, not a box for each.
    const auto showRefused = [&] {
        if (refused.empty()) return;
        std::sort(refused.begin(), refused.end(), [](const MessageText& a, const MessageText& b) {
            return CompareStoredNoCase(a.StoredForm(), b.StoredForm()) < 0;
        });
        messages.ShowInfoList("These pick files cannot be processed and were skipped:", refused);
        refused.clear();
    };
    std::vector<std::filesystem::path> names;
    if (auto failure = folder.ForEachFile([&](const std::filesystem::path& name) {
            const StoredPath stored = StoredFromPath(name);
            if (IsPickFileName(PathBytesMatched::Of(stored).Bytes())) names.push_back(name);
            return true;
        })) {
        messages.ShowInfoMessage(FailureText("Error trying to locate networked files.", *failure));
    }
    for (const std::filesystem::path& name : names) {
        MessageText refusal;
        if (!AddPickFileLine(entries, folder, name, pool, refusal)) refused.push_back(std::move(refusal));
    }
    showRefused();
    // Each line begins with the player's name in a fixed width, so this order is by name, then by
    // status word and date text.
    std::sort(entries.begin(), entries.end(), [](const PickFileEntry& a, const PickFileEntry& b) {
        return CompareStoredNoCase(a.line.StoredForm(), b.line.StoredForm()) < 0;
    });
    return entries;
}

// LeftAlone means that nothing was stored and the run may go on; Failed stops
// ProcessNetworkEntries. The file is marked complete only after the player is stored, so one that
// could not be stored keeps its status and can be processed again.
EntryOutcome ProcessNetworkEntry(NetworkIntake& intake, const PickFileEntry& entry) {
    Messages& messages = intake.messages;
    const std::string shownName = std::string(TrimRight(PickListName(entry.header)));
    // With the warning switched off, a completed entry is processed again without a question.
    if (entry.status == PickListStatus::Complete && intake.warnAlreadyProcessed) {
        const int answer = messages.AskYesNo(
            "The entry for " + shownName + " has already been processed.\n\nDo you want to process it again?",
            MessageIcon::Question, "Process Message");
        if (answer != kAnswerYes) return EntryOutcome::LeftAlone;
    }
    if (entry.status == PickListStatus::Error) return EntryOutcome::LeftAlone;

    const MessageText path = ShownInFolder(intake.folder, entry.path.filename());
    FileHandle file;
    try {
        // The remote program may be writing the file now: one that is not as
        // it was listed waits for the next refresh.
        if (!intake.share ||
            !file.OpenPlainIn(intake.share->Handle(), entry.path.filename(), FileAccess::ReadWrite)) {
            return EntryOutcome::LeftAlone;
        }
        const FileHandle::Facts facts = file.OpenFacts();
        std::array<std::uint8_t, kPickFileSize> bytes{};
        // The facts come from the open handle, not from the name, so they describe the very file
        // that is read next.
        if (static_cast<std::uintmax_t>(facts.size) != entry.size || facts.written != entry.written ||
            facts.size != kPickFileSize || !file.ReadAt(1, bytes)) {
            return EntryOutcome::LeftAlone;
        }
        PickFileHeader header;
        DecodeRecord(std::span<const std::uint8_t, PickFileHeader::kSize>(bytes.data(), PickFileHeader::kSize),
                     header);
        PlayerRecord& record = intake.pool.Players.RecordBuffer;
        const auto incoming = DecodeRecord<PlayerRecord>(
            std::span<const std::uint8_t, PlayerRecord::kSize>(bytes.data() + PickFileHeader::kSize, PlayerRecord::kSize));
        // The pool's checks run again on the bytes just read; the list entry alone is not enough
        // to go by.
        if (!HeaderRefusal(header, entry.path.filename(), intake.pool).Empty() || PicksNeedRepair(incoming)) {
            return EntryOutcome::LeftAlone;
        }
        // RecordBuffer is shared with the rest of the pool's player code, so it is overwritten
        // only once the file has passed. A file turned away above leaves it as it was.
        record = incoming;

        ResolveIncomingPlayer("Network", intake.pool, intake.incoming, intake.duplicateDialog, messages);
        if (intake.incoming.DuplicateSkip) {
            // A skip is silent unless the player was refused; then the user learns why the file
            // was passed over.
            if (intake.incoming.DuplicateRefused) {
                messages.ShowInfoMessage(path + " does not hold a player ID.\n\nThis file will be skipped.");
            }
            return EntryOutcome::LeftAlone;
        }
        if (!StoreIncomingPlayer(intake.pool, intake.incoming, intake.window, messages)) return EntryOutcome::Failed;
        MarkPickFileComplete(file);
        file.Close();
        return EntryOutcome::Stored;
    } catch (const std::exception& e) {
        // Closed before the message is shown, so the file on the share is not held open while the
        // user reads it.
        file.Close();
        messages.ShowInfoMessage(FailureText("An error occurred trying to process " + path + ".", FailureOf(e)));
        return EntryOutcome::Failed;
    }
}

bool ProcessNetworkEntries(NetworkIntake& intake, const std::vector<const PickFileEntry*>& selected) {
    // Filled once for the whole run, before the first entry needs it.
    RefillSortedPlayers(intake.pool.Players, intake.incoming.SortedPlayers);
    for (const PickFileEntry* entry : selected) {
        // Players stored before the failure stay stored; the entries after it are not tried.
        if (ProcessNetworkEntry(intake, *entry) == EntryOutcome::Failed) return false;
    }
    return true;
}

// Deletes by file name within the open share; `folder` serves only to word the message. Remove
// gives back nothing on success and the failure otherwise.
bool DeleteNetworkEntry(const FolderHandle& share, const StoredPath& folder, const PickFileEntry& entry,
                        Messages& messages) {
    const auto removed = share.Remove(entry.path.filename());
    if (!removed) return true;
    const Failure failure = *removed;
    messages.ShowInfoMessage(FailureText("An error occurred trying to delete " + ShownInFolder(folder, entry.path.filename()) + ".", failure));
    return false;
}

// An absent file is an empty message, not an error. Only nullopt means a failure, and the user has
// then been told.
std::optional<std::string> ReadNetworkMessage(const FolderHandle& share, const StoredPath& folder, Messages& messages) {
    const MessageText shown = ShownInFolder(folder, kNetworkMessageFile);
    try {
        struct stat st {};
        // Looks first so that a missing file can be told from an unreadable one. Other errors fall
        // through to OpenIn, whose exception reports them. A link counts as present even when its
        // target is gone.
        if (::fstatat(share.Handle(), kNetworkMessageFile, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            return std::string();
        FileHandle file;
        file.OpenIn(share.Handle(), kNetworkMessageFile, FileAccess::ReadOnly);
        std::array<std::uint8_t, kNetworkMessageSize> bytes{};
        // A file shorter than the full record is accepted: only the bytes really read go into the
        // text. What lies past kNetworkMessageSize is ignored.
        const std::size_t read = file.ReadSomeAt(1, bytes);
        return std::string(Trim(std::string_view(reinterpret_cast<const char*>(bytes.data()), read)));
    } catch (const std::exception& e) {
        messages.ShowInfoMessage(FailureText("Error trying to read " + shown + ".", FailureOf(e)));
        return std::nullopt;
    }
}

bool SaveNetworkMessage(const FolderHandle& share, const StoredPath& folder, std::string_view text,
                        Messages& messages) {
    const MessageText shown = ShownInFolder(folder, kNetworkMessageFile);
    std::string record(TrimRight(text.substr(0, StoredCutAt(text, kNetworkMessageSize))));
    // The record is filled with blanks to its full size, whatever the length of the text;
    // ReadNetworkMessage trims them off again.
    record.resize(kNetworkMessageSize, ' ');
    if (auto failure = share.Write(kNetworkMessageFile, record)) {
        messages.ShowErrorMessage(FailureText("Error trying to save " + shown + ".", *failure));
        return false;
    }
    return true;
}

// A blank at an end of the folder is its name's: "Pool " is not "Pool".
fs::path NetworkFolderLookup(const StoredPath& folder) { return PathFromStored(folder.WithoutClosingSeparators()); }

StoredPath WithFolderSeparator(const StoredPath& folder) { return folder.Joined(StoredPath()); }

MessageText FolderShown(const StoredPath& folder) {
    return PathText(PathFromStored(folder.WithoutClosingSlash()));
}

// True means that the folder is there, found or just made. False comes after a message, whether
// the user declined or the folder could not be made.
bool CheckNetworkFolder(const StoredPath& folder, Messages& messages) {
    const fs::path lookup = NetworkFolderLookup(folder);
    try {
        if (lookup == "/") return true;
        std::error_code ec;
        // With the error_code form a lookup that fails counts as "not a directory", so the user is
        // asked instead of seeing an exception.
        if (fs::is_directory(lookup, ec)) return true;
        const int answer = messages.AskYesNo("The directory does not exist.  Would you like to create it?",
                                             MessageIcon::Question, "Deploy Zembrook Remote");
        if (answer != kAnswerYes) {
            messages.ShowInfoMessage("Unable to deploy Zembrook Remote.");
            return false;
        }
        // Makes one level only; a missing parent is an error. The call can also return false with
        // no error set, when the folder has appeared since the test above, and then PathFileAccess
        // stands in for the missing code.
        if (!fs::create_directory(lookup, ec) || ec) {
            throw ZbError(ec ? FailureFromErrno(ec.value()).number : static_cast<int>(ErrorNumber::PathFileAccess),
                          ec ? FailureFromErrno(ec.value()).description : DescribeError(ErrorNumber::PathFileAccess));
        }
        return true;
    } catch (const std::exception& e) {
        const Failure f = FailureOf(e);
        messages.ShowInfoMessage("An error has been encountered trying to install Zembrook Remote.\n\nError number: " +
                                 std::to_string(f.number) + " - " + f.description);
        return false;
    }
}

}  // namespace zb
