#pragma once
// Where F1 and "&Handbuch..." lead: the text help window for a text file, the picture
// window for a picture.

#include "ui/windows.h"

Windows::HelpRouting helpRouting();
