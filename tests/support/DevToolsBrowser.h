// Headless Chromium driven through its DevTools protocol, for tests of the
// scripts of generated pages: load a page, run script, click, answer the
// page's alerts, confirms and prompts, and read what a form posted to a
// receiver on 127.0.0.1. The protocol client is tests/support/
// devtools_driver.py (Debian packages chromium and python3-websocket).
#pragma once

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/PeerRegistry.h"
#include "support/TestEnv.h"

namespace zbtest {

struct BrowserDialog {
    std::string type;     // "alert", "confirm", "prompt"
    std::string message;
};

struct BrowserPost {
    std::string path;
    std::string body;  // the raw bytes of the posted body
};

// How the test answers the next dialog: accept (OK/Yes) or dismiss, and the
// text typed into a prompt.
struct DialogAnswer {
    bool accept = true;
    std::string text;
};

// How the browser's start is bounded. The driver and this side keep one
// deadline: the driver retries each step of the browser's start until then
// and only then says why the browser did not start (with what it wrote to
// its standard error); this side waits that long and the driver's time to
// say so. Far beyond a start at a load of 130 on 8 cores, well inside
// ctest's time-out.
struct BrowserStart {
    std::chrono::seconds limit = std::chrono::seconds(240);
    // The browser, found on the PATH unless a path is given.
    std::string program = "chromium";
};

class DevToolsBrowser {
public:
    explicit DevToolsBrowser(const BrowserStart& start = {}) {
        const QStringList arguments = DriverArguments(MakeFolderBeside("zb-devtools-"), start);
        if (arguments.isEmpty()) {
            error_ = start.program + " is not installed (Debian package chromium; scripts/setup installs it)";
            return;
        }
        process_.setProgram(QString::fromLatin1(zbtest::kSystemPython));
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        const QDeadlineTimer answerBy(std::chrono::duration_cast<std::chrono::milliseconds>(start.limit + kSayingWhy));
        if (!process_.waitForStarted(static_cast<int>(answerBy.remainingTime()))) {
            error_ = "python3 could not be started (Debian package python3)";
            return;
        }
        const QJsonObject first = ReadReply(answerBy);
        if (!first.value("ok").toBool()) {
            error_ = first.value("error").toString().toStdString();
            if (error_.empty()) error_ = "the DevTools driver did not start";
            return;
        }
        receiverPort_ = first.value("receiver").toInt();
    }

    ~DevToolsBrowser() {
        if (process_.state() == QProcess::NotRunning) return;
        if (error_.empty()) Send(QJsonObject{{"cmd", "quit"}}, 20000);
        process_.closeWriteChannel();
        if (!process_.waitForFinished(20000)) {
            // SIGTERM lets the driver end its browser; SIGKILL is for a driver that does not end.
            process_.terminate();
            if (!process_.waitForFinished(10000)) {
                process_.kill();
                process_.waitForFinished(5000);
            }
        }
    }

    DevToolsBrowser(const DevToolsBrowser&) = delete;
    DevToolsBrowser& operator=(const DevToolsBrowser&) = delete;

    // The driver's arguments for a browser started now; none when the
    // browser is not installed.
    static QStringList DriverArguments(const std::filesystem::path& folder, const BrowserStart& start = {}) {
        const QString program = QStandardPaths::findExecutable(QString::fromStdString(start.program));
        if (program.isEmpty()) return {};
        const double deadline = MonotonicSeconds() + static_cast<double>(start.limit.count());
        const std::filesystem::path driver = PeerScriptFolder() / SpecOf(PeerKind::Browser).program;
        return {QString::fromStdString(driver.string()), "--program", program, "--deadline",
                QString::number(deadline, 'f', 3), "--limit", QString::number(start.limit.count()),
                "--folder", QString::fromStdString(folder.string())};
    }

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // The driver's process; the browser runs below it.
    qint64 ProcessId() const { return process_.processId(); }
    // The port of the receiver that records posts ("http://127.0.0.1:port/...").
    int ReceiverPort() const { return receiverPort_; }
    std::string ReceiverUrl() const { return "http://127.0.0.1:" + std::to_string(receiverPort_) + "/"; }

    // The last command's failure, "" when it worked.
    const std::string& LastError() const { return lastError_; }

    bool Open(const std::filesystem::path& page) {
        return Command(QJsonObject{{"cmd", "navigate"},
                                   {"url", QString::fromStdString("file://" + std::filesystem::absolute(page).string())}})
            .value("ok")
            .toBool();
    }

    // Loads an address (a page served on 127.0.0.1); `url` as the browser
    // shows it in location.href.
    bool OpenUrl(const std::string& url) {
        return Command(QJsonObject{{"cmd", "navigate"}, {"url", QString::fromStdString(url)}}).value("ok").toBool();
    }

    // The value of a script expression (JSON-able values only).
    QJsonValue Eval(const std::string& expression) {
        return Command(QJsonObject{{"cmd", "eval"}, {"expr", QString::fromStdString(expression)}}).value("value");
    }
    std::string EvalText(const std::string& expression) { return Eval(expression).toString().toStdString(); }

    // A real mouse click on the index-th element that the CSS selector finds.
    bool Click(const std::string& selector, int index = 0) {
        return Command(QJsonObject{{"cmd", "click"}, {"selector", QString::fromStdString(selector)}, {"index", index}})
            .value("ok")
            .toBool();
    }

    // The answers to the next dialogs, in order; dialogs beyond them are accepted.
    void Answer(const std::vector<DialogAnswer>& answers) {
        QJsonArray list;
        for (const DialogAnswer& a : answers)
            list.append(QJsonObject{{"accept", a.accept}, {"text", QString::fromStdString(a.text)}});
        Command(QJsonObject{{"cmd", "answers"}, {"list", list}});
    }

    // The dialogs shown since the last call.
    std::vector<BrowserDialog> Dialogs() {
        std::vector<BrowserDialog> out;
        for (const QJsonValue& v : Command(QJsonObject{{"cmd", "dialogs"}}).value("list").toArray())
            out.push_back({v.toObject().value("type").toString().toStdString(),
                           v.toObject().value("message").toString().toStdString()});
        return out;
    }

    // The posts received since the last call; waits up to `seconds` for one.
    std::vector<BrowserPost> WaitPosts(double seconds) {
        std::vector<BrowserPost> out;
        const QJsonObject r = Command(QJsonObject{{"cmd", "wait_post"}, {"timeout", seconds}},
                                      static_cast<int>(seconds * 1000) + 30000);
        for (const QJsonValue& v : r.value("list").toArray())
            out.push_back({v.toObject().value("path").toString().toStdString(),
                           v.toObject().value("body").toString().toLatin1().toStdString()});
        return out;
    }

    bool Screenshot(const std::filesystem::path& png) {
        return Command(QJsonObject{{"cmd", "screenshot"}, {"path", QString::fromStdString(png.string())}})
            .value("ok")
            .toBool();
    }

private:
    QJsonObject Command(const QJsonObject& command, int timeoutMs = 90000) {
        lastError_.clear();
        if (!Ok()) {
            lastError_ = error_;
            return {};
        }
        QJsonObject r = Send(command, timeoutMs);
        if (!r.value("ok").toBool()) lastError_ = r.value("error").toString().toStdString();
        return r;
    }

    QJsonObject Send(const QJsonObject& command, int timeoutMs) {
        process_.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + "\n");
        process_.waitForBytesWritten(5000);
        return ReadReply(QDeadlineTimer(timeoutMs));
    }

    // The driver's next line, or why there is none by `by`.
    QJsonObject ReadReply(const QDeadlineTimer& by) {
        while (!process_.canReadLine()) {
            if (process_.state() == QProcess::NotRunning ||
                !process_.waitForReadyRead(static_cast<int>(by.remainingTime()))) {
                std::string why = "the DevTools driver gave no answer";
                const QByteArray said = process_.readAllStandardError().trimmed().right(2000);
                if (!said.isEmpty()) why += ": " + said.toStdString();
                return QJsonObject{{"ok", false}, {"error", QString::fromStdString(why)}};
            }
        }
        return QJsonDocument::fromJson(process_.readLine()).object();
    }

    // The clock the driver reads the start-up deadline on.
    static double MonotonicSeconds() {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    }

    // The driver's time, past the deadline, to end the browser and say why it did not start.
    static constexpr std::chrono::seconds kSayingWhy{60};

    QProcess process_;
    std::string error_, lastError_;
    int receiverPort_ = 0;
};

}  // namespace zbtest
