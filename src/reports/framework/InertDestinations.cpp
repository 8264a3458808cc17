/*
 * Builds the not-available sentence, with the caller's `what` as its subject.
 */
#include "reports/framework/InertDestinations.h"

namespace zb {

std::string NotAvailableYetText(std::string_view what) {
    return std::string(what) + " is not available yet in this version of Zembrook.";
}

}  // namespace zb
