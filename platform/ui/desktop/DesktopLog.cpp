#include "platform/ui/desktop/DesktopLog.h"

Q_LOGGING_CATEGORY(lcDesktop, "quotarium.desktop")
