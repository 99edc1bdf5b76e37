#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace trasor {

// Writing a file so that readers only ever see the old file or the whole new one. The content
// goes into a temporary file beside the target (same folder, hence the same file system), is
// flushed to the disk (fsync), and only then renamed over the target; the folder is flushed too.
// A write that fails at any step removes the temporary file and leaves an existing file as it
// was. A replaced file keeps its permissions; a new one gets 0666 less the umask, as any program
// creates files. A symbolic link given as the path is replaced by the new file, not followed.
//
// Failures throw ExportError naming the path and the reason in Czech.

// Throws the ExportError that replacing `path` would end with for what can be told beforehand: no
// file name, a folder, a file the user may not write. Both writers below check it first; a caller
// may check sooner, before work whose result would be lost.
void CheckReplaceable(const std::string& path);

// Replaces (or creates) `path` with `bytes`.
void ReplaceFile(const std::string& path, std::string_view bytes);

// The same for writers that open a file by name themselves (libxlsxwriter): `write` gets the
// path of the temporary file, which exists and is empty, and fills it. When `write` throws, the
// temporary file is removed and the exception goes on unchanged.
void ReplaceFileWith(const std::string& path,
                     const std::function<void(const std::string& temporaryPath)>& write);

// The message of a failed write: "Soubor 'PATH' nelze zapsat: REASON." with the reason for the
// system error number in Czech (strerror's text for numbers without one).
std::string CannotWriteMessage(const std::string& path, int errorNumber);
std::string CannotWriteMessage(const std::string& path, const std::string& reason);

// The Czech reason for a system error number ("na disku není místo"), nullptr for one without.
const char* CzechSystemReason(int errorNumber);

}  // namespace trasor
