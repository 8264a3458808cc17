// The records' text fields are each classed, checked once as the program
// compiles: the check builds every record, which is slow to do at compile
// time, so it stands here and not in the header.
#include "model/Records.h"

namespace zb {

static_assert(EveryTextFieldClassed<SetupRecord>(), "a text field of SetupRecord is of no class");
static_assert(EveryTextFieldClassed<ReportRecord>(), "a text field of ReportRecord is of no class");
static_assert(EveryTextFieldClassed<PairingsRecord>(), "a text field of PairingsRecord is of no class");
static_assert(EveryTextFieldClassed<PlayerRecord>(), "a text field of PlayerRecord is of no class");
static_assert(EveryTextFieldClassed<PickFileHeader>(), "a text field of PickFileHeader is of no class");
static_assert(EveryTextFieldClassed<NetworkMessage>(), "a text field of NetworkMessage is of no class");

}  // namespace zb
