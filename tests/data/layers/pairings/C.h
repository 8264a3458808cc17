#include "scoring/B.h"
