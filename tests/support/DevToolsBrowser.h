// Headless Chromium driven through its DevTools protocol, for tests of the
// scripts of generated pages: load a page, run script, click, answer the
// page's alerts, confirms and prompts, and read what a form posted to a
// receiver on 127.0.0.1. The protocol client is tests/support/
// devtools_driver.py (Debian packages chromium and python3-websocket).
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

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

class DevToolsBrowser {
public:
    DevToolsBrowser() {
        if (QStandardPaths::findExecutable("chromium").isEmpty()) {
            error_ = "chromium is not installed (Debian package chromium; scripts/setup installs it)";
            return;
        }
        const std::filesystem::path driver = PeerScriptFolder() / SpecOf(PeerKind::Browser).program;
        process_.setProgram(QString::fromLatin1(zbtest::kSystemPython));
        process_.setArguments(
            {QString::fromStdString(driver.string()), QString::fromStdString(MakeFolderBeside("zb-devtools-").string())});
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(10000)) {
            error_ = "python3 could not be started (Debian package python3)";
            return;
        }
        const QJsonObject first = ReadReply(90000);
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
        return ReadReply(timeoutMs);
    }

    QJsonObject ReadReply(int timeoutMs) {
        while (!process_.canReadLine()) {
            if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(timeoutMs))
                return QJsonObject{{"ok", false}, {"error", "the DevTools driver gave no answer"}};
        }
        return QJsonDocument::fromJson(process_.readLine()).object();
    }

    QProcess process_;
    std::string error_, lastError_;
    int receiverPort_ = 0;
};

}  // namespace zbtest
