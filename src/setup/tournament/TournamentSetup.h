// Tournament setup: the template tree read from TEMPLATE.DAT, what a click
// on one of its nodes shows, and Ok, which checks the team count and, when
// the template or the custom team count changed, rebuilds the pool's
// tournament frame in its fixed order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/PairingsStatus.h"
#include "model/Pool.h"
#include "model/Messages.h"

namespace zb {

// Folder pictures of the tree: image numbers 1 to this.
inline constexpr int kTemplateFolderImageCount = 4;

// One template node: entry numbers count from 1 in file order.
struct SetupTemplate {
    std::int16_t Id = 0;
    std::int16_t TeamCount = 0;
    std::int16_t BracketSize = 0;
    std::string Name;
    std::string Description;
    bool RoundByRound = false;
};

struct SetupFolder {
    std::string Name;
    int Image = 1;
    std::vector<int> Entries;  // entry numbers of its templates
};

struct TemplateTree {
    std::vector<SetupFolder> Folders;
    std::vector<SetupTemplate> Templates;  // entry k at k - 1
    const SetupTemplate& Entry(int k) const { return Templates.at(static_cast<std::size_t>(k - 1)); }
    int Count() const { return static_cast<int>(Templates.size()); }
};

// "I" + entry number; the entry number of a key, 0 when it is none.
std::string TemplateNodeKey(int entry);
int GetSelectedTemplateIndex(std::string_view key);

// The tree of the file's folders and templates; a file that cannot be used
// gives its message and the tree of the custom template alone.
TemplateTree LoadTemplateTree(const std::filesystem::path& programFolder, Messages& messages);

// The entry selected when the dialog opens: the only one, else the last
// whose id is the pool's template code; 0 when none is.
int SelectCurrentTemplate(const TemplateTree& tree, std::int16_t templateCode);

// What the dialog shows for a node.
struct TemplateNodeView {
    bool SizeEnabled = false;
    bool OkEnabled = false;
    std::string SizeText;  // kept as it is when empty for a folder
    std::string Description;
};
TemplateNodeView FolderNodeView(const SetupFolder& folder);
TemplateNodeView TemplateNodeViewOf(const SetupTemplate& entry, const SetupRecord& setup);

// The message shown when the dialog finds the pool past setting up, or ""
// when the setup can still change.
std::string SetupLockMessage(const Pool& pool);

// The main window's part of the rebuild.
class TournamentFrameWindow {
public:
    virtual ~TournamentFrameWindow() = default;
    virtual void SetHistoryMenus() = 0;
    virtual void SetupGrid(int size) = 0;
    virtual void ClearBracketDisplay() = 0;
    // The click on the player tree's Tournament root: an empty bracket.
    virtual void ClickTournamentRoot() = 0;
};

struct SetupOkRequest {
    int Selected = 0;             // entry number of the selected template node
    bool FolderSelected = false;  // a folder node is selected
    std::string SizeText;
    bool Locked = false;          // picks or results exist: nothing may change
    PairingsStatus PairingsStatusAtLoad = PairingsStatus::None;
};

enum class SetupOkEnd { Close, KeepOpen, RefuseSize };

struct SetupOkResult {
    SetupOkEnd End = SetupOkEnd::Close;
    std::string SizeText;  // the box's text afterwards
    bool Rebuilt = false;
};

SetupOkResult TournamentSetupOk(Pool& pool, const TemplateTree& tree, const SetupOkRequest& request,
                                const std::filesystem::path& programFolder, Messages& messages,
                                TournamentFrameWindow& window);

// After a template change the online entry password belongs to the old
// template: says so and blanks it.
void ForgetWebAccountPassword(Pool& pool, std::int16_t oldTemplateCode, Messages& messages);

}  // namespace zb
