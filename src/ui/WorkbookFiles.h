#pragma once

#include <QString>

class QMimeData;

namespace trasor {

// The workbook kinds that the reader takes, by file name ending.
bool IsWorkbookFileName(const QString& path);

// The file dialog's filters: all workbooks first, then each kind, then every file.
QString WorkbookFileFilter();

// The local path of the first dropped file when it is a workbook; empty otherwise.
QString DroppedWorkbookPath(const QMimeData& data);

}  // namespace trasor
