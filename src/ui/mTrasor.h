#pragma once

#include <QFutureWatcher>
#include <QKeySequence>
#include <QMainWindow>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/DayRun.h"
#include "app/GridView.h"
#include "app/PickerList.h"
#include "app/PlanRun.h"
#include "data/RowNote.h"
#include "planner/Clock.h"
#include "planner/EffortParams.h"
#include "planner/TPlanner.h"
#include "shortest/ShortestEffort.h"
#include "shortest/ShortestRoute.h"
#include "ui/BusyCursor.h"
#include "ui/MessageSink.h"
#include "ui/TourCapsDialog.h"
#include "ui/WindowSettings.h"
#include "ui/WorkbookFileDialog.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QToolButton;

namespace trasor {

struct ImportOutcome;
struct RouteMapModel;
struct ShortestPath;
class CommandProgress;
class MapFileChooser;
class RouteMapWidget;
class SaveFileChooser;
class TSeznamd;
class EditCommands;
class PathField;
class ProgressRelay;
class StatusNote;
class StringGrid;

// The program's one window: the import path, the four effort parameters, the three results, the
// grid that shows one list at a time, and the menu that runs every command over the planner.
// Controls and menu actions carry their object names (zSouborImportu, cDelka, Tabulka, Import,
// Optimlncesta1, ...), which is how tests find them.
//
// The long commands ("Import z xls", "Optimální cesta", "Hodnota objednávek", "Nejkratší trasa")
// run in a worker thread while the window stays responsive. While one runs, it alone touches the
// planner: every other command that would touch it is disabled, and what the command shows (grid,
// fields, message boxes) follows on the window's thread once the worker is done.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // `messages` receives every message box; a null sink means real message boxes. `settings` is
  // where the window remembers its fields, geometry and recent workbooks; null means the user's
  // settings file.
  explicit TForm1(Clock clock = SystemClock(), std::unique_ptr<MessageSink> messages = nullptr,
                  std::unique_ptr<WindowSettings> settings = nullptr, QWidget* parent = nullptr);
  ~TForm1() override;

  TPlanner& Planner() { return *planner_; }
  StringGrid& Grid() const { return *Tabulka; }

  // Puts the path into the path field and runs "Import z xls", as a dropped workbook, a recent
  // workbook and `trasor WORKBOOK` do. False, and nothing done, while a command runs.
  bool ImportFile(const QString& path);

  // A command runs in the worker, or its results are being shown.
  bool IsBusy() const { return running_; }
  // How long a command runs before its progress dialog appears.
  void SetProgressDelay(std::chrono::milliseconds delay);
  // How much work "Nejkratší trasa" may do, as a multiple of the default search (see
  // ShortestEffort.h); the window always does the default, a test may ask for a longer search.
  void SetShortestEffort(int effort) { shortestEffort_ = effort; }

  // Where "Uložit jako…" and "Uložit mapu…" ask for the file; the window starts with Qt's file
  // dialogs. A test answers through its own chooser.
  void SetSaveFileChooser(std::unique_ptr<SaveFileChooser> chooser);
  void SetMapFileChooser(std::unique_ptr<MapFileChooser> chooser);

  // Where "Rozdělit na trasy…" asks for the caps; the window starts with its own dialog. A test
  // answers through its own function.
  using TourCapsChooser = std::function<std::optional<TourCapsTexts>(const TourCapsTexts& last)>;
  void SetTourCapsChooser(TourCapsChooser chooser) { capsChooser_ = std::move(chooser); }
  // Where "Uložit trasy…" asks for the folder (the suggestion is the day's own); the window starts
  // with Qt's folder dialog. A test answers through its own function.
  using ToursFolderChooser = std::function<std::optional<QString>(const QString& suggested)>;
  void SetToursFolderChooser(ToursFolderChooser chooser) { folderChooser_ = std::move(chooser); }
  // The day split last, once "Rozdělit na trasy…" has run.
  const std::optional<DayRun>& Day() const { return day_; }
  // Makes tour K (1-based) of the day the current batch, as a double click on its row in the
  // tours view does. False, and nothing done, without such a tour or while a command runs.
  bool ChooseTour(int tour);

  // "Mapa trasy": shown in the grid's place while it is the view chosen last.
  RouteMapWidget& RouteMap() const { return *MapaTrasy; }
  bool ShowsRouteMap() const;

 signals:
  // A command that ran in the worker has ended: its results and messages are shown and the
  // commands are enabled again.
  void CommandEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Handler = void (TForm1::*)();
  // What a command does on the window's thread once its worker is done.
  using Continuation = std::function<void()>;

  // --- building the window --------------------------------------------------------------------
  void FormCreate();
  void CreateFields(QWidget* area);
  void CreateGrid(QWidget* area);
  void CreateMenu();
  // `whileBusy`: the command touches no planner and stays enabled while another one runs.
  QAction* AddCommand(QMenu* menu, const char* name, const QString& caption, Handler handler,
                      const QKeySequence& shortcut = {}, bool whileBusy = false);
  void SetTabOrder();
  void LayOutArea();
  void AcceptWorkbookDrops(QWidget* widget);
  void RestoreRemembered();

  // --- the default error report ----------------------------------------------------------------
  // Runs one command; an error that ends it is shown with its own text and goes no further.
  // Commands that touch the planner do nothing while another command runs.
  void Run(Handler handler);
  void RunWhileBusy(Handler handler);
  void ReportError(const QString& text);
  void ReportCurrentError();

  // --- the worker ------------------------------------------------------------------------------
  // Runs `work` in the worker thread and then the continuation that it returns on the window's
  // thread; an error thrown by either is reported as one that ends the command. `stoppable`: the
  // progress dialog offers "Zrušit", which raises the stop flag of the relay's hook.
  void RunInWorker(const QString& label, bool stoppable, std::function<Continuation()> work);
  void WorkerEnded();
  // Waits for a running worker and drops what it would still show (the window is closing).
  void AbandonWorker();
  void EnableCommands(bool enabled);

  // --- the commands ---------------------------------------------------------------------------
  void Action2Execute();  // "Import z xls"
  void Action1Execute();  // "Kopíruj formát xls"
  void Reset1Click();
  void Konec1Click();
  void Regaly1Click();
  void Ulice121Click();
  void Ulice21Click();
  void Ulice31Click();
  void Ulice41Click();
  void Ulice51Click();
  void Ulice61Click();
  void Ulice71Click();
  void Action4Execute();  // "Objednávky"
  void Action5Execute();  // "Pozice"
  void Optimlncesta1Click();
  void Nejkratsitrasa1Click();
  void NavratNaStart1Toggled();
  void Hodnotyobjednvky1Click();
  void ObsluhaClick();
  void Action3Execute();  // "Souřadnice hranic"
  void MapaTrasy1Click();
  void MapaSNejkratsi1Toggled();
  void UlozitMapu1Click();       // "Uložit mapu…"
  void UlozitJako1Click();       // "Uložit jako…"
  void TiskObsluhy1Click();      // "Tisk seznamu pro obsluhu…"
  void KontrolaDavky1Click();    // "Kontrola dávky"
  void RozdelitNaTrasy1Click();  // "Rozdělit na trasy…"
  void UlozitTrasy1Click();      // "Uložit trasy…"
  void TiskTras1Click();         // "Tisk všech tras…"
  void ShowTours();
  bool HasTours() const { return day_ && day_->plan && !day_->plan->tours.empty(); }
  void ChooseImportFile();
  CsvEncoding EncodingFor(const QString& path) const;
  void Oprogramu1Click();  // "O programu"

  // --- window operations ----------------------------------------------------------------------
  void ClearGrid();
  void ShowView(const GridView& view, bool shortestRoute = false);
  // The raw table of a workbook whose rows were not all taken, refused rows marked.
  void ShowImportedTable(const ImportOutcome& outcome);
  void FitColumns();
  // The grid comes back in the route map's place.
  void ShowGrid();
  RouteMapModel MapModel() const;
  // The shortest route the return-to-start choice names; null before one was computed.
  const ShortestPath* ChosenShortest() const;
  // The batch lines in the order "Data pro obsluhu" lists them.
  TSeznamd PickerLines() const;
  PickerList AssembledPickerList() const;
  void ShowBatchLines();
  void ShowAisle(int aisle);
  void ShowAisleNodes();
  void ShowShortestRoute();
  void ShowNote(const QString& text);
  void ShowImported(const ImportOutcome& outcome, const QString& path);
  void ShowWorkbookInTitle(const QString& path);
  void UpdateRecentMenu();
  void RememberFields();
  EffortParams Params() const;
  void Say(const char* text, const QString& detail = {}, MessageKind kind = MessageKind::Message);

  std::unique_ptr<TPlanner> planner_;
  std::unique_ptr<MessageSink> messages_;
  std::unique_ptr<WindowSettings> settings_;

  QLabel* zLabelCesta = nullptr;
  PathField* zSouborImportu = nullptr;
  QToolButton* VyberSouboru = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* zRychlostv = nullptr;
  QLineEdit* zDobuNaUzelU = nullptr;
  QLineEdit* zDobuNaPaletuW = nullptr;
  QLineEdit* zPocetPaletq = nullptr;
  QLineEdit* cNarocnostO = nullptr;
  QLineEdit* cDelka = nullptr;
  QLineEdit* cCas = nullptr;
  StringGrid* Tabulka = nullptr;
  QLabel* Label4 = nullptr;
  StatusNote* cPoznamka = nullptr;
  RouteMapWidget* MapaTrasy = nullptr;
  QAction* MapaSNejkratsi1 = nullptr;
  QWidget* area_ = nullptr;
  EditCommands* edit_ = nullptr;
  QAction* NavratNaStart1 = nullptr;
  QMenu* NaposledyOtevrene1 = nullptr;

  // The commands that touch the planner: disabled while one runs in the worker.
  std::vector<QAction*> plannerCommands_;

  // The command running in the worker.
  bool running_ = false;
  QFutureWatcher<Continuation>* worker_ = nullptr;
  ProgressRelay* relay_ = nullptr;
  CommandProgress* progress_ = nullptr;
  BusyCursor busy_;

  // The last shortest routes, for the status line, the return-to-start choice and the picker
  // list, which follows the shortest route while it is the route computed last.
  std::optional<ShortestRoutes> shortest_;
  bool pickerFollowsShortest_ = false;
  bool gridShowsShortest_ = false;
  int shortestEffort_ = kDefaultShortestEffort;

  // The view the grid was filled with last: its name and cell types for "Uložit jako…".
  GridView lastView_;
  // The batch check of the batch imported last.
  std::vector<RowNote> notes_;
  // What the window knows of the batch imported last, as the chain would have left it: the run
  // document of "Uložit jako… → .json". Its messages are those the window showed for this batch.
  PlanRun run_;
  // The planner's last route was laid out for the batch it holds now (a later import keeps the
  // route lock but brings other lines, which the old route does not describe).
  bool routeDescribesBatch_ = false;
  std::chrono::steady_clock::time_point commandStarted_;

  // The encoding chosen in the file dialog, and the path it was chosen with.
  CsvEncoding csvEncoding_ = CsvEncoding::kAuto;
  QString encodingPath_;

  std::unique_ptr<SaveFileChooser> saveChooser_;
  std::unique_ptr<MapFileChooser> mapChooser_;

  // The day split last, the tour that is the batch (0: none), and whether the grid shows the
  // tours.
  std::optional<DayRun> day_;
  int chosenTour_ = 0;
  QLabel* zTrasaPopis = nullptr;
  QSpinBox* zTrasa = nullptr;
  TourCapsChooser capsChooser_;
  ToursFolderChooser folderChooser_;
  // "Uložit trasy…" and "Tisk všech tras…": enabled once a day has been split.
  std::vector<QAction*> toursCommands_;
  bool gridShowsTours_ = false;
};

}  // namespace trasor
