#include "scoring/B.h"
#include "platform/S.h"
