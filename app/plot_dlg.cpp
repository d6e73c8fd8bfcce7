#include "app/plot_dlg.h"

#include <iterator>

#include "app/help_dlg.h"
#include "app/plot_description.h"
#include "commands/dialog_commands.h"
#include "plot/coordinate_readout.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "res/accessible_texts.h"
#include "res/icons.h"
#include "res/resource.h"

CPlotDlg::CPlotDlg(CWnd* pParent)
    : CDialog(IDD_PLOT_DIALOG, pParent),
      m_pDC(nullptr),
      m_nScaleX(2),
      m_nScaleY(2),
      m_strFormula(kFormulaPrompt),
      m_hIcon(LoadIconResource(IDR_MAINFRAME)),
      m_hCursor(LoadCursorResource(IDC_CROSSHAIR)),
      m_announcePlot(false) {}

CPlotDlg::~CPlotDlg() {
  if (m_pDC != nullptr) ReleaseDC(m_pDC);
}

const MessageMap* CPlotDlg::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      MessageEntry(WM_SYSCOMMAND, &CPlotDlg::OnSysCommand),
      MessageEntry(WM_PAINT, &CPlotDlg::OnPaint),
      MessageEntry(WM_QUERYDRAGICON, &CPlotDlg::OnQueryDragIcon),
      CommandEntry(BN_CLICKED, IDC_PLOT, &CPlotDlg::OnPlot),
      CommandEntry(BN_CLICKED, IDC_RESET, &CPlotDlg::OnReset),
      CommandEntry(BN_CLICKED, IDC_HELPBTN, &CPlotDlg::OnHelpButton),
      CommandEntry(BN_CLICKED, IDC_PROMPT, &CPlotDlg::OnPrompt),
      CommandEntry(EN_CHANGE, IDC_FORMULA, &CPlotDlg::OnChangeFormula),
      MessageEntry(WM_LBUTTONDOWN, &CPlotDlg::OnLButtonDown),
      MessageEntry(WM_LBUTTONUP, &CPlotDlg::OnLButtonUp),
      MessageEntry(WM_MOUSEMOVE, &CPlotDlg::OnMouseMove),
      MessageEntry(WM_RBUTTONDOWN, &CPlotDlg::OnRButtonDown),
      MessageEntry(WM_RBUTTONUP, &CPlotDlg::OnRButtonUp),
      MessageEntry(WM_KEYDOWN, &CPlotDlg::OnKeyDown),
  };
  static const MessageMap map = {CDialog::GetThisMessageMap(), entries,
                                 static_cast<int>(std::size(entries))};
  return &map;
}

void CPlotDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FORMULA, m_editFormula);
  DDX_Control(pDX, IDC_SCALE_Y, m_comboScaleY);
  DDX_Control(pDX, IDC_SCALE_X, m_comboScaleX);
  DDX_CBIndex(pDX, IDC_SCALE_X, m_nScaleX);
  DDX_CBIndex(pDX, IDC_SCALE_Y, m_nScaleY);
  DDX_Text(pDX, IDC_FORMULA, m_strFormula);
}

BOOL CPlotDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
  DescribeForScreenReaders();
  return TRUE;  // the focus goes to the first tab stop, "OK"
}

void CPlotDlg::DescribeForScreenReaders() {
  SetAccessibleName(*this, kProgramName);
  SetAccessibleName(m_editFormula, kFormulaBoxName);
  SetAccessibleName(m_comboScaleX, kScaleXName);
  SetAccessibleName(m_comboScaleY, kScaleYName);
  if (CWnd* prompt = GetDlgItem(IDC_PROMPT)) {
    SetAccessibleDescription(*prompt, kPromptButtonDescription);
  }
  CRect client;
  GetClientRect(&client);
  m_plotPart.Create(*this, CAccessiblePart::Kind::kGraphic,
                    CRect{0, kFrameTop, client.right, kFrameBottom});
  SetAccessibleName(m_plotPart, kPlotName);
  SetAccessibleDescription(m_plotPart, DescribePlot().c_str());
  m_readoutPart.Create(*this, CAccessiblePart::Kind::kText, ReadoutRect());
}

void CPlotDlg::OnSysCommand(UINT, LPARAM) { Default(); }

void CPlotDlg::OnPaint() {
  CPaintDC dc(this);
  if (m_pDC != nullptr) ReleaseDC(m_pDC);
  m_pDC = GetDC();
  if (m_pDC == nullptr) return;
  CRect client;
  GetClientRect(&client);
  PaintPlot(*m_pDC, client);
  // Listeners hear of a new description only: "OK", "Reset" or a new scale. After "OK" and
  // "Reset" it is said aloud, whatever has the focus.
  SetAccessibleDescription(m_plotPart, DescribePlot().c_str());
  if (m_announcePlot) m_plotPart.Announce();
  m_announcePlot = false;
  m_readoutPart.SetText("", false);  // a repaint wipes the readout line
}

HICON CPlotDlg::OnQueryDragIcon() { return m_hIcon; }

void CPlotDlg::OnPlot() {
  OnPlotCommand(*this, m_editFormula, m_comboScaleX, m_comboScaleY);
  m_announcePlot = true;
}

void CPlotDlg::OnReset() {
  OnResetCommand(*this);
  m_announcePlot = true;
}

void CPlotDlg::OnHelpButton() {
  CHelpDlg dlg;
  dlg.DoModal();
}

void CPlotDlg::OnPrompt() { OnPromptCommand(m_editFormula); }

void CPlotDlg::OnChangeFormula() { OnChangeFormulaCommand(); }

void CPlotDlg::OnLButtonDown(UINT, CPoint point) {
  ReadoutLButtonDown(*this, m_pDC, point, m_hCursor);
  m_readoutPart.SetText(ReadoutOnScreen(), true);
  Default();
}

void CPlotDlg::OnLButtonUp(UINT, CPoint point) {
  ReadoutLButtonUp(*this, m_pDC, point, m_hCursor);
  m_readoutPart.SetText("", false);  // gone from the picture; nothing more is said
  Default();
}

void CPlotDlg::OnMouseMove(UINT, CPoint point) {
  ReadoutMouseMove(*this, m_pDC, point, m_hCursor);
  if (g_crosshairActive) m_readoutPart.SetText(ReadoutOnScreen(), true);
  Default();
}

void CPlotDlg::OnRButtonDown(UINT, CPoint point) {
  ReadoutRButtonDown(*this, point, m_hCursor);
  Default();
}

void CPlotDlg::OnRButtonUp(UINT, CPoint point) {
  ReadoutRButtonUp(*this, point, m_hCursor);
  Default();
}

void CPlotDlg::OnKeyDown(UINT, UINT, UINT) { Default(); }
