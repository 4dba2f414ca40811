#include "Monthly.h"

// Placeholder: implemented with the tariff rules.
void ShowMonthly(AppState&, MainSurfaces&) {}
