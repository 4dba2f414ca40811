#include "Trace.h"

// Placeholder: implemented with the loading code.
