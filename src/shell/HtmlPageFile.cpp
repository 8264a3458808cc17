#include "shell/HtmlPageFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <exception>
#include <utility>

namespace zb {

namespace {

// What a piece of work behind the builder threw, as a failure of its page.
Failure ThrownFailure() {
    try {
        throw;
    } catch (const std::exception& e) {
        return FailureOf(e);
    } catch (...) {
        return {static_cast<int>(ErrorNumber::Internal), "The page could not be written."};
    }
}

}  // namespace

Failure FolderAtPageName() {
    return {static_cast<int>(ErrorNumber::PathFileAccess), "A folder stands at the page's name."};
}

std::optional<Failure> HtmlPageFile::Open(SharedFolder folder, const std::filesystem::path& name, OutputUse use,
                                          MessageText shown, unsigned newFileMode) {
    Discard();
    if (!folder || folder->Handle() < 0) return FailureFromErrno(EBADF);
    if (!IsOneName(name.native())) return NotOneName();
    folder_ = std::move(folder);
    name_ = name;
    use_ = use;
    shown_ = std::move(shown);
    mode_ = newFileMode;
    open_ = true;
    return std::nullopt;
}

void HtmlPageFile::NotOpen() {
    const Failure f = FailureFromErrno(EBADF);
    throw ZbError(f.number, f.description);
}

std::optional<PageFailure> HtmlPageFile::Close(std::vector<SentFile>& written) {
    if (!open_) return std::nullopt;
    SettleDone();
    if (!failed_ && behind_ == kPagesBehind) SettleOldest(true);
    // No page after one that failed is put in place.
    if (failed_) {
        Discard();
        return Finish();
    }
    ClosedPage& page = closed_[(oldest_ + behind_) % kPagesBehind];
    ++behind_;
    static std::atomic<std::uint64_t> lastPending{0};
    written.push_back({name_, std::nullopt});
    written.back().pending = ++lastPending;
    page.pending = written.back().pending;
    page.into = &written;
    page.at = written.size() - 1;
    page.name = name_;
    page.shown = std::move(shown_);
    page.mode = mode_;
    page.folder = std::move(folder_);
    open_ = false;
    // The spare buffer takes the next page: nothing is copied.
    buffer_.swap(page.bytes);
    buffer_.clear();
    page.writeTicket = writer_.Start([this, &page] { PutClosedPage(page); });
    // Exactly the bytes put on disk, read beside the write: a digest after
    // it would double the writer's part of a page.
    page.digestTicket = 0;
    page.digestFailure.reset();
    if (use_ == OutputUse::MaySend)
        page.digestTicket = digester_.Start([&page] {
            try {
                page.digest = Sha256Of(page.bytes);
            } catch (...) {
                page.digestFailure = ThrownFailure();
            }
        });
    return std::nullopt;
}

void HtmlPageFile::PutClosedPage(ClosedPage& page) {
    page.failure.reset();
    page.opening = false;
    page.leftOut = writerStopped_;
    if (page.leftOut) return;
    try {
        // The file itself takes no digest: one is taken beside the write.
        page.failure = page.file.OpenIn(page.folder->Handle(), page.name, page.mode, OutputUse::StaysHere,
                                        ReplacingFile::Temporary::Nameless);
        page.opening = page.failure.has_value();
        if (!page.failure) page.failure = page.file.Write(page.bytes);
        if (!page.failure) page.failure = page.file.Commit(false);
        struct stat st {};
        if (page.failure && ::fstatat(page.folder->Handle(), page.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(st.st_mode))
            page.failure = FolderAtPageName();
    } catch (...) {
        page.file.Discard();
        page.failure = ThrownFailure();
    }
    writerStopped_ = page.failure.has_value();
}

bool HtmlPageFile::SettleOldest(bool wait) {
    if (behind_ == 0) return false;
    ClosedPage& page = closed_[oldest_];
    if (!wait && !(writer_.Done(page.writeTicket) && (page.digestTicket == 0 || digester_.Done(page.digestTicket))))
        return false;
    writer_.WaitFor(page.writeTicket);
    std::optional<Sha256Digest> digest;
    if (page.digestTicket != 0) {
        digester_.WaitFor(page.digestTicket);
        digest = std::exchange(page.digest, std::nullopt);
        // A page that may be sent is not listed without its digest: it is told as not written.
        if (!page.failure && !page.leftOut) page.failure = std::exchange(page.digestFailure, std::nullopt);
    }
    oldest_ = (oldest_ + 1) % kPagesBehind;
    --behind_;
    std::vector<SentFile>* into = std::exchange(page.into, nullptr);
    const bool listed = into != nullptr && page.at < into->size() && (*into)[page.at].pending == page.pending;
    if (page.failure || page.leftOut) {
        if (listed) {
            into->erase(into->begin() + static_cast<std::ptrdiff_t>(page.at));
            // The entries of the pages closed after it moved up by one.
            for (std::size_t i = 0; i < behind_; ++i) {
                ClosedPage& later = closed_[(oldest_ + i) % kPagesBehind];
                if (later.into == into && later.at > page.at) --later.at;
            }
        }
        if (page.failure)
            failed_ = PageFailure{*std::exchange(page.failure, std::nullopt), std::move(page.shown), page.opening};
    } else if (listed) {
        SentFile& entry = (*into)[page.at];
        entry.pending = 0;
        entry.written = page.file.Committed();
        if (entry.written) entry.written->digest = digest;
    }
    page.folder = nullptr;
    page.bytes.clear();
    return true;
}

void HtmlPageFile::SettleDone() {
    while (SettleOldest(false)) {
        // A failure leaves every later page out: they are settled with it.
        if (failed_) Settle();
    }
}

void HtmlPageFile::Settle() {
    while (SettleOldest(true)) {
    }
}

std::optional<PageFailure> HtmlPageFile::Finish() {
    // The pages closed after a failed one are left out first.
    Settle();
    // Nothing is queued: with the failure told, pages may be put again.
    writerStopped_ = false;
    return std::exchange(failed_, std::nullopt);
}

}  // namespace zb
