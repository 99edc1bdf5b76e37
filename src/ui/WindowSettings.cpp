/*
 * Keeps the window's state as key and value pairs in one QSettings INI file. Getters read their
 * key afresh and the Remember methods overwrite it, so no second copy can fall out of step.
 * QSettings writes to disk in its own time; Sync forces it. The recent list is cleaned whenever it
 * is read, and changes start from the cleaned list, so a bad entry leaves the file with the next
 * change.
 */
#include "ui/WindowSettings.h"

#include <QSettings>

namespace trasor {
namespace {

// These keys are the file's format: after a rename, a value saved under the old key reads as
// missing.
const QString kPath = QStringLiteral("fields/path");
const QString kV = QStringLiteral("fields/v");
const QString kU = QStringLiteral("fields/U");
const QString kW = QStringLiteral("fields/W");
const QString kQ = QStringLiteral("fields/q");
const QString kGeometry = QStringLiteral("window/geometry");
const QString kFolder = QStringLiteral("fileDialog/folder");
const QString kRecent = QStringLiteral("recent/workbooks");

}  // namespace

WindowSettings::WindowSettings()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("TRASOR"), QStringLiteral("trasor"))) {}

WindowSettings::WindowSettings(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

// Defined here because the header only declares QSettings, and unique_ptr needs the complete type
// to delete it.
WindowSettings::~WindowSettings() = default;

RememberedFields WindowSettings::Fields(const RememberedFields& first) const {
  // The fallback stands in for a missing key only; a field saved empty comes back empty.
  const auto text = [this](const QString& key, const QString& fallback) {
    return settings_->value(key, fallback).toString();
  };
  return {text(kPath, first.path), text(kV, first.v), text(kU, first.U), text(kW, first.W),
          text(kQ, first.q)};
}

void WindowSettings::RememberFields(const RememberedFields& fields) {
  settings_->setValue(kPath, fields.path);
  settings_->setValue(kV, fields.v);
  settings_->setValue(kU, fields.U);
  settings_->setValue(kW, fields.W);
  settings_->setValue(kQ, fields.q);
}

QByteArray WindowSettings::Geometry() const {
  return settings_->value(kGeometry).toByteArray();
}

void WindowSettings::RememberGeometry(const QByteArray& geometry) {
  settings_->setValue(kGeometry, geometry);
}

QString WindowSettings::LastFolder() const {
  return settings_->value(kFolder).toString();
}

void WindowSettings::RememberFolder(const QString& folder) {
  settings_->setValue(kFolder, folder);
}

QStringList WindowSettings::TourCaps() const {
  QStringList caps = settings_->value(QStringLiteral("tours/caps")).toStringList();
  // The caller indexes three entries, so a short or missing list is padded: {"90"} gives {"90",
  // "", ""}.
  while (caps.size() < 3)
    caps << QString();
  return caps.mid(0, 3);
}

void WindowSettings::RememberTourCaps(const QStringList& caps) {
  settings_->setValue(QStringLiteral("tours/caps"), caps);
}

QStringList WindowSettings::RecentWorkbooks() const {
  // The file may have been edited by hand: each path once, no empty ones, no more than the menu
  // shows.
  QStringList recent;
  for (const QString& path : settings_->value(kRecent).toStringList()) {
    if (!path.isEmpty() && !recent.contains(path) && recent.size() < kRecentCount)
      recent << path;
  }
  return recent;
}

void WindowSettings::RememberImported(const QString& path) {
  settings_->setValue(kRecent, WithRecentWorkbook(RecentWorkbooks(), path, kRecentCount));
}

void WindowSettings::ForgetWorkbook(const QString& path) {
  QStringList recent = RecentWorkbooks();
  recent.removeAll(path);
  settings_->setValue(kRecent, recent);
}

void WindowSettings::Sync() {
  settings_->sync();
}

QStringList WithRecentWorkbook(QStringList recent, const QString& path, int count) {
  if (path.isEmpty())
    return recent;
  // Removing the path before putting it first moves a known workbook up instead of listing it
  // twice. With count 3, B imported into A, B, C gives B, A, C, and D gives D, A, B.
  recent.removeAll(path);
  recent.prepend(path);
  while (recent.size() > count)
    recent.removeLast();
  return recent;
}

}  // namespace trasor
