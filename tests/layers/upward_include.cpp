// A device-layer file reaching up into the application layer: must not build.
#include "app/main_controller.h"

int LayerProbeUpward() { return 0; }
