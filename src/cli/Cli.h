#pragma once

#include <QStringList>

// The command-line companion: parses the command line, runs one command on the data file and
// returns the exit status (0 done, 1 usage, 2 load failed, 3 save failed, 4 not found).
class TCli {
public:
    // Whether the process ends right after Run: then the data is left to the end of the process
    // instead of being released piece by piece.
    enum class TEnding : quint8 { Returns, EndsProcess };
    explicit TCli(TEnding ending = TEnding::Returns) : ending_(ending) {}

    int Run(const QStringList& commandLine);
    // Whether the command draws pages (print), for which the companion is a graphical
    // application; the others need no more than QtCore.
    static bool Paints(const QStringList& commandLine);

private:
    static QString Usage();

    TEnding ending_;
};
