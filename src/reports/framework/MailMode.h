// What a mail carries.
#pragma once

namespace zb {

// The pool file to anyone, a general message to the routed players, the
// report just made as its attachments, a message to one player's address,
// or the means to make picks (Deploy via E-mail).
enum class MailMode { PoolFile, General, Report, Player, Wizard };

}  // namespace zb
