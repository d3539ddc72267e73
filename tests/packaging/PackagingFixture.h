#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the packaging tests share: running the tools a distribution checks packages with, and
// the files that an installation must hold.
namespace Packaging {

struct TRun {
    int exitCode = -1; // -1: did not start, crashed or hung
    QString out;
    QString err;

    bool Succeeded() const { return exitCode == 0; }
    // For a failure message: the command's status and both of its outputs.
    QString Report() const;
};

// Runs a program to its end (two minutes at most) with the given environment.
TRun Run(const QString& program, const QStringList& arguments,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Fails the test when a tool the packaging tests need is not installed.
bool HasProgram(const QString& program);

// The sizes of the program icon's pictures in the hicolor theme.
QList<int> IconSizes();

// Every file an installation puts under its prefix, relative to it ("bin/tavolin", ...).
QStringList InstalledFiles();

// What the companion's --help names: the global options of its usage line, and each command
// (with its subcommand: "contexts add") and that command's options. The man page and the
// completion are held against it.
struct TSynopsis {
    QString command;
    QStringList options;
};
struct THelp {
    QStringList globalOptions;
    QList<TSynopsis> synopses;

    static THelp Parse(const QString& helpText);
    QStringList Commands() const; // the first words, each once
    QStringList Subcommands(const QString& command) const;
};

} // namespace Packaging
