// Deploy via Web: the wizard's choices, its step layout, the checks of each
// step, the texts of the summary and the final step, and the generation of
// the entry page and the entry script from the choices.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "model/Messages.h"
#include "web/EntryPageSettings.h"
#include "web/EntryScript.h"
#include "web/UploadOffer.h"

namespace zb {

class EntryPageWriter;
class PoolTrust;
class ReportDriver;
struct RunFlags;

enum class DeployMethod { Simple, Basic, Advanced };

// What the wizard's controls hold. Comments keep CR LF line breaks, as
// stored in the pool.
struct DeployWebChoices {
    DeployMethod Method = DeployMethod::Advanced;
    std::string SendTo;
    std::string PoolId;  // as typed; blank for none
    bool ReceiptInOneFile = true;
    bool PlayerCopy = false;
    std::array<bool, 5> Include{}, Required{};
    bool AllowComments = false;
    std::string CommentsBefore, CommentsAfter;
    bool ScriptPerl = false;
    // Paths on the server (the interpreter line names one) and the local
    // destination folder, exactly as chosen.
    StoredPath PerlBinPath;
    StoredPath ScriptFile, DataFile;
    StoredPath ScriptPath, DataPath;
    StoredPath WebFolder;
    bool PointClick = false;
    bool IncludeInPackage = false;
    bool SaveSettings = false;
};

// The choices as the pool's web settings give them. A method that cannot be
// chosen now gives way: Simple to Basic, Basic (while `basicAvailable` is
// false) to Advanced.
DeployWebChoices LoadDeployChoices(const Pool& pool, bool basicAvailable = true);

// Stores the choices when "Save settings?" is checked, else only the "N"
// mark. Sets pool.PoolChanged when anything changed.
void SaveDeploySettings(Pool& pool, const DeployWebChoices& c);

// The player field rows of the player information step.
std::string PlayerIdRowText(const Pool& pool);
std::string PlayerFieldRowText(const Pool& pool, int field);  // 1..5

// Simple is offered when the template has a hosted entry address for the
// pool's kind and a round-by-round pool picks one round at a time.
bool SimpleDeployAvailable(const Pool& pool);

inline constexpr int kDeployStepCount = 10;
// Step names of a method; "" past its last step.
const std::array<std::string_view, kDeployStepCount>& DeployStepNames(DeployMethod m);
int DeployLastStep(DeployMethod m);
// The panel a step shows, and the help topic of a panel.
int DeployStepPanel(DeployMethod m, int step);
int DeployPanelHelp(int panel);
int DeployMoreDetailsHelp(DeployMethod m);

// The boxes a failed check points at.
enum class DeployField {
    Method,
    SendTo,
    PoolId,
    PlayerCopy,
    PerlBinPath,
    ScriptFile,
    DataFile,
    ScriptPath,
    DataPath,
    WebFolder
};
struct DeployCheck {
    std::string Message;
    DeployField Field;
};

// The note beside Basic while it cannot be chosen: it posts to the maker's
// web server, which "Maker Web Host" names; "" while that setting names a
// server.
std::string BasicDeployUnavailableText(std::string_view makerWebHost);

// Leaving the method step: Basic posts to the maker's web server, so it
// needs "Maker Web Host".
std::optional<DeployCheck> CheckDeployMethod(const DeployWebChoices& c, std::string_view makerWebHost);
// Leaving the overview: send-to, pool ID and the copy/route check (Basic).
std::optional<DeployCheck> CheckDeployOverview(const Pool& pool, const DeployWebChoices& c);
// The receipt-mode question asked after the overview checks passed.
bool DeployAsksReceiptMode(const DeployWebChoices& c);
extern const std::string_view kReceiptModeQuestion;
// Leaving the player information step of Basic.
std::optional<DeployCheck> CheckDeployPlayerInfo(const Pool& pool, const DeployWebChoices& c);
// Leaving the web script step.
std::optional<DeployCheck> ValidateWebComponents(const DeployWebChoices& c);
// Leaving the data file step.
std::optional<DeployCheck> ValidateDataOutput(const DeployWebChoices& c);
// Leaving the path step: control characters are refused outright.
std::optional<DeployCheck> CheckDeployPaths(const DeployWebChoices& c);
// The warning shown, with "Continue Anyway?", when the data file would be
// misplaced; "" when none.
MessageText DeployDataPathWarning(const DeployWebChoices& c);
// The destination folder: trailing separators are removed from `folder`.
std::optional<DeployCheck> ValidateWebFolderDir(StoredPath& folder);

// The "Actual:" lines: the script's address, and the data file reference.
MessageText ActualScriptLine(const StoredPath& path, const StoredPath& file);
MessageText ActualDataLine(const StoredPath& path, const StoredPath& file);
// A comment box takes a new line only while it holds fewer than two.
bool CommentTakesNewLine(std::string_view text);
extern const std::string_view kSampleCommentsBefore, kSampleCommentsAfter;

// The maker's web site as the reminders name it.
inline constexpr std::string_view kMakerSiteName = "the Zembrook web site";

// The rows of the "Confirm Settings" list.
std::vector<MessageText> DeploySummaryRows(const Pool& pool, const DeployWebChoices& c);

// The final step's texts: the hosted entry address of Simple, the reminder,
// and Simple's second reminder.
std::string SimpleEntryAddress(const Pool& pool, const DeployWebChoices& c);
MessageText DeployReminderText(const Pool& pool, const DeployWebChoices& c);
std::string SimpleSecondReminderText(const Pool& pool);
extern const std::string_view kUrlCopiedText;

// The page writer's settings and the script's inputs of the choices.
// `makerWebHost` is the setting "Maker Web Host".
EntryPageSettings EntryPageSettingsOf(const DeployWebChoices& c, bool pairingsIncomplete, std::string_view makerWebHost);
EntryScriptInputs EntryScriptInputsOf(const Pool& pool, const DeployWebChoices& c, std::string_view productWebSite);

// What the generation works with.
struct DeployWebRun {
    Pool& pool;
    RunFlags& flags;
    ReportDriver& driver;
    EntryPageWriter& page;
    Messages& messages;
    PoolTrust* trust = nullptr;  // records the destination folder as this user's
    FtpUploader upload{};
    std::function<void(const std::filesystem::path& folder)> openFolder{};
    std::function<void(const std::string& address)> openInBrowser{};
    bool pairingsIncomplete = false;
    std::string makerWebHost{};  // "Maker Web Host", where a Basic page posts
};

// Writes the entry page and, for Advanced, the entry script (runnable) into
// the destination folder, offers their upload, and opens the folder or the
// uploaded page. Nothing is replaced unless the page could be made; true
// when the page (and the script) were written.
bool GenerateWebComponents(DeployWebRun& run, const DeployWebChoices& c);

}  // namespace zb
