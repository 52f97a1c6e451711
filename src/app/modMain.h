#pragma once
// The entry point and the start-up routine, run once per process and again on every reload.

#include <QString>

// The program's entry: prepares the application object and runs main_routine.
int Main(int argc, char** argv);

void main_routine();
void initialiseGlobalVars();
void handleUnhideMode(const QString& commandLine);
void checkFirstTime();
void configureTimers();
