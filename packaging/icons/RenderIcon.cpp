// Renders the program's SVG icon into a square PNG of one size, for the hicolor icon theme:
//   trasor-render-icon ICON.svg SIZE OUT.png
// Runs at build time without a display. A picture that comes out empty (an SVG that Qt Svg could
// not read or draw) fails the build instead of installing a blank icon.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

namespace {

bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0)
        return true;
    }
  }
  return false;
}

int Fail(const char* what, const char* name) {
  std::fprintf(stderr, "trasor-render-icon: %s %s\n", what, name);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: trasor-render-icon ICON.svg SIZE OUT.png\n");
    return 2;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  const int size = std::atoi(argv[2]);
  if (size < 1 || size > 1024)
    return Fail("not an icon size:", argv[2]);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid())
    return Fail("cannot read", argv[1]);
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, size, size));
  }
  if (!HasInk(image))
    return Fail("draws nothing:", argv[1]);
  if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG"))
    return Fail("cannot write", argv[3]);
  return 0;
}
