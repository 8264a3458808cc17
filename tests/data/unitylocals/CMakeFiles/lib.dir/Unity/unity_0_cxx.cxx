/* A batch as CMake writes one. */
#include "../../../First.cpp"

#include "../../../Second.cpp"

