#include "platform/R.h"
#include "model/Low.h"
