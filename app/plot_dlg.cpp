#include "app/plot_dlg.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>


#include "app/help_dlg.h"
#include "app/spoken_words.h"
#include "commands/dialog_commands.h"
#include "plot/coordinate_readout.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "res/accessible_texts.h"
#include "res/icons.h"
#include "res/resource.h"

CPlotDlg::CPlotDlg(SinkOpener soundOutput, CWnd* pParent)
    : CDialog(IDD_PLOT_DIALOG, pParent),
      m_pDC(nullptr),
      m_nScaleX(2),
      m_nScaleY(2),
      m_strFormula(kFormulaPrompt),
      m_hIcon(LoadIconResource(IDR_MAINFRAME)),
      m_hCursor(LoadCursorResource(IDC_CROSSHAIR)),
      m_announcePlot(false),
      m_walking(false),
      m_bSound(true),
      m_typingX(false),
      m_soundOutput(std::move(soundOutput)) {}

CPlotDlg::~CPlotDlg() {
  // The sound's listener posts to this dialog from the output's worker: the output goes first,
  // and once it has, no call of the listener is under way or to come.
  m_sound.reset();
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
      CommandEntry(PN_SETFOCUS, IDC_GRAPH, &CPlotDlg::OnPlotSetFocus),
      CommandEntry(PN_KILLFOCUS, IDC_GRAPH, &CPlotDlg::OnPlotKillFocus),
      CommandEntry(PN_CARETSET, IDC_GRAPH, &CPlotDlg::OnPlotCaretSet),
      MessageEntry(WM_SOUNDEVENT, &CPlotDlg::OnSoundEvent),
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
  CRect client;
  GetClientRect(&client);
  // The output's events come from its own thread: posted, they are handled here in turn.
  m_sound = std::make_unique<PlotSound>(
      client, m_soundOutput, [this](AudioEvent event, std::uint64_t sound) {
        PostMessage(WM_SOUNDEVENT, static_cast<WPARAM>(event), static_cast<LPARAM>(sound));
      });
  m_sound->SetEnabled(m_bSound);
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
  m_plotPart.Create(*this, CAccessiblePart::Kind::kChart,
                    CRect{0, kFrameTop, client.right, kFrameBottom});
  m_plotPart.EnableFocus(IDC_GRAPH);
  SetAccessibleName(m_plotPart, kPlotName);
  DescribePlotPart();
  m_readoutPart.Create(*this, CAccessiblePart::Kind::kText, ReadoutRect());
  // The label line, then how to reach the plot; its label follows the parts.
  DescribeDialogByItsTexts(*this, kPlotKeyHint);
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
  m_braille.Forget();
  // Listeners hear of a new description only: "OK", "Reset" or a new scale. After "OK" and
  // "Reset" it is said aloud, whatever has the focus.
  DescribePlotPart();
  if (m_announcePlot) m_plotPart.Announce();
  m_announcePlot = false;
  m_readoutPart.SetText("", false);  // a repaint wipes the readout line
  if (m_walking) ShowWalk();         // and the keyboard's crosshair, which stays
}

void CPlotDlg::DescribePlotPart() {
  std::string words;
  if (!m_walking) {
    words = DescribePlot();
  } else if (m_walk.graph < TracedGraphCount()) {
    words = PlaceStepWords(m_walk, WalkPlacesOf(TraceOf(m_walk.graph)), true);
  } else {
    words = StepWords(m_walk, true);
  }
  SetAccessibleDescription(m_plotPart, words.c_str());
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
  // The keyboard's marks go before the mouse draws its own (a press erases nothing).
  if (m_walking) ReadoutHide(*this, m_pDC);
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

// F6 moves the keyboard focus into the plot and back; in the plot, the keys of the plot's table
// act. Every other key keeps its meaning.
void CPlotDlg::OnKeyDown(UINT nChar, UINT, UINT) {
  m_lastKey = nChar;
  const FoundKey key =
      FindPlotKey(nChar, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
  if (key.action == PlotAction::kFocus) {
    if (m_walking) {
      m_plotPart.ReturnFocus();  // which stops a sweep
    } else {
      m_plotPart.SetFocus();
    }
    return;
  }
  if (m_walking && OnPlotKey(key)) return;
  Default();
}

void CPlotDlg::OnPlotSetFocus() {
  m_walking = true;
  if (m_walk.graph >= TracedGraphCount()) m_walk.graph = 0;
  DescribePlotPart();  // what the screen reader says of the plot as it takes the focus
  ArriveAt(m_walk.column, m_walk.graph, ArrivalWords::kNone, true);
}

void CPlotDlg::OnPlotKillFocus() {
  if (m_sound) m_sound->Stop();
  m_walking = false;
  m_typingX = false;
  ReadoutHide(*this, m_pDC);
  m_readoutPart.SetText("", false);
  DescribePlotPart();
}

// While a sweep plays, a key stops it where the sound is, unless its row says it acts alone.
bool CPlotDlg::OnPlotKey(const FoundKey& key) {
  if (m_typingX && OnTypedXKey(m_lastKey)) return true;
  if (m_sound->Sweeping() && key.row->whileSweeping != WhileSweeping::kActs) {
    ArriveAt(m_sound->StopSweep(), m_walk.graph, ArrivalWords::kStep, false);
    if (key.row->whileSweeping == WhileSweeping::kStops) return true;
  }
  const bool tone = key.row->sound == KeySound::kTone;
  switch (key.action) {
    case PlotAction::kMove:
      MoveWalk(key.move, tone);
      return true;
    case PlotAction::kPreviousGraph:
    case PlotAction::kNextGraph: {
      const int count = TracedGraphCount();
      const int step = key.action == PlotAction::kPreviousGraph ? count - 1 : 1;
      const int graph = count > 0 ? (m_walk.graph + step) % count : m_walk.graph;
      ArriveAt(m_walk.column, graph, ArrivalWords::kGraphChoice, tone);
      return true;
    }
    case PlotAction::kAllValues:
      Say(AllValuesWords(m_walk));
      return true;
    case PlotAction::kFullDescription:
      Say(FullDescriptionWords(m_walk.graph));
      return true;
    case PlotAction::kKeysHelp:
      Say(KeysHelpWords());
      return true;
    case PlotAction::kTypeX:
      m_typingX = true;
      m_typedX.clear();
      if (const char c = TypedXCharacter(m_lastKey, m_typedX)) m_typedX += c;
      Say(TypedXWords(m_typedX));
      return true;
    case PlotAction::kLeave:
      m_plotPart.ReturnFocus();
      return true;
    case PlotAction::kNothing:  // a modifier alone; Enter presses no button from the plot
      return true;
    default:
      return OnSoundAction(key.action);
  }
}

// While an x is typed: its characters, Backspace, Enter (go there) and Esc (forget it); any other
// key ends it unsaid and acts as it does.
bool CPlotDlg::OnTypedXKey(UINT key) {
  if (key == VK_RETURN) {
    m_typingX = false;
    GoToTypedX();
    return true;
  }
  if (key == VK_ESCAPE) {
    m_typingX = false;
    Say(TypedXForgottenWords());
    return true;
  }
  if (key == VK_BACK) {
    if (!m_typedX.empty()) m_typedX.pop_back();
    Say(TypedXWords(m_typedX));
    return true;
  }
  if (const char c = TypedXCharacter(key, m_typedX)) {
    // More characters than any x of the plot needs are not taken (a number is said whole).
    if (m_typedX.size() < kTypedXLength) m_typedX += c;
    Say(TypedXWords(m_typedX));
    return true;
  }
  m_typingX = false;
  return false;
}

// To the column nearest the typed x, said with its places; an x the columns do not reach is
// said as outside the plot, and a number that is none is forgotten.
void CPlotDlg::GoToTypedX() {
  char* end = nullptr;
  const double x = std::strtod(m_typedX.c_str(), &end);
  if (m_typedX.empty() || end == m_typedX.c_str() || *end != '\0' || !std::isfinite(x)) {
    Say(TypedXForgottenWords());
    return;
  }
  const double column = std::round(x * TracedScaleX() * kPixelsPerCm) + kGraphHalfWidth;
  if (!(column >= 0.0 && column <= kGraphColumns - 1)) {
    Say(OutsidePlotWords(x));
    return;
  }
  const int from = m_walk.column;
  if (m_walk.graph >= TracedGraphCount()) {
    ArriveAt(static_cast<int>(column), m_walk.graph, ArrivalWords::kStep, true, from);
    return;
  }
  const WalkPlaces places = WalkPlacesOf(TraceOf(m_walk.graph));
  ArriveAt(static_cast<int>(column), m_walk.graph, ArrivalWords::kStepAndPlaces, true, from,
           &places);
}

// H and Shift+H play the graph to its right or left end; + and - change the sweep's speed; S
// switches the sound.
bool CPlotDlg::OnSoundAction(PlotAction action) {
  switch (action) {
    case PlotAction::kSweepRight:
    case PlotAction::kSweepLeft:
      Sweep(action == PlotAction::kSweepRight);
      return true;
    case PlotAction::kFaster:
    case PlotAction::kSlower:
      Say(SweepSpeedWords(action == PlotAction::kFaster ? m_sound->Faster()
                                                         : m_sound->Slower()));
      return true;
    case PlotAction::kSoundSwitch:
      m_sound->SetEnabled(!m_sound->Enabled());
      Say(m_sound->Enabled() ? kSoundOnWords : kSoundOffWords);
      return true;
    default:
      return false;  // a key the table does not name, with no sweep to stop
  }
}

// A place move finds the graph's places once: where it goes, and what is said there.
void CPlotDlg::MoveWalk(WalkMove move, bool tone) {
  const int from = m_walk.column;
  const bool place = move == WalkMove::kPreviousPlace || move == WalkMove::kNextPlace;
  if (!place || m_walk.graph >= TracedGraphCount()) {
    const GraphTrace* trace =
        m_walk.graph < TracedGraphCount() ? &TraceOf(m_walk.graph) : nullptr;
    ArriveAt(MoveAlong(trace, from, move), m_walk.graph,
             place ? ArrivalWords::kStepAndPlaces : ArrivalWords::kStep, tone, from);
    return;
  }
  const WalkPlaces places = WalkPlacesOf(TraceOf(m_walk.graph));
  const int to = MoveToPlace(places, from, move);
  if (to == from) {  // no place beyond: the end is said, not the same place again
    Say(NoPlaceBeyondWords(move == WalkMove::kNextPlace));
    return;
  }
  ArriveAt(to, m_walk.graph, ArrivalWords::kStepAndPlaces, tone, from, &places);
}

void CPlotDlg::Sweep(bool toRight) {
  if (m_sound->Sweep(m_walk.graph, m_walk.column, toRight) != 0) return;
  if (!m_sound->Enabled()) Say(kSoundOffWords);
  if (m_walk.graph >= TracedGraphCount()) Say(StepWords(m_walk, true));
  // without an output, the output says so itself, once
}

void CPlotDlg::OnSoundEvent(UINT event, LPARAM sound) {
  int column = 0;
  if (event == static_cast<UINT>(AudioEvent::kNoOutput)) {
    // Said once, in place of what the key that found no output was saying, which follows.
    m_sound->Stop();
    Say(NoSoundOutputWords(m_walking ? &m_walk : nullptr));
  } else if (m_sound->SweepEnded(static_cast<std::uint64_t>(sound), &column) && m_walking) {
    ArriveAt(column, m_walk.graph, ArrivalWords::kStep, false);
  }
}

void CPlotDlg::ArriveAt(int column, int graph, ArrivalWords words, bool tone, int from,
                        const WalkPlaces* places) {
  if (column < 0) return;
  m_walk.column = column;
  m_walk.graph = graph;
  ShowWalk();
  if (tone && m_sound) m_sound->Step(graph, column, from);
  switch (words) {
    case ArrivalWords::kNone:
      break;
    case ArrivalWords::kStep:
      Say(StepWords(m_walk, false));
      break;
    case ArrivalWords::kStepAndPlaces:
      if (places != nullptr) {
        Say(PlaceStepWords(m_walk, *places, false));
      } else if (graph < TracedGraphCount()) {
        Say(PlaceStepWords(m_walk, WalkPlacesOf(TraceOf(graph)), false));
      } else {
        Say(StepWords(m_walk, false));
      }
      break;
    case ArrivalWords::kGraphChoice:
      Say(GraphChoiceWords(m_walk));
      break;
  }
}

void CPlotDlg::Say(const std::string& words) {
  m_lastWords = words;
  m_plotPart.Say(words.c_str());
}

void CPlotDlg::ShowWalk() {
  const GraphTrace* trace = m_walk.graph < TracedGraphCount() ? &TraceOf(m_walk.graph) : nullptr;
  CRect client;
  GetClientRect(&client);
  ReadoutShowAt(*this, m_pDC, WalkAimPoint(trace, m_walk.column, TracedScaleY(), client));
  m_readoutPart.SetText(ReadoutOnScreen(), false);
  m_braille.Show(m_plotPart, m_walk, client);
}

// A routing key on a cell of the braille line: the crosshair goes to the cell's middle column
// and says the step, as an arrow key would (a sweep stops first, as at a key).
void CPlotDlg::OnPlotCaretSet() {
  if (!m_walking) return;
  if (m_sound->Sweeping()) m_sound->StopSweep();
  ArriveAt(PlotBraille::ColumnOfCell(m_plotPart.RequestedCell()), m_walk.graph,
           ArrivalWords::kStep, true, m_walk.column);
}
