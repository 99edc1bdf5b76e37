#include "ui/mTrasor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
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
#include <QMessageBox>
#include <QMimeData>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <exception>
#include <iterator>
#include <sstream>

#include "app/CheckView.h"
#include "app/GridView.h"
#include "app/ImportCommand.h"
#include "app/PickerList.h"
#include "app/RowNoteText.h"
#include "app/RunDocument.h"
#include "app/ShortestRouteView.h"
#include "app/ToursFolder.h"
#include "app/ToursView.h"
#include "data/Errors.h"
#include "data/NumberText.h"
#include "drawing/RouteMapModel.h"
#include "drawing/RouteMapPainter.h"
#include "export/ViewFile.h"
#include "planner/Messages.h"
#include "print/PickerSheet.h"
#include "ui/AboutBox.h"
#include "ui/ClipboardText.h"
#include "ui/ColumnFitting.h"
#include "ui/CommandProgress.h"
#include "ui/CzechFileDialog.h"
#include "ui/EditCommands.h"
#include "ui/PathField.h"
#include "ui/PrintPickerList.h"
#include "ui/ProgressRelay.h"
#include "ui/RouteMapWidget.h"
#include "ui/SaveMapDialog.h"
#include "ui/SaveViewDialog.h"
#include "ui/ShortestRouteSummary.h"
#include "ui/StatusNote.h"
#include "ui/StringGrid.h"
#include "ui/WorkbookFileDialog.h"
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

// Rows that the row rules refused, in the raw table shown after the warning: a light red that
// black text stays legible on (the cells keep their texts, so the copy is still the table).
const QColor kRefusedRow(255, 199, 206);

// The texts the fields start with on the very first start.
constexpr const char* kFirstPath = "C:\\DataDoTrasor.xls";
constexpr const char* kFirstV = "0,2";
constexpr const char* kFirstU = "60";
constexpr const char* kFirstW = "45";
constexpr const char* kFirstQ = "10";

constexpr int kRecentMenuWidth = 420;  // pixels a recent workbook's path may take in the menu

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

QString Caption() {
  return QStringLiteral("TRASOR ") + QString::fromLatin1(kVersionCaption);
}

// A file name for what is saved: the workbook's base name and what the file holds.
QString SuggestedFileName(const std::string& workbook, const char* what, const char* suffix) {
  const QString base = QFileInfo(Text(workbook)).completeBaseName();
  return (base.isEmpty() ? QString() : base + QLatin1Char('-')) + Text(what) + QLatin1Char('.') +
         Text(suffix);
}

// The route command's results, worked out in the worker: the route (nullopt when refused) and the
// batch effort, or the error that the effort ended with. The effort is shown after the route, so
// its error is held until the route is on the screen.
struct RouteWork {
  std::optional<RouteResult> result;
  float effortMin = 0;
  std::exception_ptr effortError;
};

}  // namespace

TForm1::TForm1(Clock clock, std::unique_ptr<MessageSink> messages,
               std::unique_ptr<WindowSettings> settings, QWidget* parent)
    : QMainWindow(parent),
      planner_(std::make_unique<TPlanner>(std::move(clock))),
      messages_(messages ? std::move(messages) : std::make_unique<MessageBoxSink>(this)),
      settings_(settings ? std::move(settings) : std::make_unique<WindowSettings>()),
      saveChooser_(std::make_unique<FileDialogChooser>(this)),
      mapChooser_(std::make_unique<MapFileDialogChooser>(this)) {
  FormCreate();
}

// A command still running in the worker uses the planner: it is stopped where it can stop and
// waited for before the planner goes.
TForm1::~TForm1() {
  AbandonWorker();
}

void TForm1::FormCreate() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Caption());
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

  cPoznamka = new StatusNote(statusBar());
  cPoznamka->setObjectName(QStringLiteral("cPoznamka"));
  statusBar()->addWidget(cPoznamka, 1);
  // "Trasa": which tour of the day split last is the batch; hidden until a day is split.
  zTrasaPopis = new QLabel(QStringLiteral("Trasa"), statusBar());
  zTrasa = new QSpinBox(statusBar());
  zTrasa->setObjectName(QStringLiteral("zTrasa"));
  statusBar()->addPermanentWidget(zTrasaPopis);
  statusBar()->addPermanentWidget(zTrasa);
  zTrasaPopis->hide();
  zTrasa->hide();
  connect(zTrasa, &QSpinBox::valueChanged, this, [this](int tour) {
    if (!ChooseTour(tour)) {
      const QSignalBlocker quiet(zTrasa);
      zTrasa->setValue(chosenTour_);
    }
  });

  relay_ = new ProgressRelay(this);
  progress_ = new CommandProgress(this);
  connect(relay_, &ProgressRelay::Progress, progress_, &CommandProgress::Report);

  area_->installEventFilter(this);
  resize(kAreaWidth,
         kAreaHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
  move(245, 15);
  RestoreRemembered();
  // Lays the area out now, not only when first shown, so the grid has its size from the start.
  layout()->activate();
  LayOutArea();
}

// The very first start keeps the first texts and places; later starts take what was remembered.
void TForm1::RestoreRemembered() {
  const RememberedFields fields = settings_->Fields(
      {Text(kFirstPath), Text(kFirstV), Text(kFirstU), Text(kFirstW), Text(kFirstQ)});
  zSouborImportu->setText(fields.path);
  zRychlostv->setText(fields.v);
  zDobuNaUzelU->setText(fields.U);
  zDobuNaPaletuW->setText(fields.W);
  zPocetPaletq->setText(fields.q);
  // The path keeps its cursor at the end, where the file name is, for when the field has the focus.
  for (QLineEdit* field : {zRychlostv, zDobuNaUzelU, zDobuNaPaletuW, zPocetPaletq})
    field->setCursorPosition(0);
  const QByteArray geometry = settings_->Geometry();
  if (!geometry.isEmpty())
    restoreGeometry(geometry);
  UpdateRecentMenu();
}

void TForm1::RememberFields() {
  settings_->RememberFields({zSouborImportu->text(), zRychlostv->text(), zDobuNaUzelU->text(),
                             zDobuNaPaletuW->text(), zPocetPaletq->text()});
}

void TForm1::CreateFields(QWidget* area) {
  zLabelCesta = MakeLabel(area, "zLabelCesta", "Zadej cestu k importovanému souboru",
                          QRect(8, 16, 219, 16), LabelFont(false));
  QPalette black = zLabelCesta->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  zLabelCesta->setPalette(black);

  // The path field gives up the right end of its width to the file dialog button, so that both
  // keep the original field's place.
  zSouborImportu =
      new PathField(Text(kFirstPath), Text("Cesta k souboru se zdroji dat expediční dávky."), area);
  zSouborImportu->setObjectName(QStringLiteral("zSouborImportu"));
  zSouborImportu->setGeometry(8, 32, 200, 21);
  zSouborImportu->setTextMargins(0, 0, 0, 0);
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

  zRychlostv = MakeEdit(area, "zRychlostv", kFirstV, QRect(512, 32, 25, 21),
                        "Průměrná rychlost pojezdu vozíku trasou v m/s.");
  zDobuNaUzelU = MakeEdit(area, "zDobuNaUzelU", kFirstU, QRect(552, 32, 25, 21),
                          "Doba spotřebovaná na odbavení jedé pozice v sekundách.");
  zDobuNaPaletuW = MakeEdit(area, "zDobuNaPaletuW", kFirstW, QRect(592, 32, 25, 21),
                            "Doba spotřebovaná na výměnu palety v sekundách.");
  zPocetPaletq = MakeEdit(area, "zPocetPaletq", kFirstQ, QRect(632, 32, 25, 21),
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

  for (QLineEdit* field : {static_cast<QLineEdit*>(zSouborImportu), zRychlostv, zDobuNaUzelU,
                           zDobuNaPaletuW, zPocetPaletq, cNarocnostO, cDelka, cCas})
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
  // A double click on a tour's row makes that tour the batch: grid row 1 (the view's row 0, under
  // the header row) is tour 1.
  connect(Tabulka, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& cell) {
    if (gridShowsTours_ && cell.isValid())
      ChooseTour(cell.row() + 1);
  });
  // "Mapa trasy" takes the grid's place while it is shown.
  MapaTrasy = new RouteMapWidget(area);
  MapaTrasy->setGeometry(Tabulka->geometry());
  MapaTrasy->hide();
  AcceptWorkbookDrops(MapaTrasy);
}

QAction* TForm1::AddCommand(QMenu* menu, const char* name, const QString& caption, Handler handler,
                            const QKeySequence& shortcut, bool whileBusy) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(shortcut);
  if (whileBusy) {
    connect(action, &QAction::triggered, this, [this, handler] { RunWhileBusy(handler); });
  } else {
    connect(action, &QAction::triggered, this, [this, handler] { Run(handler); });
    plannerCommands_.push_back(action);
  }
  // The shortcuts work from every field, also while the menu is closed.
  if (!shortcut.isEmpty())
    addAction(action);
  return action;
}

// The captions are the menu's own; the & only marks the letter that opens an item with Alt (on
// the menu bar) or by itself (in an open menu).
void TForm1::CreateMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("Menu"));

  QMenu* soubor = bar->addMenu(QStringLiteral("&Soubor"));
  soubor->setObjectName(QStringLiteral("Soubor1"));
  AddCommand(soubor, "Import", QStringLiteral("&Import z xls"), &TForm1::Action2Execute,
             QKeySequence(Qt::CTRL | Qt::Key_O));
  NaposledyOtevrene1 = soubor->addMenu(QStringLiteral("&Naposledy otevřené"));
  NaposledyOtevrene1->setObjectName(QStringLiteral("NaposledyOtevrene1"));
  AddCommand(soubor, "UlozitJako1", QStringLiteral("&Uložit jako…"), &TForm1::UlozitJako1Click,
             QKeySequence(Qt::CTRL | Qt::Key_S));
  AddCommand(soubor, "TiskObsluhy1", QStringLiteral("&Tisk seznamu pro obsluhu…"),
             &TForm1::TiskObsluhy1Click, QKeySequence(Qt::CTRL | Qt::Key_P));
  AddCommand(soubor, "Kopiruj", QStringLiteral("&Kopíruj formát xls"), &TForm1::Action1Execute,
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), true);
  AddCommand(soubor, "Reset1", QStringLiteral("&Reset"), &TForm1::Reset1Click,
             QKeySequence(Qt::CTRL | Qt::Key_R));
  AddCommand(soubor, "Konec1", QStringLiteral("Kon&ec"), &TForm1::Konec1Click,
             QKeySequence(Qt::CTRL | Qt::Key_Q), true);

  QMenu* upravy = bar->addMenu(QStringLiteral("Ú&pravy"));
  upravy->setObjectName(QStringLiteral("Upravy1"));
  edit_ = new EditCommands(this);
  upravy->addAction(edit_->Copy());
  upravy->addAction(edit_->Cut());
  upravy->addAction(edit_->Paste());
  upravy->setToolTipsVisible(true);

  QMenu* grafy = bar->addMenu(QStringLiteral("&Grafy"));
  grafy->setObjectName(QStringLiteral("Grafy1"));
  AddCommand(grafy, "Regaly1", QStringLiteral("&Mimo ulice"), &TForm1::Regaly1Click);
  AddCommand(grafy, "Ulice121", QStringLiteral("Ulice &1"), &TForm1::Ulice121Click);
  AddCommand(grafy, "Ulice21", QStringLiteral("Ulice &2"), &TForm1::Ulice21Click);
  AddCommand(grafy, "Ulice31", QStringLiteral("Ulice &3"), &TForm1::Ulice31Click);
  AddCommand(grafy, "Ulice41", QStringLiteral("Ulice &4"), &TForm1::Ulice41Click);
  AddCommand(grafy, "Ulice51", QStringLiteral("Ulice &5"), &TForm1::Ulice51Click);
  AddCommand(grafy, "Ulice61", QStringLiteral("Ulice &6"), &TForm1::Ulice61Click);
  AddCommand(grafy, "Ulice71", QStringLiteral("Ulice &7"), &TForm1::Ulice71Click);
  AddCommand(grafy, "MapaTrasy1", QStringLiteral("Mapa &trasy"), &TForm1::MapaTrasy1Click);
  MapaSNejkratsi1 = grafy->addAction(QStringLiteral("Mapa s &nejkratší trasou"));
  MapaSNejkratsi1->setObjectName(QStringLiteral("MapaSNejkratsi1"));
  MapaSNejkratsi1->setCheckable(true);
  MapaSNejkratsi1->setChecked(true);
  MapaSNejkratsi1->setStatusTip(
      QStringLiteral("Mapa trasy ukazuje i nejkratší trasu, když byla spočtena."));
  // Only what the map draws changes, no planner is read: the choice may change while a command
  // runs.
  connect(MapaSNejkratsi1, &QAction::toggled, this,
          [this] { RunWhileBusy(&TForm1::MapaSNejkratsi1Toggled); });
  AddCommand(grafy, "UlozitMapu1", QStringLiteral("&Uložit mapu…"), &TForm1::UlozitMapu1Click);

  QMenu* data = bar->addMenu(QStringLiteral("&Data"));
  data->setObjectName(QStringLiteral("Data1"));
  data->menuAction()->setStatusTip(QStringLiteral("Zorazí data dávky v gridu."));
  data->menuAction()->setToolTip(QStringLiteral("Zorazí data dávky v gridu."));
  AddCommand(data, "Objednvky1", QStringLiteral("&Objednávky"), &TForm1::Action4Execute);
  AddCommand(data, "Pozice1", QStringLiteral("&Pozice"), &TForm1::Action5Execute);
  AddCommand(data, "KontrolaDavky1", QStringLiteral("&Kontrola dávky"),
             &TForm1::KontrolaDavky1Click);
  AddCommand(data, "Optimlncesta1", QStringLiteral("Optimální &cesta"), &TForm1::Optimlncesta1Click,
             QKeySequence(Qt::Key_F5));
  AddCommand(data, "Nejkratsitrasa1", QStringLiteral("Nejkratší &trasa"),
             &TForm1::Nejkratsitrasa1Click, QKeySequence(Qt::Key_F8));
  NavratNaStart1 = data->addAction(QStringLiteral("Nejkratší trasa s &návratem na start"));
  NavratNaStart1->setObjectName(QStringLiteral("NavratNaStart1"));
  NavratNaStart1->setCheckable(true);
  NavratNaStart1->setStatusTip(
      QStringLiteral("Nejkratší trasa se vrací na start; jinak končí u poslední pozice."));
  // Only the window's own copy of the routes is read: the choice may change while a command runs.
  connect(NavratNaStart1, &QAction::toggled, this,
          [this] { RunWhileBusy(&TForm1::NavratNaStart1Toggled); });
  AddCommand(data, "Hodnotyobjednvky1", QStringLiteral("&Hodnota objednávek"),
             &TForm1::Hodnotyobjednvky1Click, QKeySequence(Qt::Key_F6));
  AddCommand(data, "Obsluha", QStringLiteral("&Data pro obsluhu"), &TForm1::ObsluhaClick,
             QKeySequence(Qt::Key_F7));
  AddCommand(data, "RozdelitNaTrasy1", QStringLiteral("&Rozdělit na trasy…"),
             &TForm1::RozdelitNaTrasy1Click);
  toursCommands_ = {
      AddCommand(data, "UlozitTrasy1", QStringLiteral("&Uložit trasy…"),
                 &TForm1::UlozitTrasy1Click),
      AddCommand(data, "TiskTras1", QStringLiteral("Tisk &všech tras…"), &TForm1::TiskTras1Click)};
  for (QAction* action : toursCommands_)
    action->setEnabled(false);

  QAction* hranice = bar->addAction(QStringLiteral("Souřadnice &hranic"));
  hranice->setObjectName(QStringLiteral("Grafhranice1"));
  connect(hranice, &QAction::triggered, this, [this] { Run(&TForm1::Action3Execute); });
  plannerCommands_.push_back(hranice);

  QMenu* napoveda = bar->addMenu(QStringLiteral("&Nápověda"));
  napoveda->setObjectName(QStringLiteral("Napoveda1"));
  AddCommand(napoveda, "Oprogramu1", QStringLiteral("&O programu"), &TForm1::Oprogramu1Click,
             QKeySequence(Qt::Key_F1), true);

  addActions({edit_->Copy(), edit_->Cut(), edit_->Paste()});
}

void TForm1::UpdateRecentMenu() {
  NaposledyOtevrene1->clear();
  const QStringList recent = settings_->RecentWorkbooks();
  const QFontMetrics metrics(NaposledyOtevrene1->font());
  for (int i = 0; i < recent.size(); ++i) {
    const QString& path = recent[i];
    QString shown =
        metrics.elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, kRecentMenuWidth);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = NaposledyOtevrene1->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    action->setObjectName(QStringLiteral("Naposledy%1").arg(i + 1));
    action->setData(path);
    action->setStatusTip(path);
    action->setToolTip(path);
    action->setEnabled(!running_);
    connect(action, &QAction::triggered, this, [this, path] { ImportFile(path); });
  }
  NaposledyOtevrene1->setToolTipsVisible(true);
  NaposledyOtevrene1->menuAction()->setEnabled(!recent.isEmpty());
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
  MapaTrasy->setGeometry(Tabulka->geometry());
  Label4->setGeometry(kGridLeft, height - kFooterFromBottom, width - 2 * kGridLeft, kFooterHeight);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_ && event->type() == QEvent::Resize) {
    LayOutArea();
    return false;
  }
  // A workbook dropped on a field or on the grid is imported like one dropped on the window,
  // instead of its path being typed into the field under the mouse. While a command runs, the
  // drop is refused, and no path is typed either.
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDragMoveEvent*>(event);
    if (drag->mimeData() != nullptr && !DroppedWorkbookPath(*drag->mimeData()).isEmpty()) {
      if (running_)
        drag->ignore();
      else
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
  if (!running_ && event->mimeData() != nullptr &&
      !DroppedWorkbookPath(*event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString path =
      event->mimeData() != nullptr ? DroppedWorkbookPath(*event->mimeData()) : QString();
  if (path.isEmpty() || running_) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // The import opens message boxes; they wait until the drag and drop has finished.
  QTimer::singleShot(0, this, [this, path] { ImportFile(path); });
}

bool TForm1::ImportFile(const QString& path) {
  if (running_)
    return false;
  zSouborImportu->setText(path);
  Run(&TForm1::Action2Execute);
  return true;
}

void TForm1::SetProgressDelay(std::chrono::milliseconds delay) {
  progress_->SetDelay(delay);
}

void TForm1::SetSaveFileChooser(std::unique_ptr<SaveFileChooser> chooser) {
  if (chooser)
    saveChooser_ = std::move(chooser);
}

void TForm1::SetMapFileChooser(std::unique_ptr<MapFileChooser> chooser) {
  if (chooser)
    mapChooser_ = std::move(chooser);
}

bool TForm1::ShowsRouteMap() const {
  return !MapaTrasy->isHidden();
}

// Closing stops a running shortest route where it can stop and waits for a running command, whose
// results are no longer shown; what the fields hold is remembered for the next start.
void TForm1::closeEvent(QCloseEvent* event) {
  AbandonWorker();
  RememberFields();
  settings_->RememberGeometry(saveGeometry());
  settings_->Sync();
  QMainWindow::closeEvent(event);
}

// --- the default error report ------------------------------------------------------------------

void TForm1::Run(Handler handler) {
  if (running_)
    return;
  RunWhileBusy(handler);
}

void TForm1::RunWhileBusy(Handler handler) {
  try {
    (this->*handler)();
  } catch (...) {
    // The hourglass of a command that did not reach its worker goes with the error.
    if (!running_)
      busy_.Restore();
    ReportCurrentError();
  }
}

void TForm1::ReportCurrentError() {
  try {
    throw;
  } catch (const std::exception& error) {
    ReportError(QString::fromUtf8(error.what()));
  } catch (...) {
    ReportError(QStringLiteral("Neznámá chyba."));
  }
}

void TForm1::ReportError(const QString& text) {
  run_.messages.push_back(text.toStdString());
  run_.error = text.toStdString();
  try {
    messages_->Show(MessageKind::Error, text, QString());
  } catch (...) {
    // Nothing may leave a slot; a sink that cannot show the error has nothing left to tell.
  }
}

void TForm1::Say(const char* text, const QString& detail, MessageKind kind) {
  run_.messages.emplace_back(text);
  messages_->Show(kind, Text(text), detail);
}

// --- the worker --------------------------------------------------------------------------------

void TForm1::RunInWorker(const QString& label, bool stoppable, std::function<Continuation()> work) {
  running_ = true;
  commandStarted_ = std::chrono::steady_clock::now();
  EnableCommands(false);
  relay_->Rearm();
  progress_->Begin(label, stoppable ? std::function<void()>([this] { relay_->RequestStop(); })
                                    : std::function<void()>());
  worker_ = new QFutureWatcher<Continuation>(this);
  connect(worker_, &QFutureWatcherBase::finished, this, &TForm1::WorkerEnded);
  // The work's error travels to the window's thread inside the continuation.
  worker_->setFuture(QtConcurrent::run([work = std::move(work)]() -> Continuation {
    try {
      return work();
    } catch (...) {
      return [error = std::current_exception()] { std::rethrow_exception(error); };
    }
  }));
}

void TForm1::WorkerEnded() {
  QFutureWatcher<Continuation>* worker = std::exchange(worker_, nullptr);
  if (worker == nullptr)
    return;
  const Continuation next = worker->result();
  worker->deleteLater();
  progress_->End();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - commandStarted_).count();
  // The command stays the running one until its results and messages are shown: a message box
  // runs the event loop, and no other command may start under it.
  try {
    next();
  } catch (...) {
    busy_.Restore();
    ReportCurrentError();
  }
  // The import starts the batch's run afresh, so its own time is counted after it.
  run_.elapsedSeconds += seconds;
  busy_.Restore();
  running_ = false;
  EnableCommands(true);
  emit CommandEnded();
}

void TForm1::AbandonWorker() {
  QFutureWatcher<Continuation>* worker = std::exchange(worker_, nullptr);
  if (worker == nullptr)
    return;
  relay_->RequestStop();
  disconnect(worker, nullptr, this, nullptr);
  worker->waitForFinished();
  delete worker;
  progress_->End();
  busy_.Restore();
  running_ = false;
  EnableCommands(true);
}

void TForm1::EnableCommands(bool enabled) {
  for (QAction* action : plannerCommands_)
    action->setEnabled(enabled);
  for (QAction* action : toursCommands_)
    action->setEnabled(enabled && HasTours());
  for (QAction* action : NaposledyOtevrene1->actions())
    action->setEnabled(enabled);
  VyberSouboru->setEnabled(enabled);
}

// --- window operations -------------------------------------------------------------------------

void TForm1::ClearGrid() {
  ShowGrid();
  Tabulka->ClearCells();
  gridShowsShortest_ = false;
  gridShowsTours_ = false;
}

void TForm1::ShowView(const GridView& view, bool shortestRoute) {
  ShowGrid();
  Tabulka->ShowView(view);
  gridShowsShortest_ = shortestRoute;
  // Only the name and the types matter later: the cells are the grid's own then.
  lastView_ = view;
  lastView_.rows.clear();
  FitColumns();
}

void TForm1::ShowImportedTable(const ImportOutcome& outcome) {
  ShowGrid();
  Tabulka->SetTable(outcome.grid);
  gridShowsShortest_ = false;
  lastView_ = GridView{};
  lastView_.name = "Sešit";  // every cell a text, as the workbook gave it
  Tabulka->NumberWorksheetRows();
  for (const RowNote& note : outcome.notes) {
    if (note.kind != NoteKind::refused || !note.row)
      continue;
    // Worksheet row 1 is the grid's header row; a note on a run marks each of its rows.
    const QString tip = Text("Řádek nepřevzat: ") + Text(note.reason);
    Tabulka->MarkRows(*note.row - 1, note.LastRow() - 1, kRefusedRow, tip);
  }
  FitColumns();
}

// Every column grows from the width the grid started with to fit its header and cells.
void TForm1::FitColumns() {
  FitColumnsToContents(*Tabulka,
                       std::vector<int>(std::begin(kColumnWidths), std::end(kColumnWidths)));
}

void TForm1::ShowGrid() {
  if (MapaTrasy->isHidden())
    return;
  MapaTrasy->hide();
  Tabulka->show();
}

const ShortestPath* TForm1::ChosenShortest() const {
  if (!shortest_)
    return nullptr;
  return NavratNaStart1->isChecked() ? &shortest_->roundTrip : &shortest_->open;
}

// The route is drawn only while it was laid out for the lines the planner holds; before it, and
// after an import that brought other lines under the same route lock, the map shows the floor and
// the batch positions without a line, and its legend says so.
RouteMapModel TForm1::MapModel() const {
  RouteMapSource source;
  source.workbook = run_.workbook;
  if (routeDescribesBatch_)
    source.effortMin = run_.effortMin;
  source.shortest = ChosenShortest();
  const std::optional<RouteResult>& route = planner_->LastRoute();
  return BuildRouteMapModel(planner_->Map(), planner_->BatchLines(),
                            routeDescribesBatch_ && route ? &*route : nullptr, source);
}

// While the shortest route is the one computed last, the picker walks it; otherwise the batch
// lines are in the planner's route order already.
TSeznamd TForm1::PickerLines() const {
  PickerWalk walk;
  walk.shortest = pickerFollowsShortest_ ? ChosenShortest() : nullptr;
  return PickerLinesOf(*planner_, walk);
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
  cPoznamka->SetNote(text);
}

void TForm1::ShowWorkbookInTitle(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  setWindowTitle(name.isEmpty() ? Caption() : Caption() + QStringLiteral(" — ") + name);
}

// --- the commands ------------------------------------------------------------------------------

void TForm1::Action2Execute() {
  planner_->StartTimer();
  busy_.Show();
  const QString path = zSouborImportu->text();
  const ReadOptions options{EncodingFor(path)};
  // The reader works from the file alone, so the grid is emptied first and gets the table only
  // when the whole workbook was read. The notes on the last batch go with it.
  ClearGrid();
  ShowNote(QString());
  RunInWorker(QStringLiteral("Import sešitu %1…").arg(QFileInfo(path).fileName()), false,
              [this, path, options]() -> Continuation {
                auto outcome = std::make_shared<const ImportOutcome>(
                    RunImport(*planner_, path.toStdString(), options));
                return [this, outcome, path] { ShowImported(*outcome, path); };
              });
}

void TForm1::ShowImported(const ImportOutcome& outcome, const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (outcome.kind == ImportOutcome::Kind::Failed) {
    // A workbook that is gone leaves the recent list; one that could not be read stays in it.
    if (settings_->RecentWorkbooks().contains(absolute) && !QFileInfo::exists(absolute)) {
      settings_->ForgetWorkbook(absolute);
      UpdateRecentMenu();
    }
    busy_.Restore();
    Say(messages::kImportFailed, Text(outcome.reason));
    return;
  }
  // The batch has changed: routes worked out for the previous one no longer describe it.
  shortest_.reset();
  pickerFollowsShortest_ = false;
  routeDescribesBatch_ = false;
  notes_ = outcome.notes;
  run_ = PlanRun{};
  run_.workbook = path.toStdString();
  run_.params = Params();
  run_.importKind = outcome.kind;
  run_.importMessage = outcome.message;
  run_.gridRows = outcome.grid.size();
  if (outcome.kind == ImportOutcome::Kind::Imported)
    Tabulka->SetTable(outcome.grid);  // the batch lines view follows at once
  else
    ShowImportedTable(outcome);
  ShowWorkbookInTitle(path);
  settings_->RememberImported(absolute);
  RememberFields();
  settings_->Sync();
  UpdateRecentMenu();
  // The message keeps its text; the batch check is its detail, when it has anything to say.
  const QString check = Text(NotesDetailText(outcome.notes));
  if (outcome.kind == ImportOutcome::Kind::Imported) {
    busy_.Restore();
    cCas->setText(Text(planner_->StopTimer()));
    Say(messages::kImportOk, check);
    ClearGrid();
    ShowBatchLines();
    return;
  }
  busy_.Restore();
  Say(messages::kImportWarning, check, MessageKind::Warning);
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
  routeDescribesBatch_ = false;
  notes_.clear();
  run_ = PlanRun{};
  ShowNote(QString());
  // The batch is gone, so the title names no workbook any more.
  ShowWorkbookInTitle(QString());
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
  busy_.Show();
  const EffortParams params = Params();
  RunInWorker(QStringLiteral("Počítám optimální cestu…"), false, [this, params]() -> Continuation {
    auto work = std::make_shared<RouteWork>();
    work->result = planner_->ComputeRoute();
    if (work->result) {
      try {
        work->effortMin = planner_->BatchEffort(params);
      } catch (...) {
        work->effortError = std::current_exception();
      }
    }
    return [this, work, params] {
      if (!work->result) {
        Say(messages::kRouteLocked);
      } else {
        pickerFollowsShortest_ = false;
        routeDescribesBatch_ = true;
        run_.params = params;
        run_.route = work->result;
        run_.effortMin.reset();
        ClearGrid();
        ShowView(RouteView(work->result->route));
        cDelka->setText(Text(FormatInt(planner_->RouteLength()) + " m"));
        // Positions that no route reaches are named, not dropped in silence; the note is shown
        // before the effort, which may still fail on a parameter.
        if (work->result->notOnRoute.empty()) {
          ShowNote(QString());
        } else {
          QString note = QStringLiteral("Mimo trasu (%1):").arg(work->result->notOnRoute.size());
          for (const std::string& address : work->result->notOnRoute)
            note += QLatin1Char(' ') + Text(address);
          ShowNote(note);
        }
        if (work->effortError)
          std::rethrow_exception(work->effortError);
        run_.effortMin = work->effortMin;
        cNarocnostO->setText(Text(FormatReal(work->effortMin) + " min"));
      }
      busy_.Restore();
      cCas->setText(Text(planner_->StopTimer()));
      run_.routeTime = cCas->text().toStdString();
    };
  });
}

void TForm1::ShowShortestRoute() {
  const ShortestPath& path = NavratNaStart1->isChecked() ? shortest_->roundTrip : shortest_->open;
  ClearGrid();
  ShowView(ShortestRouteView(path), true);
}

void TForm1::Nejkratsitrasa1Click() {
  planner_->StartTimer();
  busy_.Show();
  const EffortParams params = Params();
  const ProgressHook hook = relay_->Hook();
  const int effort = shortestEffort_;
  RunInWorker(QStringLiteral("Hledám nejkratší trasu…"), true,
              [this, params, hook, effort]() -> Continuation {
                auto routes = std::make_shared<const ShortestRoutes>(
                    planner_->ComputeShortestRoute(params, hook, effort));
                return [this, routes] {
                  shortest_ = *routes;
                  run_.shortest = *routes;
                  pickerFollowsShortest_ = true;
                  ShowShortestRoute();
                  ShowNote(Text(ShortestRouteSummary(*shortest_, planner_->RouteReady() == 1)));
                  busy_.Restore();
                  cCas->setText(Text(planner_->StopTimer()));
                };
              });
}

// The choice shows the other shortest route at once when the grid or the map shows one; it needs
// no new computation, both were worked out together. The map reads the planner's lists, so it
// waits while a command runs (whose results take the map's place anyway).
void TForm1::NavratNaStart1Toggled() {
  if (!shortest_)
    return;
  if (ShowsRouteMap()) {
    if (!running_)
      MapaTrasy->SetModel(MapModel());
  } else if (gridShowsShortest_) {
    ShowShortestRoute();
  }
}

void TForm1::Hodnotyobjednvky1Click() {
  planner_->StartTimer();
  if (planner_->RouteLocked() != 1) {
    Say(messages::kRouteFirstOrders);
    return;
  }
  busy_.Show();
  ClearGrid();
  const EffortParams params = Params();
  RunInWorker(QStringLiteral("Počítám hodnotu objednávek…"), false,
              [this, params]() -> Continuation {
                const bool ranked = planner_->RankOrders(params);
                return [this, ranked] {
                  run_.ordersRanked = ranked;
                  ShowView(SavingsView(planner_->Orders()));
                  busy_.Restore();
                  cCas->setText(Text(planner_->StopTimer()));
                };
              });
}

void TForm1::ObsluhaClick() {
  planner_->StartTimer();
  if (planner_->RouteReady() != 1) {
    Say(messages::kRouteFirstPicker);
    return;
  }
  BusyCursor busy;
  busy.Show();
  ShowView(PickerView(PickerLines()));
  run_.pickerShown = true;
  busy.Restore();
  cCas->setText(Text(planner_->StopTimer()));
}

void TForm1::Action3Execute() {
  planner_->StartTimer();
  ShowView(MapView(planner_->Map()));
  cCas->setText(Text(planner_->StopTimer()));
}

// The dialog opens in the folder of the path in the field when there is one, else where it was
// left last time.
void TForm1::ChooseImportFile() {
  const QFileInfo current(zSouborImportu->text());
  const QString start = current.exists() ? current.absolutePath() : settings_->LastFolder();
  const std::optional<ChosenWorkbook> chosen = ChooseWorkbookFile(this, start, csvEncoding_);
  if (!chosen)
    return;
  settings_->RememberFolder(QFileInfo(chosen->path).absolutePath());
  zSouborImportu->setText(QDir::toNativeSeparators(chosen->path));
  csvEncoding_ = chosen->encoding;
  encodingPath_ = zSouborImportu->text();
}

// The encoding chosen in the file dialog belongs to the file chosen with it: a path typed,
// dropped or taken from the recent list is read with the reader's own guess.
CsvEncoding TForm1::EncodingFor(const QString& path) const {
  return path == encodingPath_ ? csvEncoding_ : CsvEncoding::kAuto;
}

void TForm1::Oprogramu1Click() {
  MakeAboutBox(this)->open();
}

void TForm1::MapaTrasy1Click() {
  MapaTrasy->SetModel(MapModel());
  MapaTrasy->SetShowShortest(MapaSNejkratsi1->isChecked(), pickerFollowsShortest_);
  Tabulka->hide();
  MapaTrasy->show();
}

void TForm1::MapaSNejkratsi1Toggled() {
  MapaTrasy->SetShowShortest(MapaSNejkratsi1->isChecked(), pickerFollowsShortest_);
}

// The map is saved as "Mapa trasy" would show it now, whether it is shown or not.
void TForm1::UlozitMapu1Click() {
  const std::optional<QString> path =
      mapChooser_->ChooseMapFile(SuggestedFileName(run_.workbook, "mapa-trasy", "png"));
  if (!path)
    return;
  MapaTrasy->SetModel(MapModel());
  MapaTrasy->SetShowShortest(MapaSNejkratsi1->isChecked(), pickerFollowsShortest_);
  MapaTrasy->SaveTo(*path);
}

// What the grid shows, hand edits included, under the name and types of the view that filled it.
// The run document (.json) describes the batch imported last as the chain would: every result the
// window has for it, with the messages it showed; before an import there is none to offer.
void TForm1::UlozitJako1Click() {
  SaveSources sources;
  sources.shown = ShownGrid(Tabulka->Table(), lastView_);
  sources.properties = ViewFileProperties(sources.shown, run_.workbook);
  // The picker view's workbook carries the printed list as its second sheet.
  if (lastView_.name == PickerView(TSeznamd()).name && planner_->RouteReady() == 1)
    sources.properties.printSheet = PrintedListView(AssembledPickerList().sheet);
  if (!run_.workbook.empty()) {
    sources.runDocument = [this] {
      std::ostringstream out;
      RunDocument(run_, *planner_).Write(out);
      return out.str();
    };
  }
  SaveGridAs(*saveChooser_, sources);
}

// The printed list follows the route that "Data pro obsluhu" follows, and its header names it;
// the map in the header draws the shortest route while the list walks it.
void TForm1::TiskObsluhy1Click() {
  if (planner_->RouteReady() != 1) {
    Say(messages::kRouteFirstPicker);
    return;
  }
  const PickerList list = AssembledPickerList();
  ShowPickerListPreview(this, list.sheet, list.PrintOptions());
}

// The list the picker walks as it would be printed now.
PickerList TForm1::AssembledPickerList() const {
  PickerWalk walk;
  walk.shortest = pickerFollowsShortest_ ? ChosenShortest() : nullptr;
  walk.roundTrip = NavratNaStart1->isChecked();
  PickerListSource source;
  source.workbook = run_.workbook;
  source.params = run_.params;
  if (routeDescribesBatch_) {
    source.effortMin = run_.effortMin;
    if (const std::optional<RouteResult>& route = planner_->LastRoute())
      source.route = &*route;
  }
  source.notes = notes_;
  return AssemblePickerList(*planner_, walk, source);
}

void TForm1::KontrolaDavky1Click() {
  const GridView view = CheckView(notes_);
  ClearGrid();
  ShowView(view);
}

namespace {

// The caps as typed, or the reason they cannot be taken.
std::optional<TourCaps> CapsOf(const TourCapsTexts& texts) {
  TourCaps caps;
  try {
    if (!texts.minutes.isEmpty())
      caps.minutes = ParseReal(texts.minutes.toStdString());
    if (!texts.positions.isEmpty())
      caps.positions = ParseInt(texts.positions.toStdString());
    if (!texts.pallets.isEmpty())
      caps.pallets = ParseInt(texts.pallets.toStdString());
  } catch (const ConversionError&) {
    return std::nullopt;
  }
  if ((caps.minutes && !(*caps.minutes > 0 && std::isfinite(*caps.minutes))) ||
      (caps.positions && *caps.positions <= 0) || (caps.pallets && *caps.pallets <= 0))
    return std::nullopt;
  return caps;
}

constexpr const char* kBadTourCap =
    "Limit trasy musí být kladné číslo: minuty s desetinnou čárkou, pozice a palety celé.";

}  // namespace

// The workbook in the path field is read as a day and split on the worker; "Zrušit" keeps the
// best split found so far. The planner's batch stays as it was until a tour is chosen.
void TForm1::RozdelitNaTrasy1Click() {
  // The caps typed last, also in an earlier run of the window.
  const QStringList remembered = settings_->TourCaps();
  const TourCapsTexts last{remembered[0], remembered[1], remembered[2]};
  const std::optional<TourCapsTexts> texts =
      capsChooser_ ? capsChooser_(last) : AskTourCaps(this, last);
  if (!texts)
    return;
  const std::optional<TourCaps> caps = CapsOf(*texts);
  if (!caps || !caps->Any()) {
    Say(caps ? kNoTourCap : kBadTourCap);
    return;
  }
  settings_->RememberTourCaps({texts->minutes, texts->positions, texts->pallets});
  settings_->Sync();
  const QString path = zSouborImportu->text();
  WorkbookInput input;
  input.name = path.toStdString();
  input.read = ReadOptions{EncodingFor(path)};
  const EffortParams params = Params();
  const ProgressHook hook = relay_->Hook();
  busy_.Show();
  RunInWorker(QStringLiteral("Rozděluji %1 na trasy…").arg(QFileInfo(path).fileName()), true,
              [this, input, params, hook, caps]() -> Continuation {
                DaySplitSettings settings;
                settings.caps = *caps;
                settings.progress = &hook;
                auto run = std::make_shared<DayRun>(RunDay(input, params, settings));
                return [this, run] {
                  busy_.Restore();
                  if (run->WorkbookUnreadable()) {
                    Say(messages::kImportFailed, Text(run->error.value_or("")));
                    return;
                  }
                  if (run->EndedByError()) {
                    ReportError(Text(*run->error));
                    return;
                  }
                  day_ = std::move(*run);
                  ShowTours();
                };
              });
}

void TForm1::ShowTours() {
  if (!day_)
    return;
  {
    const QSignalBlocker quiet(zTrasa);
    zTrasa->setRange(0, static_cast<int>(day_->plan ? day_->plan->tours.size() : 0));
    zTrasa->setSpecialValueText(QStringLiteral("–"));
    zTrasa->setValue(0);
    chosenTour_ = 0;
  }
  zTrasaPopis->show();
  zTrasa->show();
  ClearGrid();
  ShowView(ToursView(*day_));
  gridShowsTours_ = true;
  QString summary = Text(ToursSummaryText(*day_)).trimmed();
  ShowNote(summary.replace(QLatin1Char('\n'), QStringLiteral("; ")));
}

bool TForm1::ChooseTour(int tour) {
  if (running_ || !day_ || !day_->plan || tour < 1 ||
      tour > static_cast<int>(day_->plan->tours.size()))
    return false;
  // The tour becomes the batch as if its workbook had been imported into a fresh planner.
  planner_->Reset();
  const ImportOutcome outcome =
      RunImportTable(*planner_, TourCells(*day_, static_cast<std::size_t>(tour - 1)));
  ShowImported(outcome, Text(day_->workbook));
  setWindowTitle(windowTitle() + QStringLiteral(" — trasa %1").arg(tour));
  chosenTour_ = tour;
  const QSignalBlocker quiet(zTrasa);
  zTrasa->setValue(tour);
  return true;
}

namespace {

TourPrintSettings PrintSettingsOf(const EffortParams& params, int shortestEffort) {
  TourPrintSettings settings;
  settings.params = params;
  settings.shortestEffort = shortestEffort;
  return settings;
}

// Qt's folder dialog, in Czech; a folder it does not list yet is made with its "new folder" button.
// It opens in the suggested folder once that exists (a second save of the day), else beside it.
std::optional<QString> AskToursFolder(QWidget* parent, const QString& suggested) {
  QFileDialog dialog(parent, QStringLiteral("Uložit trasy do složky"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  PrepareFileDialog(dialog);
  const QFileInfo info(suggested);
  dialog.setDirectory(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// "den.xlsx" gives "den-trasy" beside it.
QString SuggestedToursFolder(const std::string& workbook) {
  const QFileInfo info(Text(workbook));
  return info.dir().filePath(info.completeBaseName() + QStringLiteral("-trasy"));
}

}  // namespace

// The folder trasor-cli --tours-dir writes. Each tour is planned with the parameters the day was
// split with, not the fields' present ones, so that its list agrees with the tours table beside
// it. A file of an earlier save in the folder is replaced.
void TForm1::UlozitTrasy1Click() {
  if (!HasTours())
    return;
  const QString suggested = SuggestedToursFolder(day_->workbook);
  const std::optional<QString> folder =
      folderChooser_ ? folderChooser_(suggested) : AskToursFolder(this, suggested);
  if (!folder)
    return;
  auto day = std::make_shared<const DayRun>(*day_);
  const TourPrintSettings settings = PrintSettingsOf(day_->params, shortestEffort_);
  const ProgressHook hook = relay_->Hook();
  busy_.Show();
  RunInWorker(QStringLiteral("Ukládám trasy do %1…").arg(QDir::toNativeSeparators(*folder)), false,
              [day, settings, hook, path = folder->toStdString()]() -> Continuation {
                WriteToursFolder(path, *day, settings, hook);
                return [] {};
              });
}

// Every tour's list along its shortest round trip, as the folder holds it, in one job; each list
// names its tour beside the title, as the sheets of one day look alike otherwise.
void TForm1::TiskTras1Click() {
  if (!HasTours())
    return;
  auto day = std::make_shared<const DayRun>(*day_);
  const TourPrintSettings settings = PrintSettingsOf(day_->params, shortestEffort_);
  const ProgressHook hook = relay_->Hook();
  busy_.Show();
  RunInWorker(
      QStringLiteral("Připravuji tisk všech tras…"), false,
      [this, day, settings, hook]() -> Continuation {
        const std::size_t count = day->plan->tours.size();
        auto lists = std::make_shared<std::vector<PrintedList>>();
        QStringList unrouted;
        for (std::size_t t = 0; t < count; ++t) {
          hook.Report({static_cast<double>(t) / static_cast<double>(count), std::nullopt});
          std::optional<PickerList> list = TourPickerList(*day, t, settings);
          if (!list) {
            unrouted << QString::number(t + 1);
            continue;
          }
          lists->push_back({list->sheet, list->PrintOptions()});
        }
        return [this, lists, unrouted] {
          busy_.Restore();
          if (!lists->empty())
            ShowPickerListsPreview(this, std::move(*lists));
          if (!unrouted.isEmpty())
            ReportError(QStringLiteral("Trasy %1 nelze vytisknout: optimální cestu pro ně nelze "
                                       "naplánovat.")
                            .arg(unrouted.join(QStringLiteral(", "))));
        };
      });
}

}  // namespace trasor
