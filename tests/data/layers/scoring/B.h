#include "model/Low.h"
#include "setup/A.h"
