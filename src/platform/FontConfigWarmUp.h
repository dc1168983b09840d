#pragma once

#include <thread>

// Reading the desktop's font configuration (a few milliseconds of XML) is the first thing the
// window's text measuring needs, and nothing before it does: this reads it on a thread of its own
// while the display connection is being made and start-up takes its first steps. Wait() before
// the first widget is built.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void Wait();

private:
    std::thread reader_;
};
