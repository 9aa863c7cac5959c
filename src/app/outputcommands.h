#pragma once
// The headless commands that put the results on paper or into a picture:
//   kalvex report IN.kx -o OUT.pdf|OUT.txt [--detail 1|3|full] [--from N] [--to N]
//                       [--time "dd.mm.yyyy hh:mm"]
//   kalvex graphic IN.kx -o OUT.png|OUT.svg [--zoom Z]
// They draw on Qt's offscreen platform and so never need a display.

// True when argv names one of these commands.
bool isOutputCommand(int argc, char** argv);
// Runs it; returns the program's exit status.
int runOutputCommand(int argc, char** argv);
