// What a mail carries.
#pragma once

namespace zb {

// The pool file to anyone, a message to one player's address, or the report
// just made as its attachments.
enum class MailMode { PoolFile, Player, Report };

}  // namespace zb
