// The pool file (.zb): the setup, pairings and report records followed by one
// player record per player. Loading, saving in every mode, Save As, the
// start-up pool and the copy kept in the network folder.
//
// Paths (PoolPath, the command line, the start-up setting) are file-system
// paths; messages show them as stored text. A save never touches the file it
// replaces until the new one is complete on disk; a load only reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Errors.h"
#include "model/PlayerTable.h"
#include "model/PoolLayout.h"
#include "model/StoredPath.h"
#include "shell/RunFlags.h"
#include "model/WholeFile.h"

namespace zb {

struct Pool;
struct Settings;
class Messages;
class PoolWindow;
class RecentFilesMenu;
class SecretKeyPort;

// What the main window's save dialog is asked to show.
struct SaveDialogRequest {
    std::string Title;
    std::string Filter;  // "Description|pattern|Description|pattern"
    int FilterIndex = 1;
    std::string DefaultExtension;
    StoredPath FileName;  // the initial name: a folder and a file, or a file
    bool OverwritePrompt = true;
    bool HideReadOnly = true;
    bool PathMustExist = true;
    bool NoReadOnlyReturn = true;
};

struct SaveDialogResult {
    enum class Kind { Chosen, Cancelled, Failed };
    Kind kind = Kind::Cancelled;
    std::filesystem::path path;  // the chosen file
    Failure failure;             // when Failed
};

// The save dialog of the main window's file dialog; the main window implements it.
class PoolSaveDialog {
public:
    virtual ~PoolSaveDialog() = default;
    virtual SaveDialogResult ShowSaveDialog(const SaveDialogRequest& request) = 0;
};

// What became of the start-up pool's name.
enum class StartupFileState {
    Fine,      // opened, or no name was given
    NotFound,  // the named file was not found
    NotValid,  // the name is not a valid path
};

// The run flags these routines share with their callers. The start-up phase
// and the command line are the program's (RunFlags).
struct PoolFileFlags {
    bool ErrorFlag = false;            // set after a failed step
    bool SavePromptCancelled = false;  // Save As was cancelled
    int PlayersSinceSave = 0;          // players added since the last save
    bool MiniPoolRepick = false;       // the mini pool being written is a repick pool; the wizard sets it
    std::filesystem::path StartupFilePath;  // the start-up name that was not found
    StartupFileState StartupFileStatus = StartupFileState::Fine;
};

struct PoolFileServices {
    std::filesystem::path ProgramFolder;  // TEMPLATE.DAT, the new pool's folders
    Messages& Msgs;
    SecretKeyPort& Secrets;  // protects the FTP and web-account passwords
    Settings& Prefs;         // the start-up pool and the recent files
    PoolWindow* Window = nullptr;          // null while there is no main window
    PoolSaveDialog* SaveDialog = nullptr;  // null: Save As reports that no dialog could be shown
    RecentFilesMenu* RecentMenu = nullptr;
    const RunFlags* Run = nullptr;  // the program's start-up phase; null: never starting up
};

enum class LoadResult {
    Loaded,
    OpenFailed,  // the file could not be opened; a new pool replaced the old one
    ReadFailed,  // the file was refused or could not be read; a new pool replaced it
};

enum class SaveAsResult { Saved, Cancelled, Failed };

class PoolFiles {
public:
    PoolFiles(Pool& pool, PoolFileFlags& flags, PoolFileServices services)
        : pool_(pool), flags_(flags), s_(services) {}
    ~PoolFiles();
    PoolFiles(const PoolFiles&) = delete;
    PoolFiles& operator=(const PoolFiles&) = delete;

    // Loads the file at PoolPath. On failure the pool in memory is a new
    // untitled pool and ErrorFlag is set; the caller records the path among
    // the recent files only after a success.
    LoadResult LoadPoolFile();
    // Writes the pool to PoolPath in one of the modes above; false after a
    // failure, which was shown, and ErrorFlag set. The file at PoolPath is
    // then as it was before.
    bool SavePoolFile(SaveMode mode);
    // Asks for a name and saves there (PoolPath takes the name even when the
    // save fails). Only a save that succeeded resets PlayersSinceSave and goes
    // to the top of the recent files.
    SaveAsResult SaveFileAs();
    // The pool named on the command line (as a file-system path), else the
    // start-up setting, else a new pool; StartupFileStatus tells the main
    // window what to say.
    void OpenStartupFile(const std::filesystem::path& commandLine);
    // Copies the saved pool file into the network folder as "network.dat".
    void CopyPoolToNetwork();
    // Tells the user when the network folder cannot be reached.
    void CheckNetworkFolder();

private:
    // The steps of a load and a save, the loader's and the saver's own: a
    // pool read by its steps would skip what the loader asks of a pool from
    // someone else. Each shows its own failure and sets ErrorFlag; none
    // clears it. The file is open only between OpenPoolFile and
    // ClosePoolFile: read-only for a load, as a temporary file beside
    // PoolPath for a save, which ClosePoolFile puts in its place.
    void OpenPoolFile(bool forSave);
    void ClosePoolFile();
    void SaveOptions();
    void SavePairings();
    void SaveReportData();
    void SavePlayers(SaveMode mode);
    void ReadPoolOptions();
    void ReadPairingsRecord();
    void ReadReportRecord();
    void ReadPoolPlayers();

    MessageText Shown() const;  // PoolPath as messages show it
    void StepFailed(const MessageText& sentence, const Failure& f);
    void WriteStep(const MessageText& sentence, std::string_view bytes);
    // Reads up to `count` bytes at `offset`; fewer only at the end of the file.
    std::optional<Failure> ReadAt(std::size_t offset, std::size_t count, std::string& out) const;
    // Reads a whole record at offset; "Error trying to read <what> data from ..." otherwise.
    template <class R>
    void ReadRecord(std::size_t offset, std::string_view what, R& record);
    void ReplaceByNewPool();
    bool StartingUp() const;  // the main window opens the start-up pool
    // Values of the loaded pick sets that do not fit the bracket become "no
    // pick"; the number changed. The user hears of it with the unread players.
    int CleanLoadedPickSets();
    void TellWhatWasRepaired(int cleanedValues);
    void TellUnreadableSecrets();
    // Shows why an existing file at PoolPath cannot be saved over; true then.
    bool RefusedTarget();

    Pool& pool_;
    PoolFileFlags& flags_;
    PoolFileServices s_;
    int readFd_ = -1;
    ReplacingFile writer_;
    bool saving_ = false;
    bool targetExisted_ = false;
    int unreadPlayers_ = 0;  // player records of the last load that were left out
    int repairedSettings_ = 0;  // report settings of the last load set to their defaults
    std::vector<std::string> unreadableSecrets_;  // passwords of the last load that could not be read
};

// The file name of a path (after its last "/") in upper case, as stored text;
// the untitled pool's name, in any letter case, comes back unchanged.
MessageText GetFileTitle(const std::filesystem::path& poolPath);

// A saved pool file as it may leave the organiser (the network copy, the
// pick disk, the mailed copy): the organiser's FTP account and web-account
// password blanked, every other byte as saved.
std::string OutgoingPoolCopy(std::string saved);
// True for the untitled pool's path, in any letter case.
bool IsUntitledPoolPath(const std::filesystem::path& path);

}  // namespace zb
