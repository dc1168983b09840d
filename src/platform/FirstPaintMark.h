#pragma once

class QCoreApplication;

// Start-up benchmarks time a program to the end of its first window paint. When the environment
// variable VARNEL_FIRST_PAINT_MARK names a file, "painted" is written to it once the first paint of
// a window is done; otherwise nothing is installed.
void MarkFirstPaintIfAsked(QCoreApplication& app);
