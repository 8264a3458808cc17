// Remote pick files: one player each, written by the remote entry program.
#include <array>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/PlayerTable.h"
#include "model/RecordCodec.h"
#include "model/SourceFiles.h"
#include "model/Messages.h"

namespace zb {

// Overwrites one status byte in place; the rest of the file stays as it is.
void MarkPickFileComplete(FileHandle& file) {
    const std::uint8_t complete = 'C';
    file.WriteAt(kPickFileStatusPosition, std::span<const std::uint8_t>(&complete, 1));
}

// Clears the outcome, then opens, processes and closes the file. Callers learn the result from
// ErrorFlag and LastPicksRepaired, as nothing is returned.
void LoadPickFile(PickIntake& intake) {
    intake.files.ErrorFlag = false;
    intake.files.LastPicksRepaired = 0;
    if (!OpenPickFile(intake.files, intake.messages)) return;
    ProcessPickFile(intake);
    ClosePickFile(intake.files, intake.messages);
}

// Takes one entry into the pool: header checks first, then the player record, its repair, the
// duplicate decision, the store and the completion mark. ErrorFlag is set on each early exit but
// not cleared here, so a direct caller must clear it first, as LoadPickFile does.
void ProcessPickFile(PickIntake& intake) {
    SourceFiles& files = intake.files;
    Messages& messages = intake.messages;
    Pool& pool = intake.pool;
    FileHandle& file = files.ImportFile;
    // Bound outside the try so that the catch can still name the file.
    const std::string& path = PathBytesInText::Of(files.ImportPath);
    files.LastPicksRepaired = 0;

    // Every refusal leaves the file as it was, so it can be taken in later.
    auto refuse = [&](const std::string& text) {
        messages.ShowInfoMessage(text);
        files.ErrorFlag = true;
    };
    auto ask = [&](const std::string& text) {
        return messages.AskYesNo(text, MessageIcon::Question, "Process Message") == kAnswerYes;
    };

    try {
        std::array<std::uint8_t, kPickFileSize> bytes{};
        PickFileHeader header;
        // A pick file is exactly one header and one player record.
        const bool whole = file.Size() == kPickFileSize && file.ReadAt(1, bytes);
        // A file of the wrong size is not decoded, and the test below then refuses it before
        // looking at the header's tag.
        if (whole) {
            DecodeRecord(std::span<const std::uint8_t, PickFileHeader::kSize>(bytes.data(), PickFileHeader::kSize),
                         header);
        }
        if (!whole || header.FormatTag != kPoolFormatTag) {
            refuse(path + " is not in Zembrook format.\n\nThis file cannot be processed.");
            return;
        }
        // Compared only after the format tag matches, since the version of a foreign file would
        // mean nothing.
        const std::string version = header.Version.Trimmed();
        if (version != kDataVersion) {
            refuse(Cp1252ToUpper(path) + " was created with a different version of Zembrook." +
                   VersionLines("Data File", version) + "This file cannot be processed.");
            return;
        }
        if (header.PoolSize != pool.Setup.PoolSize) {
            refuse(WrongPoolSizeText(path, header.PoolSize, "loaded into") +
                   "\n\nThis file cannot be processed.");
            return;
        }
        // The number of real teams must match as well as the pool size.
        if (header.RealTeamCount != pool.Setup.RealTeamCount) {
            refuse(WrongPoolSizeText(path, header.RealTeamCount, "loaded into") +
                   "\n\nThis file will be skipped.");
            return;
        }
        const std::string playerName = header.PlayerName.RTrimmed();
        // Another administrator's file is a question and not a refusal. Answering no sets
        // ErrorFlag without a further message.
        if (header.AdminName.Trimmed() != pool.Setup.ContactName.Trimmed()) {
            if (!ask("This entry for " + playerName +
                     " was generated using a pool file from a different administrator whose name is " +
                     header.AdminName.Trimmed() +
                     ".\n\nProcessing this file may have unexpected results due to differences in the pool between "
                     "your settings and those used by the other administrator.\n\nDo you want to process it "
                     "anyway?")) {
                files.ErrorFlag = true;
                return;
            }
        }

        // Decodes into the pool's shared buffer, so its former content is lost even when the entry
        // is declined further down.
        PlayerRecord& record = pool.Players.RecordBuffer;
        DecodeRecord(std::span<const std::uint8_t, PlayerRecord::kSize>(bytes.data() + PickFileHeader::kSize,
                                                                         PlayerRecord::kSize),
                     record);

        // Every status other than 'I' counts as processed, including the 'C' that
        // MarkPickFileComplete writes. Without the warning option such a file is taken in again
        // unasked.
        if (intake.RemotePickAlreadyProcessedWarn && !header.Status.Is('I')) {
            if (!ask("This entry for " + playerName +
                     " has already been processed.\n\nDo you want to process it again?")) {
                files.ErrorFlag = true;
                return;
            }
        }

        // Repairs the picks before the record can be stored. The count stays local until the store
        // succeeds, so LastPicksRepaired remains 0 for an entry that was turned away.
        const int repaired = CleanPickSet(record.Picks);

        ResolveIncomingPlayer("PickLoad", pool, intake.incoming, intake.duplicateDialog, messages);
        if (intake.incoming.DuplicateSkip) {
            // A skip has two forms: a refused entry gets the message about the missing player ID,
            // any other skip ends without one here. Both set ErrorFlag.
            if (intake.incoming.DuplicateRefused) {
                refuse(path + " does not hold a player ID.\n\nThis file will be skipped.");
            }
            files.ErrorFlag = true;
            return;
        }
        // From here on the player is in the pool; the steps below only report the repair count,
        // update the window and finish the file.
        if (!StoreIncomingPlayer(pool, intake.incoming, intake.window, messages)) {
            files.ErrorFlag = true;
            return;
        }
        files.LastPicksRepaired = repaired;

        intake.window.SelectPlayerNode(pool.Players.TargetPlayerIndex, true);

        // Must follow the store. Marked earlier, an entry that never reached the pool would be
        // reported as already processed at its next load.
        MarkPickFileComplete(file);
        file.Close();

        intake.window.ShowPlayerCount();
    } catch (const ZbError& e) {
        // A ZbError from any step above ends here as a message and ErrorFlag, so it does not reach
        // the caller.
        messages.ShowErrorMessage(FailureText("Error trying to process pick data from " + path + ".", e.AsFailure()));
        files.ErrorFlag = true;
    }
}

}  // namespace zb
