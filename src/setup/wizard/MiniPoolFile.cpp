/*
 * Creates the file of a 2nd Chance or Repick pool and asks for its name. CreateMiniPool settles
 * the target first, then copies the open pool, lets the request's callback store the wizard's
 * pages in the copy, and saves it. ChooseMiniPoolFile runs the save dialog and returns a path
 * without testing it, so the checks wait for CreateMiniPool.
 */
#include "setup/wizard/MiniPoolFile.h"

#include <exception>

#include "model/Cp1252.h"
#include "model/Errors.h"
#include "model/ProgramFolder.h"
#include "model/SaveTarget.h"
#include "model/Text.h"
#include "scoring/Standings.h"
#include "model/EventEntry.h"

namespace zb {

std::optional<std::filesystem::path> CreateMiniPool(const Pool& open, const MiniPoolRequest& request,
                                                    const PoolFileServices& services) {
    Messages& msg = services.Msgs;
    // Worked out before the try block because the catch below puts it in its message.
    const std::string kind = MiniPoolKindName(request.Choice.Repick);
    // The name as typed: a blank that ends it is its own, but nothing but
    // blanks names no file.
    const std::filesystem::path& target = request.File;
    if (Trim(target.native()).empty()) {
        msg.ShowInfoMessage("A file name is required.");
        return std::nullopt;
    }
    try {
        const MessageText shown = PathText(target);
        const SaveTarget state = CheckSaveTarget(target, shown, msg);
        if (state == SaveTarget::Refused) return std::nullopt;
        if (state == SaveTarget::Existing) {
            const int answer = msg.AskYesNoDefaultNo(shown + " already exists.  Do you want to replace it?",
                                                     MessageIcon::Question, "Save " + kind + " Pool");
            // Yes deletes nothing: the save puts the new file in its place once it is whole.
            if (answer != kAnswerYes) return std::nullopt;
        }

        // The steps from here on write to this copy, so an early return or an exception leaves the
        // open pool as it was.
        Pool mini = open;
        if (request.Choice.Repick) {
            // The players carry the points of the rounds played: the current standings.
            Standings baseline;
            // This has to come before SaveAllInfo, while the copy still has the open pool's
            // settings. The Standings object is dropped at the end of the block; the new pool
            // keeps what the calculation leaves in mini.
            msg.SetStatusPanel(1, "Calculating current standings baseline");
            CalculateStandings(mini, baseline, StandingsRequest{StandingsKind::Current, StandingsCalc::AllPlayers, 0, false});
        }
        request.SaveAllInfo(mini);
        // SavePoolFile is given no path, so the target goes into the copy first.
        mini.PoolPath = target;
        PoolFileFlags flags;
        flags.MiniPoolRepick = request.Choice.Repick;
        PoolFiles files(mini, flags, services);
        if (!files.SavePoolFile(request.Choice.CarryOverPlayers ? SaveMode::MiniWithPlayers : SaveMode::MiniWithoutPlayers)) {
            return std::nullopt;
        }
        return target;
    } catch (const std::exception& e) {
        msg.ShowInfoMessage(FailureText("An error has occurred trying to save your " + kind + " Pool.",
                                        FailureOf(e)));
        return std::nullopt;
    }
}

std::optional<std::filesystem::path> PoolFileMiniPools::ChooseMiniPoolFile(std::string_view kind) {
    Messages& msg = services_.Msgs;
    SaveDialogRequest request;
    request.Title = "Save " + std::string(kind) + " Pool As";
    request.Filter = "Pool Files (*.zb)|*.zb|All Files (*.*)|*.*";
    request.DefaultExtension = std::string(kPoolExtension);
    request.FileName = StoredPathFromUtf8("*.zb");
    // The file is checked at Finish, so the dialog asks nothing about replacing.
    request.OverwritePrompt = false;
    SaveDialogResult chosen;
    if (dialog_) {
        NormalPointer normal(msg);
        chosen = dialog_->ShowSaveDialog(request);
    } else {
        // Without a dialog the result is filled in as a failure, so it is reported by the same
        // message as a dialog that failed.
        chosen.kind = SaveDialogResult::Kind::Failed;
        chosen.failure = {static_cast<int>(ErrorNumber::PathFileAccess), "No file dialog is available"};
    }
    if (chosen.kind == SaveDialogResult::Kind::Failed) {
        msg.ShowErrorMessage(FailureText("An error occurred trying to select file.", chosen.failure));
    }
    // An outcome that is neither Failed nor Chosen ends here without a message.
    if (chosen.kind != SaveDialogResult::Kind::Chosen) return std::nullopt;
    return chosen.path;
}

}  // namespace zb
