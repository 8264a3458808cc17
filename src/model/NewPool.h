// The new untitled pool: what the program holds when no file is loaded (at
// start-up, after File New and Close, and after a failed load).
#pragma once

#include <filesystem>
#include <string_view>

namespace zb {

struct Pool;
class Messages;

constexpr const char* kUntitledPoolPath = "Untitled.zb";

// Which of the bracket's team labels a clearing blanks: every round, or the
// rounds after the field's first (the picks).
enum class BracketLabels { All, Picks };

// What a new pool or a template change does to the main window; the main
// window implements it.
class PoolWindow {
public:
    virtual ~PoolWindow() = default;
    // The Tournament History menu items, shown when the template keeps a history file.
    virtual void ShowHistoryMenus(bool visible) = 0;
    virtual void ClearBracketLabels(BracketLabels scope) = 0;
    // Forgets a bracket copied for pasting.
    virtual void ForgetCopiedBracket() = 0;
    // The redraw after a new pool or a load.
    virtual void RefreshPoolDisplay() = 0;
    virtual void ShowPlayerCount() = 0;
    virtual void LoadPlayerTree() = 0;
    virtual void ClearBracketDisplay() = 0;
};

struct NewPoolContext {
    std::filesystem::path ProgramFolder;  // holds TEMPLATE.DAT; the default web and output folders
    Messages* Msgs = nullptr;             // required: the template messages
    PoolWindow* Window = nullptr;         // null while there is no main window
    bool StartupPhase = false;            // the main window's start-up refreshes it itself
    int Year = 0;                         // the pool's year; 0 = this year
};

// Replaces the pool in memory by a new untitled, unchanged pool on template 1.
void NewPool(Pool& pool, const NewPoolContext& context);

// Empties the pairings: no teams, seeds, scores or results, no play-in game.
void ClearPairings(Pool& pool);

// The new-pool values of the setup and report records, leaving the fields
// the template set, NetworkPendingOnly and the reserved fields as they are.
void ResetPoolDefaults(Pool& pool, const std::filesystem::path& programFolder, int year);

// Character 10 of the report package members (the tournament history) and
// the history menus follow whether the template keeps a history file.
void SetHistoryMenus(Pool& pool, PoolWindow* window);

// This year, four digits, by the local clock.
int CurrentYear();

}  // namespace zb
