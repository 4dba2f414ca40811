#include "Settings.h"

// Placeholder: implemented with the loading code.
