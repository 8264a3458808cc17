// Deploy via E-mail's mail to the players, sent through a fake xdg-email.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "model/Messages.h"
#include "model/Pool.h"
#include "platform/XdgEmail.h"
#include "remote/Mail.h"
#include "shell/PoolTrust.h"
#include "shell/Settings.h"
#include "shell/Warnings.h"
#include "support/FakeXdgEmail.h"
#include "support/TestEnv.h"

namespace zbtest {

struct WizardMail {
    bool failed = false;
    std::optional<FakeXdgEmail::Call> call;  // the mail program's start, with copies of the attachments
};

// `trust` tells the entry page Deploy via Web wrote.
inline WizardMail SendWizardMail(zb::Pool& pool, zb::Messages& messages, zb::PoolTrust& trust) {
    zb::Settings settings;
    settings.PrefMailType = "2";
    struct : zb::WarningService {
        void ShowWarning(zb::WarningKind) override {}
    } warnings;
    zb::XdgEmailProgram xdg;
    zb::MailFolders folders;
    FakeXdgEmail fake;
    zb::Mailer mailer(zb::MailServices{pool, settings, messages, warnings, xdg, folders, MakeTempDir("mailprog"), "",
                                       {}, {}, {}, {}, &trust});
    mailer.SendMail(zb::MailMode::Wizard, "");
    WizardMail mail;
    mail.failed = mailer.MailFailed;
    auto calls = fake.Calls();
    if (!calls.empty()) mail.call = std::move(calls.front());
    return mail;
}

}  // namespace zbtest
