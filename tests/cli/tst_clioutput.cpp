#include "cli/CliOutput.h"
#include "views/Icons.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString Image(TIconKind kind)
{
    return TIconProvider::IconMarkup(kind);
}

} // namespace

class TstCliOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readable_data();
    void readable();
};

void TstCliOutput::readable_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("coloured");

    const QString notDone = Image(TIconKind::NotDone);
    QTest::newRow("text without tags") << u"  Buy milk "_s << u"Buy milk"_s << u"Buy milk"_s;
    QTest::newRow("red") << u"<font color=\"clRed\">late</font>"_s << u"late"_s
                         << u"\x1b[31mlate\x1b[0m"_s;
    QTest::newRow("bold red") << u"<b><font color=\"clRed\">x</font></b>"_s << u"x"_s
                              << u"\x1b[1m\x1b[31mx\x1b[0m"_s;
    QTest::newRow("one style around an empty pair")
        << u"<font color=\"clRed\">a<b></b>c</font>"_s << u"ac"_s << u"\x1b[31mac\x1b[0m"_s;
    QTest::newRow("style changes") << u"a<b>b</b>c"_s << u"abc"_s << u"a\x1b[1mb\x1b[0mc"_s;
    QTest::newRow("silver outline node")
        << Image(TIconKind::Task) + u" <font color=\"clSilver\">Call Anna</font>"_s
        << u"Call Anna"_s << u"\x1b[2mCall Anna\x1b[0m"_s;
    QTest::newRow("done link") << u"<a href=\"done\">"_s + notDone + u"</a>"_s << u"[ ]"_s
                               << u"[ ]"_s;
    QTest::newRow("done") << Image(TIconKind::Done) << u"[x]"_s << u"[x]"_s;
    QTest::newRow("marks") << u"Plan"_s + Image(TIconKind::Notes) + Image(TIconKind::Repeats)
                           << u"Plan(n)(r)"_s << u"Plan(n)(r)"_s;
    QTest::newRow("picture between text of one style")
        << u"<font color=\"clGreen\">a"_s + notDone + u"b</font>"_s << u"a[ ]b"_s
        << u"\x1b[32ma\x1b[0m\x1b[32m[ ]\x1b[0m\x1b[32mb\x1b[0m"_s;
    QTest::newRow("line breaks") << u"<b>Tasks:</b> 4<br>Done: 2<br>"_s << u"Tasks: 4\nDone: 2"_s
                                 << u"\x1b[1mTasks:\x1b[0m 4\nDone: 2"_s;
    QTest::newRow("stray tags stay text") << u"x < y <b>"_s << u"x < y <b>"_s << u"x < y <b>"_s;
    QTest::newRow("blanks inside a colour kept")
        << u"<b> bold </b>"_s << u"bold"_s << u"\x1b[1m bold \x1b[0m"_s;
}

void TstCliOutput::readable()
{
    QFETCH(QString, markup);
    QFETCH(QString, plain);
    QFETCH(QString, coloured);
    QCOMPARE(TCliOutput(false, false).Readable(markup), plain);
    QCOMPARE(TCliOutput(false, true).Readable(markup), coloured);
}

QTEST_GUILESS_MAIN(TstCliOutput)
#include "tst_clioutput.moc"
