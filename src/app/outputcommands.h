#pragma once
// The headless commands that put the results on paper or into a picture (report, graphic).
// They draw on Qt's offscreen platform and so never need a display.

struct CommandLine;

// Runs the command the checked command line names; returns the program's exit status.
int runOutputCommand(int argc, char** argv, const CommandLine& cl);
