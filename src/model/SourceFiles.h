// Files from outside the open pool: another pool file whose players are
// imported, remote pick files, the source of Load Pairings/Results and a pool
// chosen in the pool organiser. Each is checked by a few fields at fixed
// byte positions before anything else of it is trusted.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/Errors.h"
#include "model/FileHandle.h"
#include "model/IncomingPlayers.h"
#include "model/Pool.h"
#include "model/PoolLayout.h"
#include "model/StoredPath.h"
#include "model/Text.h"

namespace zb {

class Messages;

constexpr const char* kDataVersion = "7";
constexpr const char* kProgramVersionText = "2002";
constexpr std::int64_t kFirstPlayerPosition = 35001;  // player record 1 of a pool file
constexpr std::int64_t kPickFileSize = 700;
constexpr std::int64_t kPickFileStatusPosition = 56;  // PickFileHeader.Status, 1-based

// The files of these routines under their file numbers, and what their
// checks leave behind. Paths are in their stored form, which the messages show.

// What File Import takes in: the players of another pool, a text file, web
// pick data, or remote pick files.
enum class ImportSource { PoolFile, TextFile, WebPicks, RemotePicks };

struct SourceFiles {
    StoredPath ImportPath;           // file 12
    FileHandle ImportFile;           // the pool being imported, or the remote pick file
    StoredPath PairingsSourcePath;   // file 13
    FileHandle PairingsFile;         // stays open for the Load Pairings window after a pass
    StoredPath SelectedPoolPath;     // file 21
    FileHandle PoolOrgFile;          // stays open for the pool organiser after a pass
    FileHandle TempFtpFile;          // file 27, "tempftp.dat" in the program folder

    ImportSource ImportSourceKind = ImportSource::PoolFile;

    // Taken from an import source by its header check.
    Text<30> ImportTourneyName;
    Text<30> ImportContactName;
    std::array<Text<15>, 4> ImportRegionNames{};

    bool ErrorFlag = false;  // set by a failed step; callers look at it after each one
    // Games of the last stored remote pick file that were changed to "no pick".
    int LastPicksRepaired = 0;
};

// The platform's open-file dialog.
struct FileChooserRequest {
    std::string Title;
    std::string Filter;  // "Description|patterns|Description|patterns..."
    std::string InitialFileName;
    bool MultiSelect = false;
};

struct FileChooserResult {
    enum class Outcome { Chosen, Cancelled, Failed };
    Outcome outcome = Outcome::Cancelled;
    std::vector<StoredPath> Paths;   // full paths, in the order chosen
    Failure failure;                 // when Failed
};

class ImportFileChooser {
public:
    virtual ~ImportFileChooser() = default;
    // Modal; only existing files in existing folders can be chosen.
    virtual FileChooserResult ChooseImportFile(const FileChooserRequest& request) = 0;
};

// The windows that take over once a source is chosen.
class ImportWindows {
public:
    virtual ~ImportWindows() = default;
    // The web intake window for web pick data and text files; it reads ImportPath itself.
    virtual void ShowWebIntake() = 0;
    // The Import window, after the source's player list was read.
    virtual void ShowImportWindow() = 0;
};

// Everything a remote pick file batch touches.
struct PickIntake {
    Pool& pool;
    SourceFiles& files;
    Messages& messages;
    IncomingPlayerState& incoming;
    DuplicateDialogPort& duplicateDialog;
    PlayerIntakeWindow& window;
    // PrefRemotePickAlreadyProcessedWarn is "Y": ask before taking a file in again.
    bool RemotePickAlreadyProcessedWarn = true;
};
// Pieces of the refusal messages: "<PATH> is intended for a N team pool so it
// cannot be " + use + " this pool.", and the two version lines between blank lines.
MessageText WrongPoolSizeText(const StoredPath& path, int size, std::string_view use);
std::string VersionLines(std::string_view fileKind, const std::string& version);
// The setup record at the start of an open pool file; false when the file is shorter.
bool ReadSetupHeader(FileHandle& file, SetupRecord& setup);

// The dialog for ImportSourceKind and what follows a choice.
FileChooserRequest ImportChooserRequest(ImportSource importSourceKind);
void SelectImportFile(PickIntake& intake, ImportFileChooser& chooser, ImportWindows& windows);

// Open and close routines: a failure is shown in the failure shape and sets
// ErrorFlag; the opens return whether the file is open.
bool OpenImportFile(SourceFiles& files, Messages& messages);
void CloseImportFile(SourceFiles& files, Messages& messages);
bool OpenPickFile(SourceFiles& files, Messages& messages);
void ClosePickFile(SourceFiles& files, Messages& messages);
bool OpenPairingsFile(SourceFiles& files, Messages& messages);
void ClosePairingsFile(SourceFiles& files, Messages& messages);
bool OpenPoolOrgFile(SourceFiles& files, Messages& messages);
void ClosePoolOrgFile(SourceFiles& files, Messages& messages);
// The download buffer; its handle reads at byte positions and by lines alike.
bool OpenTempFtpFile(SourceFiles& files, Messages& messages, const std::filesystem::path& programFolder);

// Players of the pool file at ImportPath into the import work arrays.
void LoadImportList(Pool& pool, SourceFiles& files, Messages& messages);
void CheckImportHeader(const Pool& pool, SourceFiles& files, Messages& messages);
void ReadImportPlayerList(PlayerTable& players, SourceFiles& files, Messages& messages);

// One remote pick file at ImportPath; ErrorFlag when its player was not stored.
void LoadPickFile(PickIntake& intake);
// A taken-in pick file becomes "C" (complete); no other byte is written.
void MarkPickFileComplete(FileHandle& file);
void ProcessPickFile(PickIntake& intake);

// The Load Pairings/Results source at PairingsSourcePath; it stays open as
// PairingsFile when the check passed.
void LoadPairingsFile(const Pool& pool, SourceFiles& files, Messages& messages);
void CheckPairingsFile(const Pool& pool, SourceFiles& files, Messages& messages);

// The pool organiser's pool at SelectedPoolPath; it stays open as PoolOrgFile
// when it is a pool file.
void CheckPoolOrgFile(SourceFiles& files, Messages& messages);
void ReadPoolOrgHeader(SourceFiles& files, Messages& messages);

}  // namespace zb
