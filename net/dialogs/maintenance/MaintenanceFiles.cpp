#include "net/dialogs/maintenance/MaintenanceFiles.h"

#include "platform/sys/Folders.h"

std::string DefaultDacPath() { return GetPersonalFolder() + "vtc.dac"; }
