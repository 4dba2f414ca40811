#include "QtSurfaces.h"
