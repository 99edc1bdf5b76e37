#pragma once

namespace trasor::cli {

// Qt speaks on standard error by itself when it paints without a display ("QStandardPaths:
// XDG_RUNTIME_DIR not set…" on the offscreen platform): no message for a dispatcher, and none
// may appear with --quiet. From the call on, Qt's debug, info and warning lines are dropped; its
// critical errors still reach standard error, after "trasor-cli: Qt: ", unless `quiet`.
void KeepQtDiagnosticsOffStandardError(bool quiet);

}  // namespace trasor::cli
