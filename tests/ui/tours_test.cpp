// "Rozdělit na trasy…": a small day split on the worker, its tours in the grid, a tour chosen as
// the batch for the existing views and the map.
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "WindowHarness.h"
#include "bench/GeneratedDay.h"
#include "ui/RouteMapWidget.h"

using namespace trasor;
using namespace trasor::test;

namespace {

QString WriteDay(const QTemporaryDir& folder, int orders) {
  const QString path = folder.filePath(QStringLiteral("den.csv"));
  std::ofstream out(path.toStdString(), std::ios::binary);
  for (const auto& row : bench::GeneratedDay(5).Lines(orders)) {
    for (std::size_t c = 0; c < row.size(); ++c)
      out << (c == 0 ? "" : ";") << row[c];
    out << "\n";
  }
  return path;
}

}  // namespace

class ToursTest : public QObject {
  Q_OBJECT

 private slots:
  void splitsTheDayAndMakesAChosenTourTheBatch();
  void asksAgainForNoCapAndForABadOne();
};

void ToursTest::splitsTheDayAndMakesAChosenTourTheBatch() {
  QTemporaryDir folder;
  const QString settings = folder.filePath(QStringLiteral("trasor.ini"));
  WindowHarness h(settings);
  h.SetField("zSouborImportu", WriteDay(folder, 12));
  int asked = 0;
  h.Window().SetTourCapsChooser([&asked](const TourCapsTexts& last) {
    ++asked;
    // The caps typed last come back to the dialog.
    if (asked > 1 && last.minutes != QStringLiteral("45"))
      return std::optional<TourCapsTexts>{};
    return std::optional<TourCapsTexts>{TourCapsTexts{QStringLiteral("45"), {}, {}}};
  });
  h.Trigger("RozdelitNaTrasy1");
  QVERIFY(h.Window().Day().has_value());
  const DayPlan& plan = h.Window().Day()->plan.value();
  QVERIFY(plan.tours.size() >= 2);
  QCOMPARE(h.Grid().Cell(0, 0), QStringLiteral("TRASA"));
  QCOMPARE(h.Grid().RowCount(), static_cast<int>(plan.tours.size()) + 1);
  QCOMPARE(h.Grid().Cell(2, 0), QStringLiteral("2"));

  // A double click on the second tour's row: its lines are the batch.
  h.Grid().cellDoubleClicked(2, 0);
  QCOMPARE(h.Planner().BatchLines().Count(), plan.tours[1].lines);
  h.Trigger("Optimlncesta1");
  QVERIFY(h.Planner().RouteReady() == 1);
  h.Trigger("MapaTrasy1");
  QVERIFY(h.Window().ShowsRouteMap());
  // Another tour by number, and the split asked again keeps the caps typed.
  QVERIFY(h.Window().ChooseTour(1));
  QCOMPARE(h.Planner().BatchLines().Count(), plan.tours[0].lines);
  QVERIFY(!h.Window().ChooseTour(static_cast<int>(plan.tours.size()) + 1));
  // The "Trasa" spin box chooses as well, and follows a choice made otherwise.
  auto* spin = h.Window().findChild<QSpinBox*>(QStringLiteral("zTrasa"));
  QVERIFY(spin != nullptr);
  QCOMPARE(spin->value(), 1);
  spin->setValue(2);
  QCOMPARE(h.Planner().BatchLines().Count(), plan.tours[1].lines);
  h.Trigger("RozdelitNaTrasy1");
  QCOMPARE(asked, 2);
  QCOMPARE(h.Grid().Cell(0, 0), QStringLiteral("TRASA"));
  // A later window offers the caps typed last.
  WindowHarness later(settings);
  QString offered;
  later.Window().SetTourCapsChooser([&offered](const TourCapsTexts& last) {
    offered = last.minutes;
    return std::optional<TourCapsTexts>{};
  });
  later.Trigger("RozdelitNaTrasy1");
  QCOMPARE(offered, QStringLiteral("45"));
}

void ToursTest::asksAgainForNoCapAndForABadOne() {
  WindowHarness h;
  QTemporaryDir folder;
  h.SetField("zSouborImportu", WriteDay(folder, 4));
  for (const TourCapsTexts& typed : {TourCapsTexts{}, TourCapsTexts{QStringLiteral("0"), {}, {}},
                                     TourCapsTexts{{}, QStringLiteral("2,5"), {}}}) {
    h.ForgetMessages();
    h.Window().SetTourCapsChooser([typed](const TourCapsTexts&) { return typed; });
    h.Trigger("RozdelitNaTrasy1");
    QVERIFY(!h.Window().Day().has_value());
    QCOMPARE(h.Messages().size(), std::size_t{1});
  }
}

QTEST_MAIN(ToursTest)
#include "tours_test.moc"
