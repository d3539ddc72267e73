#include "cli/Cli.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    std::unique_ptr<QCoreApplication> app;
    if (TCli::Paints(arguments)) {
        // Pages are drawn with fonts and pictures, which take a graphical application; the
        // offscreen platform needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(u"Tavolin"_qs);
    // Without the options Qt took for itself.
    arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return TCli(TCli::TEnding::EndsProcess).Run(arguments);
}
