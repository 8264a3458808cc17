#include "model/IncomingPlayers.h"

#include <algorithm>
#include <optional>

#include "model/Bracket.h"
#include "model/Compose.h"
#include "model/Cp1252.h"
#include "model/PlayerTable.h"
#include "model/EventEntry.h"
#include "model/Messages.h"

namespace zb {
namespace {

// The search key of an ID: its letters upper-cased, trailing blanks dropped,
// so equal keys are exactly the IDs that match ignoring letter case.
std::u32string SortKey(std::string_view id) { return StoredUpperKey(TrimRight(id)); }

// The key of the player numbers: as FindPlayerIndexById compares.
std::u32string IndexKey(std::string_view id) { return StoredUpperKey(Trim(id)); }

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
    NormalPointer normal(messages);
    for (;;) {
        state.DuplicateNewId = found ? pool.Players.RecordBuffer.PlayerId.RTrimmed() : std::string();
        dialog.ShowDuplicateDialog(pool, state.DuplicateNewId);
        const std::string reply = state.DuplicateNewId.Trimmed();
        if (reply == "ADD/UPDATE") return Answer::AddUpdate;
        if (ShowsNoLetter(reply)) {
            if (ConfirmSkip(pool.Players.RecordBuffer, messages)) return Answer::Skip;
            continue;
        }
        return Answer::TryAgain;
    }
}

}  // namespace

void SortedPlayerList::Fill(std::span<const Text<50>> ids) {
    std::vector<std::u32string> keys;
    keys.reserve(ids.size());
    for (const auto& id : ids) keys.push_back(SortKey(id.View()));
    std::sort(keys.begin(), keys.end());
    keys_ = std::multiset<std::u32string>(std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end()));
    last_.clear();
    int index = 0;
    for (const auto& id : ids) last_[IndexKey(id.View())] = ++index;
}

void SortedPlayerList::Add(const Text<50>& id, int index) {
    keys_.insert(SortKey(id.View()));
    int& last = last_[IndexKey(id.View())];
    last = std::max(last, index);
}

bool SortedPlayerList::Contains(std::string_view id) const { return keys_.find(SortKey(id)) != keys_.end(); }

int SortedPlayerList::LastIndexOf(std::string_view id) const {
    const auto it = last_.find(IndexKey(id));
    return it == last_.end() ? 0 : it->second;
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
    // Files from other programs and web entries may hold an accent apart
    // from its letter, a line break or tab, a control: kept here as typed
    // text is, one line, composed.
    for (Text<50>* text : {&record.PlayerId, &record.PlayerInfo1, &record.PlayerInfo2, &record.PlayerInfo3})
        *text = StoredOneLine(text->View());
    for (;;) {
        state.DuplicateSkip = false;
        state.DuplicateIsUpdate = false;
        state.DuplicateIndex = 0;
        state.DuplicateRefused = false;

        // A player without an ID can be neither matched nor told apart, nor
        // one whose ID shows no letter.
        if (ShowsNoLetter(record.PlayerId.View())) {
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
            continue;
        }
        if (found) {
            // The list's number is the player's while the list was refilled for
            // this batch; otherwise the table is searched. A miss there means
            // adding, the outcome that loses nothing.
            const int listed = state.SortedPlayers.LastIndexOf(record.PlayerId.View());
            const bool current = listed > 0 && listed <= pool.Players.PlayerCount &&
                                 static_cast<std::size_t>(listed) < pool.Players.PlayerIds.size() &&
                                 Cp1252EqualsNoCase(Trim(pool.Players.PlayerIds[static_cast<std::size_t>(listed)].View()),
                                                    Trim(record.PlayerId.View()));
            state.DuplicateIndex = static_cast<std::int16_t>(
                current ? listed : FindPlayerIndexById(pool.Players, record.PlayerId.View()));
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
    const auto target = static_cast<std::size_t>(t.TargetPlayerIndex);
    const std::optional<Text<50>> idBefore =
        state.DuplicateIsUpdate ? std::optional(t.PlayerIds.at(target)) : std::nullopt;
    store(t, state.DuplicateIsUpdate);
    if (idBefore) {
        if (t.PlayerIds[target] != *idBefore) window.SetPlayerNodeText(t.TargetPlayerIndex, t.PlayerIds[target].View());
    } else {
        window.AddPlayerNode(t.RecordBuffer.PlayerId.View(), t.TargetPlayerIndex);
        // A later player of the same batch with this ID is then a duplicate.
        state.SortedPlayers.Add(t.RecordBuffer.PlayerId, t.TargetPlayerIndex);
    }
    return true;
}

}  // namespace zb
