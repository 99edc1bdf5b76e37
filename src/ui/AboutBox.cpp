/*
 * Composes the rich-text page and puts it into a heap-allocated message box; MakeAboutBox calls
 * AboutText afresh for each box and leaves opening it to the caller.
 */
#include "ui/AboutBox.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/LibraryVersions.h"
#include "version/Version.h"

namespace trasor {

QString AboutText() {
  QString text =
      QStringLiteral("<p><b>TRASOR %1</b></p>").arg(QString::fromLatin1(kVersionCaption));
  text += QStringLiteral(
              "<p>Plánování vychystávací trasy expediční dávky skladem.</p>"
              "<p>Verze %1, sestaveno %2.</p>")
              .arg(QString::fromLatin1(kVersion), BuildDate());
  text += QStringLiteral("<p>Knihovny:</p><table cellspacing=\"0\" cellpadding=\"2\">");
  for (const LibraryVersion& library : LibraryVersions()) {
    // The three-argument arg() fills all places in one pass, so a percent sign inside a library's
    // name cannot be taken for a later placeholder.
    text += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                .arg(library.name.toHtmlEscaped(), library.version.toHtmlEscaped(),
                     library.licence.toHtmlEscaped());
  }
  text += QStringLiteral("</table>");
  return text;
}

QMessageBox* MakeAboutBox(QWidget* parent) {
  auto* box = new QMessageBox(parent);
  box->setObjectName(QStringLiteral("Oprogramu"));
  // Closing destroys the box, so a caller must not use the pointer after that.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowTitle(QStringLiteral("O programu TRASOR"));
  box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
  box->setTextFormat(Qt::RichText);
  box->setText(AboutText());
  box->setStandardButtons(QMessageBox::Ok);
  return box;
}

}  // namespace trasor
