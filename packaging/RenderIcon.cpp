// Renders the program's SVG icon into the PNG pictures of the hicolor theme at build time, with
// the same SVG renderer that draws it inside the program:
//   tavolin-render-icon <icon.svg> <size> <output.png>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // Drawing shapes into an image needs no display, nor wants one on a build machine (the
    // icon holds no text that would need fonts).
    const QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    bool sizeRead = false;
    const int size = arguments.value(2).toInt(&sizeRead);
    if (arguments.size() != 4 || !sizeRead || size <= 0) {
        err << "usage: tavolin-render-icon <icon.svg> <size> <output.png>\n";
        return 1;
    }

    QSvgRenderer svg(arguments.at(1));
    if (!svg.isValid()) {
        err << "cannot read the SVG drawing " << arguments.at(1) << '\n';
        return 1;
    }
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.setAspectRatioMode(Qt::KeepAspectRatio);
    svg.render(&painter);
    painter.end();
    if (!picture.save(arguments.at(3), "PNG")) {
        err << "cannot write " << arguments.at(3) << '\n';
        return 1;
    }
    return 0;
}
