#include "TextFile.h"

// Placeholder: implemented with the loading code.
