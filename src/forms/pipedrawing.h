#pragma once
// The main window's background: a calm line drawing of a heating circuit, a duct run and
// the three cross-section forms, in light blue on white. It leaves the places of the
// summary panel and the titles free.

class QPainter;

// Paints onto a 784 x 541 area (pixels at 96 dpi).
void paintPipeDrawing(QPainter& p);
