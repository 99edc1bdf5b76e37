// The window's print preview: it opens offscreen, lays out the pages of the printed list on its
// printer and shows them painted.
#include <QCheckBox>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>

#include "export/ExampleViews.h"
#include "ui/PrintPickerList.h"

using namespace trasor;
using namespace trasor::testing;

class PrintPreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void rendersThePagesOfTheExample();
};

void PrintPreviewTest::rendersThePagesOfTheExample() {
  ExampleRun run;
  PickerFacts facts;
  facts.workbook = ExampleWorkbook();
  facts.printedAt = "5. 3. 2024 14:30";
  const PickerSheet sheet = PickerSheetOf(run.planner->BatchLines(), facts,
                                          ServedOnPlannedRoute(run.planner->BatchLines()));
  int mapCalls = 0;
  PickerPrintOptions options;
  options.paintMap = [&mapCalls](QPainter&, const QRectF&) { ++mapCalls; };
  const auto dialog = MakePickerListPreview(nullptr, sheet, options);
  QCOMPARE(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
  QCOMPARE(dialog->printer()->pageLayout().orientation(), QPageLayout::Portrait);
  dialog->resize(800, 1000);
  dialog->show();
  QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
  auto* preview = dialog->findChild<QPrintPreviewWidget*>();
  QVERIFY(preview != nullptr);
  QTRY_VERIFY(preview->pageCount() > 0);
  const auto expected = LayOutPickerSheet(sheet, *dialog->printer()).pages.size();
  QCOMPARE(static_cast<std::size_t>(preview->pageCount()), expected);
  QVERIFY(expected >= 2);
  QVERIFY(mapCalls >= 1);

  // The first page shows ink: a good share of its pixels is dark.
  const QImage shown = preview->grab().toImage();
  int dark = 0;
  for (int y = 0; y < shown.height(); y += 2) {
    for (int x = 0; x < shown.width(); x += 2)
      dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
  }
  QVERIFY2(dark > 200, qPrintable(QString::number(dark)));

  // The barcodes, ticked in the dialog, give every line a strip of bars: more pages.
  auto* barcodes = dialog->findChild<QCheckBox*>(QStringLiteral("CaroveKody"));
  QVERIFY(barcodes != nullptr);
  barcodes->setChecked(true);
  PickerPrintOptions withBarcodes;
  withBarcodes.barcodes = true;
  const auto more = LayOutPickerSheet(sheet, *dialog->printer(), withBarcodes).pages.size();
  QVERIFY(more > expected);
  QTRY_COMPARE(static_cast<std::size_t>(preview->pageCount()), more);
  dialog->close();
}

QTEST_MAIN(PrintPreviewTest)
#include "print_preview_test.moc"
