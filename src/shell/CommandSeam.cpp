#include "shell/CommandSeam.h"

namespace zb {

void ShowNotAvailable(Messages& messages) {
    // A command may have set the hourglass before it handed over.
    messages.SetMousePointer(kPointerDefault);
    messages.ShowInfoMessage(kNotAvailableText);
}

}  // namespace zb
