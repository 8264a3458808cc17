#include "model/IncomingPlayers.h"

#include <algorithm>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/PlayerTable.h"
#include "shell/Messages.h"

namespace zb {
namespace {

// The search key of an ID: upper case, trailing blanks dropped.
std::string SortKey(std::string_view id) { return Cp1252ToUpper(TrimRight(id)); }

// Byte order of the upper-cased keys, so equal keys are exactly the IDs
// that match ignoring letter case.
bool KeyLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

// Asks whether to skip the incoming player; true unless the answer is No.
bool ConfirmSkip(const PlayerRecord& record, Messages& messages) {
    const std::string text = "Are you sure you want to skip " + record.PlayerId.RTrimmed() + "?";
    return messages.AskYesNo(text, MessageIcon::Question, "Zembrook message") != kAnswerNo;
}

enum class Answer { AddUpdate, Skip, TryAgain };

// Shows the dialog until it gives an answer other than a Skip that the
// organiser then takes back.
Answer AskDuplicateDialog(Pool& pool, IncomingPlayerState& state, DuplicateDialogPort& dialog, Messages& messages,
                          bool found) {
    messages.Port().Beep();
    messages.SetMousePointer(kPointerDefault);
    for (;;) {
        state.DuplicateNewId = found ? pool.Players.RecordBuffer.PlayerId.RTrimmed() : std::string();
        dialog.ShowDuplicateDialog(pool, state.DuplicateNewId);
        const std::string reply = state.DuplicateNewId.Trimmed();
        if (reply == "ADD/UPDATE") return Answer::AddUpdate;
        if (reply.empty()) {
            if (ConfirmSkip(pool.Players.RecordBuffer, messages)) return Answer::Skip;
            continue;
        }
        return Answer::TryAgain;
    }
}

}  // namespace

void SortedPlayerList::Fill(std::span<const Text<50>> ids) {
    keys_.clear();
    keys_.reserve(ids.size());
    for (const auto& id : ids) keys_.push_back(SortKey(id.View()));
    std::sort(keys_.begin(), keys_.end(), KeyLess);
}

void SortedPlayerList::Add(const Text<50>& id) {
    std::string key = SortKey(id.View());
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, KeyLess), std::move(key));
}

bool SortedPlayerList::Contains(std::string_view id) const {
    const std::string key = SortKey(id);
    return std::binary_search(keys_.begin(), keys_.end(), key, KeyLess);
}

void RefillSortedPlayers(const PlayerTable& players, SortedPlayerList& sorted) {
    const int last = std::min<int>(players.PlayerCount, static_cast<int>(players.PlayerIds.size()) - 1);
    if (last < 1) {
        sorted.Clear();
        return;
    }
    sorted.Fill(std::span<const Text<50>>(players.PlayerIds).subspan(1, static_cast<std::size_t>(last)));
}

void ResolveIncomingPlayer(std::string_view /*source*/, Pool& pool, IncomingPlayerState& state,
                           DuplicateDialogPort& dialog, Messages& messages) {
    PlayerRecord& record = pool.Players.RecordBuffer;
    for (;;) {
        state.DuplicateSkip = false;
        state.DuplicateIsUpdate = false;
        state.DuplicateIndex = 0;
        state.DuplicateRefused = false;

        // A player without an ID can be neither matched nor told apart.
        if (record.PlayerId.IsBlank()) {
            state.DuplicateSkip = true;
            state.DuplicateRefused = true;
            return;
        }

        const bool found = state.SortedPlayers.Contains(record.PlayerId.View());
        const int action = found ? pool.Setup.DuplicateFoundAction : pool.Setup.DuplicateNotFoundAction;
        Answer answer = Answer::AddUpdate;
        if (action == 1) {
            answer = Answer::Skip;
        } else if (action != 2) {
            answer = AskDuplicateDialog(pool, state, dialog, messages, found);
        }

        if (answer == Answer::Skip) {
            state.DuplicateSkip = true;
            return;
        }
        if (answer == Answer::TryAgain) {
            record.PlayerId = state.DuplicateNewId.View();
            messages.SetMousePointer(kPointerHourglass);
            continue;
        }
        if (found) {
            state.DuplicateIndex = static_cast<std::int16_t>(FindPlayerIndexById(pool.Players, record.PlayerId.View()));
            // The index only misses when it was not refilled for this batch;
            // adding is then the outcome that loses nothing.
            state.DuplicateIsUpdate = state.DuplicateIndex > 0;
        }
        return;
    }
}

bool StoreIncomingPlayer(Pool& pool, IncomingPlayerState& state, PlayerIntakeWindow& window, Messages& messages) {
    return StoreIncomingPlayer(pool, state, window, messages, StorePlayerRecord);
}

bool StoreIncomingPlayer(Pool& pool, IncomingPlayerState& state, PlayerIntakeWindow& window, Messages& messages,
                         const IncomingRecordStore& store) {
    PlayerTable& t = pool.Players;
    if (state.DuplicateIsUpdate) {
        t.TargetPlayerIndex = state.DuplicateIndex;
    } else if (!AddPlayerEntry(t, messages)) {
        return false;
    }
    pool.PoolChanged = true;
    store(t, state.DuplicateIsUpdate);
    if (!state.DuplicateIsUpdate) {
        window.AddPlayerNode(t.RecordBuffer.PlayerId.View(), t.TargetPlayerIndex);
        // A later player of the same batch with this ID is then a duplicate.
        state.SortedPlayers.Add(t.RecordBuffer.PlayerId);
    }
    return true;
}

}  // namespace zb
