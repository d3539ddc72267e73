/*
 * Sets the application's name, version and desktop file name, and hands exceptions thrown while
 * delivering events to the core's error handling. A failure before the core exists is shown in a
 * plain English message box.
 */
#include "mainwindow/Application.h"

#include "app/AppCore.h"
#include "languages/LanguagesEngine.h"
#include "platform/Error.h"

#include "Version.h"

#include <QMessageBox>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(TCore::GetAppName());
    setApplicationVersion(TCore::GetVersion());
    setDesktopFileName(QString::fromUtf16(tavolin::DesktopFileName));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // Before the core exists there is nothing to report through, so the exception goes on to
        // the caller.
        if (!CoreExists())
            throw;
        Core().HandleException(error);
        return false;
    }
}

void ShowStartupFailure(const std::exception& error)
{
    TLanguagesEngine language;
    language.SetLanguage(TLanguage::English);
    QMessageBox box(QMessageBox::Critical, TCore::GetAppName(),
                    language.Translate(u"ErrorGeneral"_qs) + u" | " + ErrorMessage(error),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
