#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Messages.h"

class QImage;
class CMenu;
using HCURSOR = struct HCURSOR__*;

// Resources found by id: images compiled in under :/res/<kind>/<id>.png (or drawn by code and
// registered), menus, strings and accelerator tables registered by the folders that own them. A
// missing image gives a visible placeholder (a crossed box with the id), never a crash.
enum class ResourceKind { Bitmap, Icon, Cursor };

void RegisterResourceImage(ResourceKind kind, UINT id, std::function<QImage()> draw);
QImage LoadResourceImage(ResourceKind kind, UINT id, bool* found = nullptr);
// The placeholder of a missing image.
QImage ResourcePlaceholder(UINT id, int width = 16, int height = 16);

void RegisterMenuResource(UINT id, std::function<void(CMenu&)> build);
// Fills menu (created as a menu bar) from the resource; false for an unknown id.
bool BuildMenuResource(UINT id, CMenu& menu);

void RegisterStringResource(UINT id, std::string text);
// The string of id; a missing one gives "#<id>".
std::string LoadResourceString(UINT id, bool* found = nullptr);

HCURSOR LoadResourceCursor(UINT id, int hotX = 0, int hotY = 0);

// Accelerator tables.
struct ACCEL {
  BYTE fVirt = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT
  WORD key = 0;
  WORD cmd = 0;
};
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
struct HACCEL__;
using HACCEL = HACCEL__*;
void RegisterAcceleratorResource(UINT id, std::vector<ACCEL> table);
HACCEL LoadAccelerators(UINT id);
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
// A key message matching the table becomes WM_COMMAND (high word 1) sent to hwnd; TRUE then.
BOOL TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg);
