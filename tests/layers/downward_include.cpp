// A device-layer file: its own layer and the ones below it.
#include "device/device_types.h"
#include "platform/pause_clock.h"
#include "storage/config_rows.h"

int LayerProbeDownward() { return static_cast<int>(sizeof(qx::KeyRgbRow)); }
