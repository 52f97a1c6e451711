#pragma once
// Ending the program and rebuilding it inside the running loop.

// Saves the widget's position and ends the process.
void Form_Unload();
// Destroys every window and widget; with endProgram the process then ends.
void unloadAllForms(bool endProgram);
// Destroys everything and runs start-up again, re-reading the settings file.
void reloadWidget();
