#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>

#include "app/GridView.h"
#include "planner/Clock.h"
#include "planner/EffortParams.h"
#include "planner/TPlanner.h"
#include "shortest/ShortestRoute.h"
#include "ui/MessageSink.h"

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

namespace trasor {

class EditCommands;
class StringGrid;

// The program's one window: the import path, the four effort parameters, the three results, the
// grid that shows one list at a time, and the menu that runs every command over the planner.
// Controls and menu actions carry their object names (zSouborImportu, cDelka, Tabulka, Import,
// Optimlncesta1, ...), which is how tests find them.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // `messages` receives every message box; a null sink means real message boxes.
  explicit TForm1(Clock clock = SystemClock(), std::unique_ptr<MessageSink> messages = nullptr,
                  QWidget* parent = nullptr);
  ~TForm1() override;

  TPlanner& Planner() { return *planner_; }
  StringGrid& Grid() const { return *Tabulka; }

  // Puts the path into the path field and runs "Import z xls", as a dropped workbook does.
  void ImportFile(const QString& path);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // --- building the window --------------------------------------------------------------------
  void FormCreate();
  void CreateFields(QWidget* area);
  void CreateGrid(QWidget* area);
  void CreateMenu();
  QAction* AddCommand(QMenu* menu, const char* name, const QString& caption,
                      void (TForm1::*handler)());
  void SetTabOrder();
  void LayOutArea();
  void AcceptWorkbookDrops(QWidget* widget);

  // --- the default error report ----------------------------------------------------------------
  // Runs one command; an error that ends it is shown with its own text and goes no further.
  void Run(void (TForm1::*handler)());
  void ReportError(const QString& text);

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
  void ChooseImportFile();

  // --- window operations ----------------------------------------------------------------------
  void ClearGrid();
  void ShowView(const GridView& view, bool shortestRoute = false);
  void ShowBatchLines();
  void ShowAisle(int aisle);
  void ShowAisleNodes();
  void ShowShortestRoute();
  void ShowNote(const QString& text);
  EffortParams Params() const;
  void Say(const char* text, const QString& detail = {});

  std::unique_ptr<TPlanner> planner_;
  std::unique_ptr<MessageSink> messages_;

  QLabel* zLabelCesta = nullptr;
  QLineEdit* zSouborImportu = nullptr;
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
  QLabel* cPoznamka = nullptr;
  QWidget* area_ = nullptr;
  EditCommands* edit_ = nullptr;
  QAction* NavratNaStart1 = nullptr;

  // The last shortest routes, for the status line, the return-to-start choice and the picker
  // list, which follows the shortest route while it is the route computed last.
  std::optional<ShortestRoutes> shortest_;
  bool pickerFollowsShortest_ = false;
  bool gridShowsShortest_ = false;
};

}  // namespace trasor
