#include <web/High.h>
#include <string>
