#pragma once
// The headless commands that put the results on paper or into a picture (usage texts in
// commandline.h). They draw on Qt's offscreen platform and so never need a display.

// True when argv names one of these commands.
bool isOutputCommand(int argc, char** argv);
// Runs it; returns the program's exit status.
int runOutputCommand(int argc, char** argv);
