#pragma once
// The built program started as from a terminal without a display, with a
// home and data folder of its own: what it wrote to standard error and how
// it ended.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <utility>

struct ProgramRun {
    int exitCode = -1; // -2: it crashed; -1: it did not end in two minutes
    QStringList errorLines;
    QString all() const { return errorLines.join(QLatin1Char('\n')); }
};

// The system's environment with home as HOME, the data folder under
// home/.local/share, a runtime folder of its own and no display.
QProcessEnvironment programEnvironment(const QString& home);

// Runs program (the built one unless named) with home as HOME, its data
// folder under home/.local/share, and home as the current folder.
ProgramRun runProgram(const QString& home, const QStringList& arguments);
ProgramRun runProgram(const QString& home, const QString& program, const QStringList& arguments);
// The built program in the environment given (programEnvironment's, with a
// display or a platform added), waiting at most waitMs for its end.
ProgramRun runProgramIn(const QProcessEnvironment& env, const QString& home, const QStringList& arguments,
                        int waitMs = 120000);

// A fresh home whose data folder the program's first start has filled;
// empty when that start failed.
QString startedHome(const QString& hint);

// Writes a saved setup of the given elements, each as "<name>value</name>"
// and a carriage return, into the home's setup library.
using SetupElements = QList<std::pair<const char*, QString>>;
QString writeSavedSetup(const QString& home, const QString& name, const SetupElements& elements);
