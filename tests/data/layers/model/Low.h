#include "model/Low.h"
#include "web/High.h"
