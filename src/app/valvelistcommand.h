#pragma once
// kalvex valves IN.kx -o OUT.pdf: the valve setting list on paper, drawn on Qt's offscreen
// platform (never a display); the other forms of the list are in resultcommands.h.

struct CommandLine;

// Runs on the checked command line; the exit status.
int runValveListPdf(int argc, char** argv, const CommandLine& cl);
