// The downloads from the maker's server as the running program makes them:
// through the transfer engine under the Internet Status window, with the
// browser and the product's pages of the shell.
#pragma once

#include <QWidget>

namespace zb {

class Program;

// The template's bracket file for the open pool into the download buffer;
// false after the failure's own message.
bool DownloadTemplateFile(Program& program, QWidget* owner);
// Help, Check For Updates.
void CheckForUpdates(Program& program, QWidget* owner);

}  // namespace zb
