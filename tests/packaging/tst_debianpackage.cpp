#include "PackagingFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Packaging;

// `cpack -G DEB` from the build as it stands, and the package checked as Debian checks its own.
class TstDebianPackage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void lintianFindsNoError();
    void holdsEveryInstalledFileOwnedByRoot();
    void controlFields_data();
    void controlFields();
    void removesWithoutLeftovers();

private:
    QString field(const QString& name) const;

    QTemporaryDir folder_;
    QString package_;
};

void TstDebianPackage::initTestCase()
{
    QVERIFY(folder_.isValid());
    QVERIFY(HasProgram(u"dpkg-deb"_qs));
    QVERIFY(HasProgram(u"dpkg-shlibdeps"_qs)); // what the dependencies come from

    const TRun architecture = Run(u"dpkg"_qs, {u"--print-architecture"_qs});
    QVERIFY2(architecture.Succeeded(), qPrintable(architecture.Report()));
    const TRun cpack = Run(QStringLiteral(TAVOLIN_CPACK),
                           {u"-G"_qs, u"DEB"_qs, u"-B"_qs, folder_.path(), u"--config"_qs,
                            QStringLiteral(TAVOLIN_BUILD_DIR) + u"/CPackConfig.cmake"});
    QVERIFY2(cpack.Succeeded(), qPrintable(cpack.Report()));
    package_ = folder_.filePath(u"tavolin_" TAVOLIN_PACKAGE_VERSION "_"_qs +
                                architecture.out.trimmed() + u".deb");
    QVERIFY2(QFileInfo::exists(package_), qPrintable(cpack.Report()));
}

void TstDebianPackage::lintianFindsNoError()
{
    QVERIFY(HasProgram(u"lintian"_qs));
    const TRun lintian = Run(u"lintian"_qs, {u"--fail-on"_qs, u"error"_qs, package_});
    QVERIFY2(lintian.Succeeded(), qPrintable(lintian.Report()));
    static const QRegularExpression error(u"^E: "_qs, QRegularExpression::MultilineOption);
    QVERIFY2(!lintian.out.contains(error), qPrintable(lintian.Report()));
}

void TstDebianPackage::holdsEveryInstalledFileOwnedByRoot()
{
    const TRun contents = Run(u"dpkg-deb"_qs, {u"--contents"_qs, package_});
    QVERIFY2(contents.Succeeded(), qPrintable(contents.Report()));

    // "-rwxr-xr-x root/root 796440 2026-12-11 18:03 ./usr/bin/tavolin"
    static const QRegularExpression entry(u"^([-dl])(\\S{9}) (\\S+) +\\d+ \\S+ \\S+ \\./(.*)$"_qs);
    QStringList files;
    for (const QString& line : contents.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = entry.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        QCOMPARE(match.captured(3), u"root/root"_qs);
        const QString path = match.captured(4);
        if (match.captured(1) == u"d") {
            QCOMPARE(match.captured(2), u"rwxr-xr-x"_qs);
            continue;
        }
        QVERIFY2(path.startsWith(u"usr/"), qPrintable(path));
        QCOMPARE(match.captured(2),
                 path.startsWith(u"usr/bin/") ? u"rwxr-xr-x"_qs : u"rw-r--r--"_qs);
        files.append(path.mid(4));
    }
    files.sort();
    QStringList expected = InstalledFiles();
    expected.sort();
    QCOMPARE(files, expected);
}

QString TstDebianPackage::field(const QString& name) const
{
    const TRun run = Run(u"dpkg-deb"_qs, {u"--field"_qs, package_, name});
    return run.Succeeded() ? run.out.trimmed() : run.Report();
}

void TstDebianPackage::controlFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("holds"); // each as a word of the field

    QTest::newRow("Package") << u"Package"_qs << QStringList{u"tavolin"_qs};
    QTest::newRow("Version") << u"Version"_qs << QStringList{u"" TAVOLIN_PACKAGE_VERSION ""_qs};
    // From the libraries the programs link, each with its least version.
    QTest::newRow("Depends") << u"Depends"_qs << QStringList{u"libc6"_qs,          u"libstdc++6"_qs,
                                                             u"libqt6core6"_qs,    u"libqt6gui6"_qs,
                                                             u"libqt6widgets6"_qs, u"libqt6svg6"_qs,
                                                             u"libpugixml1v5"_qs};
    QTest::newRow("Recommends") << u"Recommends"_qs << QStringList{u"qt6-translations-l10n"_qs};
    QTest::newRow("Section") << u"Section"_qs << QStringList{u"utils"_qs};
}

void TstDebianPackage::controlFields()
{
    QFETCH(QString, name);
    QFETCH(QStringList, holds);
    const QString value = field(name);
    static const QRegularExpression separators(u"[,|() ]+"_qs);
    const QStringList words = value.split(separators, Qt::SkipEmptyParts);
    for (const QString& word : holds)
        QVERIFY2(words.contains(word), qPrintable(name + u": " + value));
    if (name == u"Depends") {
        static const QRegularExpression versioned(u"libqt6widgets6 \\(>= 6\\.\\d"_qs);
        QVERIFY2(value.contains(versioned), qPrintable(value));
    }
}

void TstDebianPackage::removesWithoutLeftovers()
{
    // No configuration files that `apt remove` would leave in /etc, and no scripts of its own:
    // the caches of the menu, the MIME types and the icons follow through their packages'
    // triggers, on installing and on removing alike.
    const QString control = folder_.filePath(u"control"_qs);
    const TRun extract = Run(u"dpkg-deb"_qs, {u"--control"_qs, package_, control});
    QVERIFY2(extract.Succeeded(), qPrintable(extract.Report()));
    QCOMPARE(QDir(control).entryList(QDir::Files, QDir::Name),
             (QStringList{u"control"_qs, u"md5sums"_qs}));
}

QTEST_GUILESS_MAIN(TstDebianPackage)
#include "tst_debianpackage.moc"
