#include "model/../web/High.h"
#include "web/../model/Low.h"
