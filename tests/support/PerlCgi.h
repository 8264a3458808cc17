// Runs a Perl script as the web server would run a CGI program: a POST body
// on standard input and the request in the environment; and perl -c.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

namespace zbtest {

struct CgiRun {
    bool ran = false;
    std::string error;  // why the script could not be run
    int exitCode = -1;
    std::string out, err;
};

inline std::string MissingPerl() {
    return QStandardPaths::findExecutable("perl").isEmpty()
               ? "perl is not installed (Debian package perl; scripts/setup installs it)"
               : "";
}

// `program`: perl unless given (a script run by its own interpreter line).
inline CgiRun RunPerl(const QStringList& args, const QProcessEnvironment& env, const std::string& input,
                      const QString& program = {}) {
    CgiRun r;
    r.error = MissingPerl();
    if (!r.error.empty()) return r;
    QProcess p;
    p.setProgram(program.isEmpty() ? QStandardPaths::findExecutable("perl") : program);
    p.setArguments(args);
    p.setProcessEnvironment(env);
    p.start();
    if (!p.waitForStarted(10000)) {
        r.error = "perl did not start";
        return r;
    }
    p.write(input.data(), static_cast<qint64>(input.size()));
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        r.error = "perl did not finish within 60 s";
        return r;
    }
    r.ran = true;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

// perl -c: the script compiles.
inline CgiRun PerlCompile(const std::filesystem::path& script) {
    return RunPerl({"-c", QString::fromStdString(script.string())}, QProcessEnvironment::systemEnvironment(), "");
}

// A POST of `body` with the given content type.
// `direct`: the script runs by its interpreter line, as a server that
// executes CGI programs runs it.
inline CgiRun RunCgiPost(const std::filesystem::path& script, const std::string& body,
                         const std::string& contentType = "application/x-www-form-urlencoded", bool direct = false) {
    QProcessEnvironment env;
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("GATEWAY_INTERFACE", "CGI/1.1");
    env.insert("SERVER_PROTOCOL", "HTTP/1.1");
    env.insert("REQUEST_METHOD", "POST");
    env.insert("SCRIPT_NAME", "/" + QString::fromStdString(script.filename().string()));
    env.insert("SERVER_NAME", "127.0.0.1");
    env.insert("REMOTE_ADDR", "127.0.0.1");
    env.insert("CONTENT_TYPE", QString::fromStdString(contentType));
    env.insert("CONTENT_LENGTH", QString::number(body.size()));
    const QString file = QString::fromStdString(script.string());
    return direct ? RunPerl({}, env, body, file) : RunPerl({file}, env, body);
}

}  // namespace zbtest
