#include "Paths.h"

// Placeholder: implemented with the loading code.
