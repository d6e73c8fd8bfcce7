// The main dialog: the formula box, the two scale lists, the buttons and the plot picture. Its
// handlers hand the work to the dialog commands, the plot painter and the coordinate readout.
#pragma once

#include <memory>
#include <string>

#include "app/plot_braille.h"
#include "app/plot_keys.h"
#include "app/plot_sound.h"
#include "plot/graph_walk.h"
#include "wnd/accessible.h"
#include "wnd/cdc.h"
#include "wnd/cdialog.h"

// Posted by the sound output (from its own thread): wParam an AudioEvent, lParam the sound.
constexpr UINT WM_SOUNDEVENT = WM_APP + 1;

class CPlotDlg : public CDialog {
 public:
  // soundOutput connects to where the plot's sounds go: the desktop's sound server
  // (OpenServerSink) in the program, a stand-in in the tests.
  explicit CPlotDlg(SinkOpener soundOutput, CWnd* pParent = nullptr);
  ~CPlotDlg() override;

  CDC* m_pDC;  // the context the latest paint drew with; the readout draws through it
  CEdit m_editFormula;
  CComboBox m_comboScaleY;
  CComboBox m_comboScaleX;
  int m_nScaleX;
  int m_nScaleY;
  CString m_strFormula;
  HICON m_hIcon;
  HCURSOR m_hCursor;
  // What a screen reader sees of the client image: the plot, described after each paint, and
  // the readout line, read out while the left button is held.
  CAccessiblePart m_plotPart;
  CAccessiblePart m_readoutPart;
  // "OK" or "Reset" was pressed: the next paint says the plot's new description aloud.
  bool m_announcePlot;
  // The keyboard's crosshair: where it stands, and whether it is shown (while the plot has the
  // keyboard focus, which F6 gives it).
  WalkPosition m_walk;
  bool m_walking;
  // The walk's sound (made when the dialog is built, on the output it was given), and whether
  // it starts switched on.
  std::unique_ptr<PlotSound> m_sound;
  bool m_bSound;
  // The words the plot said last to a screen reader.
  std::string m_lastWords;
  // An x being typed in the plot (G or a digit started it), and its characters so far (at most
  // kTypedXLength).
  static constexpr std::size_t kTypedXLength = 16;
  bool m_typingX;
  std::string m_typedX;
  UINT m_lastKey = 0;  // the key being handled
  // The walk's graph on a braille display.
  PlotBraille m_braille;

 protected:
  const MessageMap* GetMessageMap() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();
  HICON OnQueryDragIcon();
  void OnPlot();
  void OnReset();
  void OnHelpButton();
  void OnPrompt();
  void OnChangeFormula();
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnPlotSetFocus();
  void OnPlotKillFocus();
  void OnPlotCaretSet();
  void OnSoundEvent(UINT event, LPARAM sound);

 private:
  // Names and descriptions for a screen reader, and the two parts of the client image.
  void DescribeForScreenReaders();
  // A key of the plot's table pressed while the plot has the focus (false: not the plot's key).
  bool OnPlotKey(const FoundKey& key);
  bool OnSoundAction(PlotAction action);
  // A key while an x is typed: true when the typed x took it.
  bool OnTypedXKey(UINT key);
  void GoToTypedX();
  void MoveWalk(WalkMove move, bool tone);
  void Sweep(bool toRight);
  // What is said on arriving at a place.
  enum class ArrivalWords { kNone, kStep, kStepAndPlaces, kGraphChoice };
  // The one way the crosshair arrives anywhere: it stands at column on graph, is drawn there,
  // plays its step's tone when tone (coming from column from; -1: from elsewhere), and says
  // words; the places named are those given, when the move found them. A column below 0 is no
  // place: nothing happens.
  void ArriveAt(int column, int graph, ArrivalWords words, bool tone, int from = -1,
                const WalkPlaces* places = nullptr);
  void Say(const std::string& words);
  void ShowWalk();
  // What the plot says of itself: its summary, or while it has the focus, where the crosshair
  // stands, with the chosen formula and the places there.
  void DescribePlotPart();

  SinkOpener m_soundOutput;
};
