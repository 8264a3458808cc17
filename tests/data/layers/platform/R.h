#include "platform/Q.h"
#include "remote/Far.h"
