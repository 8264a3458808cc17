#include "platform/Q.h"
