#include "model/Low.h"
#include "platform/S.h"
