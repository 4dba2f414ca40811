#include "StartUp.h"

// Placeholder: implemented with the loading code.
