#include "ui/mTrasor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <exception>

#include "app/GridView.h"
#include "app/ImportCommand.h"
#include "data/NumberText.h"
#include "planner/Messages.h"
#include "ui/BusyCursor.h"
#include "ui/ClipboardText.h"
#include "ui/EditCommands.h"
#include "ui/ShortestRouteSummary.h"
#include "ui/StringGrid.h"
#include "ui/WorkbookFiles.h"
#include "version/Version.h"

namespace trasor {
namespace {

const QColor kMoneyGreen(192, 220, 192);

// Client area of the window as first shown, in pixels; the grid and the footer follow its size.
constexpr int kAreaWidth = 826;
constexpr int kAreaHeight = 701;
constexpr int kGridLeft = 8;
constexpr int kGridTop = 64;
constexpr int kGridRightMargin = 9;
constexpr int kGridBottomMargin = 28;  // room for the footer note under the grid
constexpr int kFooterFromBottom = 21;
constexpr int kFooterHeight = 13;

constexpr int kColumnWidths[] = {76, 117, 107, 79, 182, 64, 64, 64};

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

QFont LabelFont(bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
  font.setPointSize(10);
  font.setBold(bold);
  return font;
}

QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                    QStringLiteral("DejaVu Sans")});
  font.setPointSize(8);
  return font;
}

// The labels keep their places and widths; where the font that stands in for Arial runs wider,
// the label's font is made just small enough for the whole text to show.
QFont FittedFont(QFont font, const QString& text, int width) {
  while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text) > width)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  return font;
}

QLabel* MakeLabel(QWidget* area, const char* name, const char* text, QRect geometry,
                  const QFont& font) {
  auto* label = new QLabel(Text(text), area);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  label->setFont(FittedFont(font, label->text(), geometry.width()));
  return label;
}

QLineEdit* MakeEdit(QWidget* area, const char* name, const char* text, QRect geometry,
                    const char* hint) {
  auto* edit = new QLineEdit(Text(text), area);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(geometry);
  edit->setToolTip(Text(hint));
  edit->setTextMargins(0, 0, 0, 0);
  edit->setCursorPosition(0);
  return edit;
}

// Computed fields: the user reads them, copies from them, never types into them.
QLineEdit* MakeOutput(QWidget* area, const char* name, const char* text, QRect geometry,
                      const char* hint) {
  QLineEdit* edit = MakeEdit(area, name, text, geometry, hint);
  edit->setReadOnly(true);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, kMoneyGreen);
  edit->setPalette(palette);
  return edit;
}

}  // namespace

TForm1::TForm1(Clock clock, std::unique_ptr<MessageSink> messages, QWidget* parent)
    : QMainWindow(parent),
      planner_(std::make_unique<TPlanner>(std::move(clock))),
      messages_(messages ? std::move(messages) : std::make_unique<MessageBoxSink>(this)) {
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("TRASOR ") + QString::fromLatin1(kVersionCaption));
  setFont(WindowFont());
  setAcceptDrops(true);

  area_ = new QWidget(this);
  area_->setObjectName(QStringLiteral("Plocha"));
  area_->setAutoFillBackground(true);
  QPalette palette = area_->palette();
  palette.setColor(QPalette::Window, kMoneyGreen);
  area_->setPalette(palette);
  area_->setMinimumSize(kAreaWidth, 240);
  setCentralWidget(area_);

  CreateFields(area_);
  CreateGrid(area_);
  CreateMenu();
  SetTabOrder();

  cPoznamka = new QLabel(statusBar());
  cPoznamka->setObjectName(QStringLiteral("cPoznamka"));
  cPoznamka->setTextInteractionFlags(Qt::TextSelectableByMouse);
  statusBar()->addWidget(cPoznamka, 1);

  area_->installEventFilter(this);
  resize(kAreaWidth,
         kAreaHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
  move(245, 15);
  // Lays the area out now, not only when first shown, so the grid has its size from the start.
  layout()->activate();
  LayOutArea();
}

void TForm1::CreateFields(QWidget* area) {
  zLabelCesta = MakeLabel(area, "zLabelCesta", "Zadej cestu k importovanému souboru",
                          QRect(8, 16, 219, 16), LabelFont(false));
  QPalette black = zLabelCesta->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  zLabelCesta->setPalette(black);

  // The path field gives up the right end of its width to the file dialog button, so that both
  // keep the original field's place.
  zSouborImportu = MakeEdit(area, "zSouborImportu", "C:\\DataDoTrasor.xls", QRect(8, 32, 200, 21),
                            "Cesta k souboru se zdroji dat expediční dávky.");
  VyberSouboru = new QToolButton(area);
  VyberSouboru->setObjectName(QStringLiteral("VyberSouboru"));
  VyberSouboru->setText(QStringLiteral("…"));
  VyberSouboru->setGeometry(210, 32, 23, 21);
  VyberSouboru->setToolTip(QStringLiteral("Vybrat sešit s expediční dávkou."));
  connect(VyberSouboru, &QToolButton::clicked, this, [this] { Run(&TForm1::ChooseImportFile); });

  Label1 = MakeLabel(area, "Label1", "Celková náročnost expediční dávky", QRect(240, 16, 247, 16),
                     LabelFont(true));
  Label3 = MakeLabel(area, "Label3", " v minutách je vyjádřena vztahem:", QRect(240, 32, 233, 16),
                     LabelFont(true));
  Label2 = MakeLabel(area, "Label2", "D /  v     +   U * n +W    *    q      =   0",
                     QRect(496, 8, 192, 16), LabelFont(false));
  Label2->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  zRychlostv = MakeEdit(area, "zRychlostv", "0,2", QRect(512, 32, 25, 21),
                        "Průměrná rychlost pojezdu vozíku trasou v m/s.");
  zDobuNaUzelU = MakeEdit(area, "zDobuNaUzelU", "60", QRect(552, 32, 25, 21),
                          "Doba spotřebovaná na odbavení jedé pozice v sekundách.");
  zDobuNaPaletuW = MakeEdit(area, "zDobuNaPaletuW", "45", QRect(592, 32, 25, 21),
                            "Doba spotřebovaná na výměnu palety v sekundách.");
  zPocetPaletq = MakeEdit(area, "zPocetPaletq", "10", QRect(632, 32, 25, 21),
                          "Počet obsloužených pozic na jednu paletu.");
  cNarocnostO = MakeOutput(area, "cNarocnostO", "minut", QRect(672, 32, 57, 21),
                           "Celková náročnost expediční dávky v minutách. ");
  cDelka = MakeOutput(area, "cDelka", "Délka trasy", QRect(736, 32, 81, 21),
                      "Celková délka trasy v metrech.");
  cCas =
      MakeOutput(area, "cCas", "Čas vypočtu", QRect(736, 8, 81, 21), "Čas výpočtu poslední úlohy.");

  // The footer keeps the window's own font: one line on the order in which the commands build on
  // each other.
  Label4 = new QLabel(Text("Postup: Import z xls, Optimální cesta, pak Hodnota objednávek nebo "
                           "Data pro obsluhu; Kopíruj formát xls zkopíruje tabulku."),
                      area);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(8, 680, 465, kFooterHeight);

  for (QLineEdit* field : {zSouborImportu, zRychlostv, zDobuNaUzelU, zDobuNaPaletuW, zPocetPaletq,
                           cNarocnostO, cDelka, cCas})
    AcceptWorkbookDrops(field);
}

void TForm1::CreateGrid(QWidget* area) {
  Tabulka = new StringGrid(area);
  Tabulka->setObjectName(QStringLiteral("Tabulka"));
  Tabulka->SetColCount(8);
  Tabulka->SetRowCount(2);
  for (int c = 0; c < 8; ++c)
    Tabulka->setColumnWidth(c, kColumnWidths[c]);
  Tabulka->setGeometry(kGridLeft, kGridTop, 809, 609);
  AcceptWorkbookDrops(Tabulka->viewport());
}

QAction* TForm1::AddCommand(QMenu* menu, const char* name, const QString& caption,
                            void (TForm1::*handler)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, [this, handler] { Run(handler); });
  return action;
}

void TForm1::CreateMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("Menu"));

  QMenu* soubor = bar->addMenu(QStringLiteral("Soubor"));
  soubor->setObjectName(QStringLiteral("Soubor1"));
  AddCommand(soubor, "Import", QStringLiteral("Import z xls"), &TForm1::Action2Execute);
  AddCommand(soubor, "Kopiruj", QStringLiteral("Kopíruj formát xls"), &TForm1::Action1Execute);
  AddCommand(soubor, "Reset1", QStringLiteral("Reset"), &TForm1::Reset1Click);
  AddCommand(soubor, "Konec1", QStringLiteral("Konec"), &TForm1::Konec1Click);

  QMenu* upravy = bar->addMenu(QStringLiteral("Úpravy"));
  upravy->setObjectName(QStringLiteral("Upravy1"));
  edit_ = new EditCommands(this);
  upravy->addAction(edit_->Copy());
  upravy->addAction(edit_->Cut());
  upravy->addAction(edit_->Paste());
  upravy->setToolTipsVisible(true);

  QMenu* grafy = bar->addMenu(QStringLiteral("Grafy"));
  grafy->setObjectName(QStringLiteral("Grafy1"));
  AddCommand(grafy, "Regaly1", QStringLiteral("Mimo ulice"), &TForm1::Regaly1Click);
  AddCommand(grafy, "Ulice121", QStringLiteral("Ulice 1"), &TForm1::Ulice121Click);
  AddCommand(grafy, "Ulice21", QStringLiteral("Ulice 2"), &TForm1::Ulice21Click);
  AddCommand(grafy, "Ulice31", QStringLiteral("Ulice 3"), &TForm1::Ulice31Click);
  AddCommand(grafy, "Ulice41", QStringLiteral("Ulice 4"), &TForm1::Ulice41Click);
  AddCommand(grafy, "Ulice51", QStringLiteral("Ulice 5"), &TForm1::Ulice51Click);
  AddCommand(grafy, "Ulice61", QStringLiteral("Ulice 6"), &TForm1::Ulice61Click);
  AddCommand(grafy, "Ulice71", QStringLiteral("Ulice 7"), &TForm1::Ulice71Click);

  QMenu* data = bar->addMenu(QStringLiteral("Data"));
  data->setObjectName(QStringLiteral("Data1"));
  data->menuAction()->setStatusTip(QStringLiteral("Zorazí data dávky v gridu."));
  data->menuAction()->setToolTip(QStringLiteral("Zorazí data dávky v gridu."));
  AddCommand(data, "Objednvky1", QStringLiteral("Objednávky"), &TForm1::Action4Execute);
  AddCommand(data, "Pozice1", QStringLiteral("Pozice"), &TForm1::Action5Execute);
  AddCommand(data, "Optimlncesta1", QStringLiteral("Optimální cesta"), &TForm1::Optimlncesta1Click);
  AddCommand(data, "Nejkratsitrasa1", QStringLiteral("Nejkratší trasa"),
             &TForm1::Nejkratsitrasa1Click);
  NavratNaStart1 = data->addAction(QStringLiteral("Nejkratší trasa s návratem na start"));
  NavratNaStart1->setObjectName(QStringLiteral("NavratNaStart1"));
  NavratNaStart1->setCheckable(true);
  NavratNaStart1->setStatusTip(
      QStringLiteral("Nejkratší trasa se vrací na start; jinak končí u poslední pozice."));
  connect(NavratNaStart1, &QAction::toggled, this, [this] { Run(&TForm1::NavratNaStart1Toggled); });
  AddCommand(data, "Hodnotyobjednvky1", QStringLiteral("Hodnota objednávek"),
             &TForm1::Hodnotyobjednvky1Click);
  AddCommand(data, "Obsluha", QStringLiteral("Data pro obsluhu"), &TForm1::ObsluhaClick);

  QAction* hranice = bar->addAction(QStringLiteral("Souřadnice hranic"));
  hranice->setObjectName(QStringLiteral("Grafhranice1"));
  connect(hranice, &QAction::triggered, this, [this] { Run(&TForm1::Action3Execute); });

  // The shortcuts work from every field, also while the menu is closed.
  addActions({edit_->Copy(), edit_->Cut(), edit_->Paste()});
}

void TForm1::SetTabOrder() {
  setTabOrder(zSouborImportu, VyberSouboru);
  setTabOrder(VyberSouboru, Tabulka);
  setTabOrder(Tabulka, cDelka);
  setTabOrder(cDelka, cCas);
  setTabOrder(cCas, zRychlostv);
  setTabOrder(zRychlostv, zDobuNaUzelU);
  setTabOrder(zDobuNaUzelU, zDobuNaPaletuW);
  setTabOrder(zDobuNaPaletuW, zPocetPaletq);
  setTabOrder(zPocetPaletq, cNarocnostO);
}

// The fields keep their places; the grid takes the rest of the area and the footer stays under it.
void TForm1::LayOutArea() {
  const int width = area_->width();
  const int height = area_->height();
  Tabulka->setGeometry(kGridLeft, kGridTop, width - kGridLeft - kGridRightMargin,
                       height - kGridTop - kGridBottomMargin);
  Label4->setGeometry(kGridLeft, height - kFooterFromBottom, width - 2 * kGridLeft, kFooterHeight);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_ && event->type() == QEvent::Resize) {
    LayOutArea();
    return false;
  }
  // A workbook dropped on a field or on the grid is imported like one dropped on the window,
  // instead of its path being typed into the field under the mouse.
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDragMoveEvent*>(event);
    if (drag->mimeData() != nullptr && !DroppedWorkbookPath(*drag->mimeData()).isEmpty()) {
      drag->acceptProposedAction();
      return true;
    }
  } else if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (drop->mimeData() != nullptr && !DroppedWorkbookPath(*drop->mimeData()).isEmpty()) {
      dropEvent(drop);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::AcceptWorkbookDrops(QWidget* widget) {
  widget->installEventFilter(this);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() != nullptr && !DroppedWorkbookPath(*event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString path =
      event->mimeData() != nullptr ? DroppedWorkbookPath(*event->mimeData()) : QString();
  if (path.isEmpty())
    return;
  event->acceptProposedAction();
  // The import opens message boxes; they wait until the drag and drop has finished.
  QTimer::singleShot(0, this, [this, path] { ImportFile(path); });
}

void TForm1::ImportFile(const QString& path) {
  zSouborImportu->setText(path);
  Run(&TForm1::Action2Execute);
}

// --- the default error report ------------------------------------------------------------------

void TForm1::Run(void (TForm1::*handler)()) {
  try {
    (this->*handler)();
  } catch (const std::exception& error) {
    ReportError(QString::fromUtf8(error.what()));
  } catch (...) {
    ReportError(QStringLiteral("Neznámá chyba."));
  }
}

void TForm1::ReportError(const QString& text) {
  try {
    messages_->Show(MessageKind::Error, text, QString());
  } catch (...) {
    // Nothing may leave a slot; a sink that cannot show the error has nothing left to tell.
  }
}

void TForm1::Say(const char* text, const QString& detail) {
  messages_->Show(MessageKind::Message, Text(text), detail);
}

// --- window operations -------------------------------------------------------------------------

void TForm1::ClearGrid() {
  Tabulka->ClearCells();
  gridShowsShortest_ = false;
}

void TForm1::ShowView(const GridView& view, bool shortestRoute) {
  Tabulka->ShowView(view);
  gridShowsShortest_ = shortestRoute;
}

void TForm1::ShowBatchLines() {
  ShowView(BatchLinesView(planner_->BatchLines()));
}

EffortParams TForm1::Params() const {
  EffortParams params;
  params.v = zRychlostv->text().toStdString();
  params.U = zDobuNaUzelU->text().toStdString();
  params.W = zDobuNaPaletuW->text().toStdString();
  params.q = zPocetPaletq->text().toStdString();
  return params;
}

void TForm1::ShowNote(const QString& text) {
  cPoznamka->setText(text);
  cPoznamka->setToolTip(text);
}

// --- the commands ------------------------------------------------------------------------------

void TForm1::Action2Execute() {
  planner_->StartTimer();
  BusyCursor busy;
  busy.Show();
  const std::string path = zSouborImportu->text().toStdString();
  // The reader works from the file alone, so the grid is emptied first and gets the table only
  // when the whole workbook was read.
  ClearGrid();
  ImportOutcome outcome = RunImport(*planner_, path);
  if (outcome.kind == ImportOutcome::Kind::Failed) {
    busy.Restore();
    Say(messages::kImportFailed, Text(outcome.reason));
    return;
  }
  // The batch has changed: routes worked out for the previous one no longer describe it.
  shortest_.reset();
  pickerFollowsShortest_ = false;
  Tabulka->SetTable(outcome.grid);
  if (outcome.kind == ImportOutcome::Kind::Imported) {
    busy.Restore();
    cCas->setText(Text(planner_->StopTimer()));
    Say(messages::kImportOk);
    ClearGrid();
    ShowBatchLines();
    return;
  }
  busy.Restore();
  Say(messages::kImportWarning);
}

void TForm1::Action1Execute() {
  QGuiApplication::clipboard()->setText(Text(ClipboardText(Tabulka->Table())));
}

void TForm1::Reset1Click() {
  ClearGrid();
  planner_->Reset();
  Tabulka->SetRowCount(2);
  cDelka->setText(QStringLiteral("Délka cesty"));
  cCas->setText(QStringLiteral("Čas výpočtu"));
  cNarocnostO->setText(QStringLiteral("minut"));
  shortest_.reset();
  pickerFollowsShortest_ = false;
  ShowNote(QString());
}

void TForm1::Konec1Click() {
  close();
}

void TForm1::ShowAisle(int aisle) {
  planner_->SetSelectedAisle(aisle);
  ShowAisleNodes();
}

void TForm1::Regaly1Click() {
  ShowAisle(0);
}
void TForm1::Ulice121Click() {
  ShowAisle(1);
}
void TForm1::Ulice21Click() {
  ShowAisle(2);
}
void TForm1::Ulice31Click() {
  ShowAisle(3);
}
void TForm1::Ulice41Click() {
  ShowAisle(4);
}
void TForm1::Ulice51Click() {
  ShowAisle(5);
}
void TForm1::Ulice61Click() {
  ShowAisle(6);
}
void TForm1::Ulice71Click() {
  ShowAisle(7);
}

void TForm1::ShowAisleNodes() {
  planner_->StartTimer();
  bool builtHere = false;
  if (planner_->Positions().Count() == 0) {
    planner_->BuildNodes();
    builtHere = true;
  }
  ShowView(AisleView(planner_->Positions(), planner_->SelectedAisle()));
  if (builtHere)
    planner_->Positions().Clear();
  cCas->setText(Text(planner_->StopTimer()));
}

void TForm1::Action4Execute() {
  ClearGrid();
  ShowBatchLines();
}

void TForm1::Action5Execute() {
  planner_->StartTimer();
  BusyCursor busy;
  busy.Show();
  ClearGrid();
  planner_->Positions().Clear();
  planner_->BuildNodes();
  const int nodes = planner_->Positions().Count();
  ShowView(NodesView(planner_->Positions()));
  busy.Restore();
  planner_->Positions().Clear();
  cCas->setText(Text(planner_->StopTimer()));
  if (nodes == 0)
    Say(messages::kNoNodes);
}

void TForm1::Optimlncesta1Click() {
  planner_->StartTimer();
  BusyCursor busy;
  busy.Show();
  std::optional<RouteResult> result = planner_->ComputeRoute();
  if (!result) {
    Say(messages::kRouteLocked);
  } else {
    pickerFollowsShortest_ = false;
    ClearGrid();
    ShowView(RouteView(result->route));
    cDelka->setText(Text(FormatInt(planner_->RouteLength()) + " m"));
    // Positions that no route reaches are named, not dropped in silence; the note is shown
    // before the effort, which may still fail on a parameter.
    if (result->notOnRoute.empty()) {
      ShowNote(QString());
    } else {
      QString note = QStringLiteral("Mimo trasu (%1):").arg(result->notOnRoute.size());
      for (const std::string& address : result->notOnRoute)
        note += QLatin1Char(' ') + Text(address);
      ShowNote(note);
    }
    const float effort = planner_->BatchEffort(Params());
    cNarocnostO->setText(Text(FormatReal(effort) + " min"));
  }
  busy.Restore();
  cCas->setText(Text(planner_->StopTimer()));
}

void TForm1::ShowShortestRoute() {
  const ShortestPath& path = NavratNaStart1->isChecked() ? shortest_->roundTrip : shortest_->open;
  ClearGrid();
  ShowView(ShortestRouteView(path), true);
}

void TForm1::Nejkratsitrasa1Click() {
  planner_->StartTimer();
  BusyCursor busy;
  busy.Show();
  shortest_ = planner_->ComputeShortestRoute(Params());
  pickerFollowsShortest_ = true;
  ShowShortestRoute();
  ShowNote(Text(ShortestRouteSummary(*shortest_, planner_->RouteReady() == 1)));
  busy.Restore();
  cCas->setText(Text(planner_->StopTimer()));
}

// The choice shows the other shortest route at once when the grid shows one; it needs no new
// computation, both were worked out together.
void TForm1::NavratNaStart1Toggled() {
  if (shortest_ && gridShowsShortest_)
    ShowShortestRoute();
}

void TForm1::Hodnotyobjednvky1Click() {
  planner_->StartTimer();
  if (planner_->RouteLocked() != 1) {
    Say(messages::kRouteFirstOrders);
    return;
  }
  BusyCursor busy;
  busy.Show();
  ClearGrid();
  planner_->RankOrders(Params());
  ShowView(SavingsView(planner_->Orders()));
  busy.Restore();
  cCas->setText(Text(planner_->StopTimer()));
}

void TForm1::ObsluhaClick() {
  planner_->StartTimer();
  if (planner_->RouteReady() != 1) {
    Say(messages::kRouteFirstPicker);
    return;
  }
  BusyCursor busy;
  busy.Show();
  // While the shortest route is the one computed last, the picker walks it; otherwise the batch
  // lines are in the planner's route order already.
  if (pickerFollowsShortest_ && shortest_) {
    const ShortestPath& path = NavratNaStart1->isChecked() ? shortest_->roundTrip : shortest_->open;
    ShowView(PickerView(LinesInPathOrder(planner_->BatchLines(), path)));
  } else {
    ShowView(PickerView(planner_->BatchLines()));
  }
  busy.Restore();
  cCas->setText(Text(planner_->StopTimer()));
}

void TForm1::Action3Execute() {
  planner_->StartTimer();
  ShowView(MapView(planner_->Map()));
  cCas->setText(Text(planner_->StopTimer()));
}

void TForm1::ChooseImportFile() {
  const QFileInfo current(zSouborImportu->text());
  const QString start = current.exists() ? current.absolutePath() : QString();
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Import expediční dávky"),
                                                    start, WorkbookFileFilter());
  if (!path.isEmpty())
    zSouborImportu->setText(QDir::toNativeSeparators(path));
}

}  // namespace trasor
