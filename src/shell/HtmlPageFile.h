// The file of one HTML report page at a time, written behind the page
// builder.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Sha256.h"
#include "model/Errors.h"
#include "model/MessageText.h"
#include "model/NativeName.h"
#include "model/PlaceIdentity.h"
#include "model/WholeFile.h"
#include "model/WorkBehind.h"
#include "shell/FolderHandle.h"

namespace zb {

// Why a closed page is not in place.
struct PageFailure {
    Failure failure;
    // The page as the caller named it when it was opened.
    MessageText shown;
    // Its file could not be made, rather than written or put in place.
    bool opening = false;
};

// Why a page cannot go where a folder stands at its name.
Failure FolderAtPageName();

// One page at a time. Lines end with CR LF. The page is built in one buffer
// and reaches the disk in one write. Closed pages are made, written and put
// in place in order on a helper thread (and the digests of those that may
// be sent taken on another) while the next pages are built in spare
// buffers; a page given up before it is closed never reaches the disk.
class HtmlPageFile {
public:
    // The page `name` inside `folder`, which the page keeps until it is in
    // place; `use` as the run's pages; `shown` names the page in a message
    // when it cannot be put in place. Where no page of this user's stands
    // at the name, the page gets `newFileMode`, less the umask. Only a name
    // that is not one name, or no folder, fails here; the rest fails when
    // the page is settled.
    std::optional<Failure> Open(SharedFolder folder, const std::filesystem::path& name, OutputUse use,
                                MessageText shown = {}, unsigned newFileMode = 0666);
    template <TextNotName T>
    std::optional<Failure> Open(SharedFolder, const T&, OutputUse, MessageText = {}, unsigned = 0666) = delete;
    // Throws ZbError when the page is not open.
    void WriteLine(std::string_view line) {
        Text().append(line);
        EndLine();
    }
    // The page's text so far, to append the pieces of a line to in place;
    // throws ZbError when the page is not open.
    std::string& Text() {
        if (!open_) NotOpen();
        return buffer_;
    }
    void EndLine() { buffer_ += "\r\n"; }
    // Room for at most `n` more bytes, written through the pointer; Keep()
    // then says where they end. Lines of many pieces go in without a check
    // of the buffer's size for every piece.
    char* Room(std::size_t n) {
        std::string& text = Text();
        const std::size_t used = text.size();
        text.resize(used + n);
        return text.data() + used;
    }
    void Keep(const char* end) {
        // Past the room the bytes were written over what the buffer holds.
        assert(end >= buffer_.data() && end <= buffer_.data() + buffer_.size());
        buffer_.resize(static_cast<std::size_t>(end - buffer_.data()));
    }
    // Hands the page to the helper, which puts it in place, and adds its
    // entry to `written`. The entry gets the page's identity (and, for a
    // page that may be sent, its digest) once the page is settled (by a
    // later Close, Settle, Finish, or the end of this object); until then
    // it has none, and a page without one is never sent. A page the helper
    // could not put in place loses its entry, no page closed after it is put
    // in place (nor keeps an entry), and its failure is returned once, by a
    // later Close (which then gives up its own page) or by Finish.
    // `written` must outlive this object.
    std::optional<PageFailure> Close(std::vector<SentFile>& written);
    // Waits for the helpers and settles every page closed.
    void Settle();
    // Settles every page closed; the failure of a page not put in place.
    std::optional<PageFailure> Finish();
    ~HtmlPageFile() { Settle(); }
    HtmlPageFile() = default;
    HtmlPageFile(const HtmlPageFile&) = delete;
    HtmlPageFile& operator=(const HtmlPageFile&) = delete;
    void Discard() {
        buffer_.clear();
        folder_ = nullptr;
        open_ = false;
    }
    bool IsOpen() const { return open_; }

private:
    // Pages closed and not yet settled: enough that the builder rarely
    // waits for the helpers, few enough that their buffers stay small
    // beside a run's.
    static constexpr std::size_t kPagesBehind = 16;

    // A page closed, while the helpers have it.
    struct ClosedPage {
        SharedFolder folder;  // outlives file, which is named in it
        ReplacingFile file;
        std::string bytes;
        MessageText shown;
        // The writer's: why the page is not in place (and whether its file
        // could not be made), or that it was left out after an earlier page
        // failed.
        std::optional<Failure> failure;
        bool opening = false, leftOut = false;
        unsigned mode = 0666;
        std::optional<Sha256Digest> digest;  // the digester's
        std::optional<Failure> digestFailure;  // the digester's
        std::uint64_t writeTicket = 0, digestTicket = 0;  // 0: no digest asked
        // Its entry, found again by place and mark: a list started afresh
        // meanwhile holds other pages.
        std::vector<SentFile>* into = nullptr;
        std::size_t at = 0;
        std::uint64_t pending = 0;
        std::filesystem::path name;
    };

    [[noreturn]] static void NotOpen();
    // On the writer, one page at a time in the order closed.
    void PutClosedPage(ClosedPage& page);
    // Settles the oldest page closed; unless `wait`, only when the helpers
    // are done with it. Whether a page was settled.
    bool SettleOldest(bool wait);
    // Settles the pages the helpers are done with, oldest first.
    void SettleDone();

    bool open_ = false;
    SharedFolder folder_;
    std::filesystem::path name_;
    OutputUse use_ = OutputUse::MaySend;
    MessageText shown_;
    unsigned mode_ = 0666;
    std::string buffer_;
    std::array<ClosedPage, kPagesBehind> closed_;
    std::size_t oldest_ = 0, behind_ = 0;  // the ring of pages closed and not settled
    std::optional<PageFailure> failed_;    // a closed page's, not yet returned
    bool writerStopped_ = false;           // the writer's: a page failed, later ones are left out
    // Last: they end before what they touch.
    WorkBehind digester_{kPagesBehind};
    WorkBehind writer_{kPagesBehind};
};

}  // namespace zb
