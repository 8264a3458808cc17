#include "mainwindow/X.h"
