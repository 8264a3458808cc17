/*
 * Fetches one file by an internet request and leaves it on disk for a later reader.
 * DownloadFromWebSite clears the old buffer, picks the request path, has the host send it, sifts
 * the reply and writes it out. The buffer file and the bool result carry the outcome, so a reader
 * checks the result before it opens the file. CheckForUpdates is such a reader: it takes two tags
 * from the buffer's first line, compares them with the constants below and may open a product
 * page. Answers to questions come back through MsgBoxAnswer of the shared Messages object.
 */
#include "remote/MakerDownload.h"

#include <fstream>

#include "model/Errors.h"
#include "model/Pool.h"
#include "model/Text.h"
#include "remote/ServerReply.h"
#include "shell/HtmlText.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "model/ProgramFolder.h"

namespace zb {

namespace {

constexpr std::string_view kTemplateTitle = "Download Template File";
constexpr std::string_view kUpdatesTitle = "Check For Updates";
constexpr std::string_view kTemplateTrouble =
    "An error has occurred trying to download the template file.  Make sure your computer is connected to the "
    "internet and try again.";
constexpr std::string_view kProductVersion = "2002";
constexpr std::string_view kProductRevision = "a";

// Tests plain ASCII digits without regard to locale: "2002" passes, while "02", "20x2" and a year
// with a blank in it do not.
bool FourDigits(std::string_view s) {
    if (s.size() != 4) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Takes the error_code form of remove because it runs inside a catch handler, where a second
// exception would leave DownloadFromWebSite instead of its false.
void RemoveQuietly(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(p, ec);
}

// Any answer other than kAnswerNo opens the templates page; the answer is read from MsgBoxAnswer,
// so no other question may come between the two lines.
void OfferManualDownload(DownloadRun& run, const MessageText& text) {
    run.messages.AskYesNo(text, MessageIcon::Question, kTemplateTitle);
    if (run.messages.MsgBoxAnswer != kAnswerNo) run.host.OpenProductWebPage(ProductPage::Templates);
}

}  // namespace

// The test is on the first bytes exactly: leading blanks or "<Html>" do not match. A reply shorter
// than six bytes is no problem, since substr from 0 just gives what there is.
bool IsErrorPage(std::string_view reply) {
    const std::string_view head = reply.substr(0, 6);
    return head == "<HTML>" || head == "<html>" || reply.substr(0, 2) == "<!";
}

std::string BracketFileRequest(const Pool& pool) {
    const std::string year = pool.Setup.Year.Str();
    if (!FourDigits(year)) return {};
    // A FileId of "ABC " and the year 2002 give "/ABC_2002.zbb". The leading slash stays outside
    // PercentEncode so that it remains a path separator.
    return "/" + PercentEncode(std::string(Trim(pool.Template.FileId)) + "_" + year + ".zbb");
}

bool DownloadFromWebSite(DownloadKind kind, const Pool* pool, DownloadRun& run) {
    const bool update = kind == DownloadKind::Update;
    const std::filesystem::path buffer = run.programFolder / kDownloadBufferName;
    try {
        run.messages.SetStatusPanel(1, "Connecting to Zembrook download site, Please wait...");
        // Goes first so that each later return of false leaves no buffer from an earlier download.
        // A missing file is no error here; a file that cannot be removed throws and ends in the
        // catch below.
        std::filesystem::remove(buffer);

        InternetRequest request;
        request.Mode = 3;
        request.Caption = "Downloading Information...";
        // An update has a fixed path. A template without a pool gets an empty path, which the next
        // test turns away just like a bad year, before anything is sent.
        request.RemotePath = update ? std::string(kVersionFilePath) : pool ? BracketFileRequest(*pool) : "";
        if (request.RemotePath.empty()) {
            // The year names a file on the server: only a plain year may.
            run.messages.ShowInfoMessage(
                "You must enter a valid tournament year before you can download the template information.");
            return false;
        }
        const TransferReply answer = run.host.ExecInternetRequest(request);
        // Comes before the look at the text, which counts only when the reply code is kReplyOk.
        if (CheckServerReply(answer, true, run.programFolder, run.messages) != kReplyOk) return false;
        const std::string& reply = answer.text;

        if (reply.empty()) {
            if (update) {
                run.messages.ShowInfoMessage(
                    "An error has occurred trying to download the update file.  Make sure your computer is "
                    "connected to the internet and try again.");
            } else {
                OfferManualDownload(run, std::string(kTemplateTrouble) +
                                             "\n\nIf the problem persists you can download the template file "
                                             "manually.  Would you like to download the template file manually?");
            }
            return false;
        }
        if (IsErrorPage(reply)) {
            // The page gets a file of its own and never enters the buffer, so a later reader
            // cannot take it for data.
            run.host.OpenPageInBrowser(WritePrivateFile(reply, ".html"));
            return false;
        }
        {
            std::ofstream out(buffer, std::ios::binary | std::ios::trunc);
            out.write(reply.data(), static_cast<std::streamsize>(reply.size()));
            // Closed before the test because buffered bytes may reach the disk only now; a full
            // disk would otherwise go unnoticed. The throw lands in the catch below, which removes
            // the partly written file.
            out.close();
            if (!out) throw ZbError(ErrorNumber::Internal, "The download could not be written to " + PathText(buffer) + ".");
        }
        return true;
    } catch (const std::exception& e) {
        RemoveQuietly(buffer);
        const Failure f = FailureOf(e);
        if (update) {
            run.messages.ShowInfoMessage(FailureText(
                "An error has occurred trying to download the file.  Make sure your computer is connected to the "
                "internet and try again.",
                f));
        } else {
            OfferManualDownload(run, FailureText(std::string(kTemplateTrouble), f) +
                                         "\n\nWould you like to download the template file manually?");
        }
        return false;
    }
}

std::string GetTextBetween(std::string_view line, std::string_view start, std::string_view end) {
    const std::size_t a = line.find(start);
    // Both searches start at the beginning of the line. In "<VERSION>a</VERSION>" the start marker
    // is at 0, so from is 9, b is 10 and the result is "a". With equal positions the text between
    // is empty.
    const std::size_t b = line.find(end);
    if (a == std::string_view::npos || b == std::string_view::npos) return {};
    const std::size_t from = a + start.size();
    if (b < from) return {};
    return std::string(line.substr(from, b - from));
}

void CheckForUpdates(DownloadRun& run) {
    PointerGuard pointer(run.messages);
    const bool ok = DownloadFromWebSite(DownloadKind::Update, nullptr, run);
    // Done before the result is tested, so the "Connecting" text leaves the status panel after a
    // failure too.
    run.messages.SetStatusReady();
    if (!ok) return;

    std::string line;
    {
        // The block closes the file as soon as its first line is read; later lines play no part in
        // the check.
        std::ifstream in(run.programFolder / kDownloadBufferName, std::ios::binary);
        if (!in) {
            run.messages.ShowInfoMessage("Error trying to open tempftp.dat.");
            return;
        }
        std::getline(in, line);
    }
    // The stream is binary, so a line ended by CR LF still carries its CR here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string v(Trim(GetTextBetween(line, "<VERSION>", "</VERSION>")));
    const std::string l(Trim(GetTextBetween(line, "<LATESTVERSION>", "</LATESTVERSION>")));
    const std::string product = "Zembrook " + std::string(kProductVersion);
    // Both tests are for equality, not order: a revision other than "a" or a version other than
    // "2002" counts as news. With "b" and "2002" the text speaks of updates, with "b" and "2003"
    // of updates and a new version, with "a" and "2003" of the new version alone.
    const bool latestRevision = v == kProductRevision;
    const bool latestVersion = l == kProductVersion;

    if (latestRevision && latestVersion) {
        run.messages.ShowInfoMessage("You are using the latest version of " + product + " available today.");
        return;
    }
    std::string text;
    ProductPage page = ProductPage::Updates;
    if (!latestRevision && latestVersion) {
        text = "There are updates available for your version of " + product +
               "\n\nWould you like to visit the Zembrook updates web page?";
    } else if (!latestRevision) {
        text = "There are updates available for your version of " + product +
               ".  There is also a new version available if you would like to upgrade to the latest version."
               "\n\nWould you like to visit the Zembrook updates web page?";
    } else {
        text = "You are using the latest version of " + product +
               ".  However, there is a new version available if you would like to upgrade to the latest version."
               "\n\nWould you like to visit the Zembrook web page for details?";
        // Only this case leads to the home page; the two with a new revision keep the updates
        // page.
        page = ProductPage::Home;
    }
    run.messages.AskYesNo(text, MessageIcon::Question, kUpdatesTitle);
    if (run.messages.MsgBoxAnswer == kAnswerYes) {
        BusyPointer busy(run.messages);
        run.host.OpenProductWebPage(page);
    }
}

}  // namespace zb
