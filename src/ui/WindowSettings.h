#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace trasor {

// The texts of the fields that the user types into, as the window remembers them.
struct RememberedFields {
  QString path;  // zSouborImportu
  QString v;
  QString U;
  QString W;
  QString q;
};

// What the window keeps between runs, in one settings file: the path and the four parameters as
// they stood when the window was closed, its geometry, the folder where the file dialog was left
// and the workbooks imported last. A key that is missing gives the window's first texts, so the
// very first start looks as it always did.
class WindowSettings {
 public:
  static constexpr int kRecentCount = 5;

  // The user's settings file of the program (QSettings' own place for "TRASOR/trasor").
  WindowSettings();
  // The INI file at `path`: tests and the screenshot mode keep the user's file out of it.
  explicit WindowSettings(const QString& path);
  ~WindowSettings();
  WindowSettings(const WindowSettings&) = delete;
  WindowSettings& operator=(const WindowSettings&) = delete;

  // The remembered texts; each one not yet remembered is the one in `first`.
  RememberedFields Fields(const RememberedFields& first) const;
  void RememberFields(const RememberedFields& fields);

  QByteArray Geometry() const;  // empty when none is remembered
  void RememberGeometry(const QByteArray& geometry);

  QString LastFolder() const;  // empty when none is remembered
  void RememberFolder(const QString& folder);

  // The caps typed last into "Rozdělit na trasy…": minutes, positions, pallets (empty: none).
  QStringList TourCaps() const;
  void RememberTourCaps(const QStringList& caps);

  // Newest first, at most kRecentCount.
  QStringList RecentWorkbooks() const;
  void RememberImported(const QString& path);
  void ForgetWorkbook(const QString& path);

  // Writes what is remembered to the file now.
  void Sync();

 private:
  std::unique_ptr<QSettings> settings_;
};

// The recent list after `path` was imported: `path` first, each path once, at most `count`.
QStringList WithRecentWorkbook(QStringList recent, const QString& path, int count);

}  // namespace trasor
