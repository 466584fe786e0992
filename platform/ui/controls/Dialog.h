#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Gdi.h"
#include "platform/ui/controls/CtrlBase.h"

class CButton;
class CComboBox;
class CDialog;
class CEdit;
class CStatic;

// The controls of a dialog, laid out in code in dialog units (as templates give them: a unit is a
// quarter of the dialog font's average character width across and an eighth of its height down).
// Each entry either creates a member control of the dialog or, without one, a control the dialog
// owns. Controls are created in the order of the list, which is also the tab order.
class CDialogLayout {
 public:
  using Creator = std::function<BOOL(CDialog& dialog, const CRect& pixels)>;

  CDialogLayout& Caption(std::string caption);
  CDialogLayout& Size(int widthDlu, int heightDlu);
  CDialogLayout& Static(UINT id, std::string text, CRect dlu, DWORD style = 0, CStatic* ctrl = nullptr);
  CDialogLayout& Button(UINT id, std::string text, CRect dlu, DWORD style = 0, CButton* ctrl = nullptr);
  CDialogLayout& Edit(UINT id, CRect dlu, DWORD style = 0, CEdit* ctrl = nullptr);
  CDialogLayout& Combo(UINT id, CRect dlu, DWORD style, CComboBox* ctrl = nullptr);
  // Any other control: create makes it as a child of the dialog in the pixel rectangle.
  CDialogLayout& Control(CRect dlu, Creator create);

  // Rectangles as x, y, width, height (the templates' form).
  static CRect At(int x, int y, int cx, int cy) { return CRect(x, y, x + cx, y + cy); }

  struct Entry {
    CRect dlu;
    Creator create;
  };
  std::string m_caption;
  CSize m_size{200, 100};
  std::vector<Entry> m_entries;
};

// Dialog data exchange: UpdateData runs DoDataExchange with one of these; a failed validation
// shows its message, puts the focus on the control and ends the exchange.
class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;

  CWnd* PrepareCtrl(int id);
  CWnd* PrepareEditCtrl(int id);
  // Shows message (unless empty), selects the last control and ends the exchange.
  [[noreturn]] void Fail(const std::string& message = {});
};

void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The radio group starting at id: the index of the checked button, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& value);
void DDX_CBString(CDataExchange* dx, int id, std::string& value);
// Checks that the control of id is ctrl (controls are bound by the layout).
void DDX_Control(CDataExchange* dx, int id, CWnd& ctrl);
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);
void DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minValue, double maxValue);

// A dialog: modal (DoModal, through the user-interface runner) or modeless (Create). Enter runs
// the default button (IDOK unless set), Esc and the close box IDCANCEL; OK exchanges the data and
// ends the dialog. With SetEnterToNextField, Enter in a field moves the focus to the next control
// and confirms only from the last field.
class CDialog : public CCtrlBase {
 public:
  using CWnd::Create;
  explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  // Modeless: creates the dialog hidden, unless the style has WS_VISIBLE.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  void EndDialog(INT_PTR result);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* dx);
  // A control's colour question (after the control's own CtlColor left it): a brush and the DC's
  // text colour, or null for the control's own colours.
  virtual CBrush* OnCtlColor(CDC* dc, CWnd* ctrl, UINT ctlColor);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  void SetDefID(UINT id) { m_defId = id; }
  DWORD GetDefID() const { return m_defId; }
  void SetEnterToNextField(BOOL on = TRUE) { m_enterToNextField = on; }
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* ctrl);
  CWnd* GetNextDlgTabItem(CWnd* ctrl, BOOL previous = FALSE) const;
  void MapDialogRect(CRect* rect) const;

  // Item helpers of the dialog manager.
  void SetDlgItemText(int id, const std::string& text);
  std::string GetDlgItemText(int id) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int firstId, int lastId, int checkId);
  int GetCheckedRadioButton(int firstId, int lastId) const;

  CDialogLayout& Layout() { return m_layout; }
  // Keeps a control made for the layout until the window is made again or the dialog goes.
  template <class Ctrl>
  Ctrl& AdoptControl(std::unique_ptr<Ctrl> ctrl) {
    Ctrl& ref = *ctrl;
    m_ownedControls.push_back(std::move(ctrl));
    return ref;
  }
  int MessageBox(const std::string& text, const std::string& caption = {}, UINT type = 0);
  UINT GetTemplateId() const { return m_templateId; }
  CWnd* m_pParentWnd;
  DWORD m_dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnClose() override;

 protected:
  BOOL CreateDialogWindow(CWnd* parent);
  // Gives the client area that size (the window grows by its non-client margins).
  void ResizeClientArea(int width, int height);
  CFont m_dialogFont;

 private:
  BOOL CreateLayout();
  CSize BaseUnits() const;

  UINT m_templateId;
  CDialogLayout m_layout;
  std::vector<std::unique_ptr<CWnd>> m_ownedControls;
  DWORD m_defId = IDOK;
  BOOL m_enterToNextField = FALSE;
  bool m_modal = false;
  INT_PTR m_endedBeforeLoop = -1;  // EndDialog before the modal loop ran
};
