#pragma once

#include <QLoggingCategory>

// Log lines of the desktop integration (tray, hot keys, sound, autostart, programs).
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
