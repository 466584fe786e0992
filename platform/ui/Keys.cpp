/*
 * Translates Qt key codes to Windows virtual keys and answers key state queries from what the
 * input handlers have noted. Event code passes each key through VirtualKeyOf, then reports it with
 * NoteKey and NoteModifiers; GetKeyState reads those notes back. Shift, Control and Alt come from
 * the noted modifiers and mouse buttons from Qt, so the table of pressed keys serves the remaining
 * codes.
 */
#include <QGuiApplication>

#include <array>
#include <atomic>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/WndImpl.h"

namespace {

// Indexed by virtual key, true while down. Being atomic, each entry can be read while another
// thread writes it, but two reads are no common snapshot.
std::array<std::atomic<bool>, 256> g_down{};
std::atomic<int> g_modifiers{-1};  // of the last input event, -1 before the first

struct KeyPair {
  int qt;
  UINT vk;
};

// Searched in order, first match wins. Qt reports the shifted character as the key, so both
// characters of a US key lead to one code: Key_Semicolon and Key_Colon give VK_OEM_1.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},         {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},        {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},        {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Semicolon, VK_OEM_1},  {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},   {Qt::Key_Plus, VK_OEM_PLUS},    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},   {Qt::Key_Minus, VK_OEM_MINUS},  {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},   {Qt::Key_QuoteLeft, VK_OEM_3},  {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4}, {Qt::Key_BraceLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},        {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
    // Shifted digits of the US layout give the digit's key.
    {Qt::Key_Exclam, '1'},          {Qt::Key_At, '2'},              {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},          {Qt::Key_Percent, '5'},         {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},       {Qt::Key_Asterisk, '8'},        {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

}  // namespace

namespace wndlayer {

UINT VirtualKeyOf(int key, Qt::KeyboardModifiers mods) {
  const bool keypad = (mods & Qt::KeypadModifier) != 0;
  // The keypad goes first, since its keys share Qt codes with the main block: Key_7 with
  // KeypadModifier is VK_NUMPAD0 + 7, and Key_Asterisk would otherwise end in the table as '8'.
  // Keys not listed here, such as Enter, fall through.
  if (keypad) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + static_cast<UINT>(key - Qt::Key_0);
    switch (key) {
      case Qt::Key_Asterisk: return VK_MULTIPLY;
      case Qt::Key_Plus: return VK_ADD;
      case Qt::Key_Minus: return VK_SUBTRACT;
      case Qt::Key_Period: return VK_DECIMAL;
      case Qt::Key_Slash: return VK_DIVIDE;
      default: break;
    }
  }
  // Qt's codes for letters and digits are the ASCII values, which the virtual keys share, so no
  // table is needed.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<UINT>(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  for (const KeyPair& k : kKeys)
    if (k.qt == key) return k.vk;
  return 0;
}

void NoteModifiers(Qt::KeyboardModifiers mods) { g_modifiers = static_cast<int>(mods.toInt()); }

void NoteKey(UINT vk, bool down) {
  // The bound keeps a code of 256 or more from writing past the table.
  if (vk < g_down.size()) g_down[vk] = down;
}

}  // namespace wndlayer

short GetKeyState(int vk) {
  // The state as of the input being handled, as the system's key state follows the message queue.
  const int noted = g_modifiers;
  // Modifier values are not negative, so -1 can mark that nothing was noted yet; Qt is then asked
  // directly.
  const Qt::KeyboardModifiers mods =
      noted >= 0 ? Qt::KeyboardModifiers(noted) : QGuiApplication::queryKeyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  bool down = false;
  switch (vk) {
    case VK_SHIFT: down = (mods & Qt::ShiftModifier) != 0; break;
    case VK_CONTROL: down = (mods & Qt::ControlModifier) != 0; break;
    case VK_MENU: down = (mods & Qt::AltModifier) != 0; break;
    case VK_LBUTTON: down = (buttons & Qt::LeftButton) != 0; break;
    case VK_RBUTTON: down = (buttons & Qt::RightButton) != 0; break;
    case VK_MBUTTON: down = (buttons & Qt::MiddleButton) != 0; break;
    default: down = vk >= 0 && vk < static_cast<int>(g_down.size()) && g_down[static_cast<std::size_t>(vk)]; break;
  }
  // As a short, 0x8000 is -32768, so callers may test the sign or the high bit.
  return down ? static_cast<short>(0x8000) : 0;
}

short GetAsyncKeyState(int vk) { return GetKeyState(vk); }
