// The web pick import behind the WebIn window: a data file or a saved reply
// page, a text file in the same layout, or an e-mailed entry pasted from the
// clipboard is first analysed against the pool, then imported entry by
// entry. Good entries become players through the pool's duplicate
// resolution; rejected ones go with the header to an error file beside the
// source (or in the program folder when the source's place cannot take it);
// the source gets its processed marker once every good entry is stored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/ImportPlayers.h"
#include "model/IncomingPlayers.h"
#include "model/Pool.h"
#include "model/StoredPath.h"
#include "remote/WebEntry.h"
#include "remote/WebHeader.h"
#include "remote/WebPickData.h"

namespace zb {

class Messages;
class Warnings;
struct Settings;

enum class WebImportMode {
    WebFile,   // "Load Web Picks": a data file or a saved reply page
    TextFile,  // "Import Text File"
    Email,     // "Import Web Picks": an entry pasted from the clipboard
};

// The counters of the frame "Player Information"; none shows blank.
struct WebImportCounters {
    std::optional<std::int64_t> Total;
    std::optional<std::int64_t> Processed;
    std::optional<std::int64_t> Good;
    std::optional<std::int64_t> Bad;
};

// What the window shows of the import.
class WebInView {
public:
    virtual ~WebInView() = default;
    virtual void ShowHeader(const WebHeaderDisplay& display) = 0;
    virtual void ShowCounters(const WebImportCounters& counters) = 0;
    virtual void ClearBadPlayers() = 0;
    virtual void AddBadPlayer(std::string_view message) = 0;
    // The source's length in bytes, then how far the reading is.
    virtual void SetProgressRange(std::int64_t total) = 0;
    virtual void ShowProgress(std::int64_t done) = 0;
    // The window takes no input while the source is read.
    virtual void SetBusy(bool busy) = 0;
    // The state of "&Analyze Header" and "&Start Import".
    virtual void EnableButtons(bool analyze, bool import) = 0;
};

// The clipboard's text as stored text; none when it holds no text.
class ClipboardTextPort {
public:
    virtual ~ClipboardTextPort() = default;
    virtual std::optional<std::string> ClipboardText() = 0;
};

struct WebInContext {
    Pool& pool;
    Messages& messages;
    Warnings& warnings;
    const Settings& settings;
    IncomingPlayerState& incoming;
    DuplicateDialogPort& duplicates;
    PlayerImportTree& tree;
    ClipboardTextPort& clipboard;
    std::filesystem::path programFolder;
};

// The statistics shown after an import.
MessageText WebImportStatisticsText(std::int64_t good, std::int64_t bad, std::int64_t notProcessed,
                                    const StoredPath& errorFilePath, bool emailMode);

class WebPickImport {
public:
    // `importPath`: the source file; ignored in the e-mail mode, which writes
    // "email.dat" in the program folder at every analysis.
    WebPickImport(WebInContext context, WebInView& view, WebImportMode mode, StoredPath importPath);

    // The window's texts, fixed when it opens.
    const std::string& TitleText() const { return title_; }
    int HelpTopic() const { return mode_ == WebImportMode::TextFile ? 287 : 285; }
    MessageText SourceLabel() const;
    std::string RegionCaption(int region) const;  // "Region1:" or "Quadrant1:"
    bool CommentsTicked() const;
    // Ticking or clearing "Comments": the pool's setting, and the pool changed.
    void SetComments(bool on);

    // "&Analyze Header": true when the import may start.
    bool Analyze();
    // "&Start Import".
    void Import();

    const StoredPath& ImportPath() const { return importPath_; }
    const StoredPath& ErrorFilePath() const { return errorFilePath_; }
    std::int64_t GoodEntries() const { return good_; }
    std::int64_t BadEntries() const { return bad_; }
    std::int64_t TotalEntries() const { return header_.TotalEntries; }
    const WebHeaderAnalysis& Header() const { return header_; }

private:
    using LineHandler = std::function<void(std::string_view raw, std::string_view line, std::int64_t lineNumber)>;

    bool PasteEmailedEntry();
    void ReadWebOrTextFile(const LineHandler& handler);
    void ImportEntryLine(std::string_view raw, std::string_view line, std::int64_t lineNumber);
    void WriteErrorFile();
    void MarkSourceProcessed();
    void ShowCounters();
    void ShowFailure(const MessageText& sentence, const Failure& failure);

    WebInContext c_;
    WebInView& view_;
    WebImportMode mode_;
    std::string title_;
    StoredPath importPath_;
    StoredPath errorFilePath_;
    std::string errorText_;
    WebHeaderAnalysis header_;
    bool errorFlag_ = false;
    bool crLf_ = true;  // the source's line end, for the marker
    std::int64_t good_ = 0;
    std::int64_t bad_ = 0;
};

}  // namespace zb
