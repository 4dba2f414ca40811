#include "History.h"

// Placeholder: implemented with the loading code.
