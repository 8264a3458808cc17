#include "reports/framework/ReportCodes.h"
