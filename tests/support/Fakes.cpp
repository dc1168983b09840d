/*
 * Scripted answers and recorded calls stand in for the platform. Each box or dialog is first added
 * to `calls`, then takes its answer from the front of a queue: `answers` for message boxes,
 * `inputs` for input boxes and file dialogs together, so those must be scripted in the order they
 * open. An empty queue goes to `unscripted`, and the caller gets a fallback answer. The clock's
 * time is `ms`, which Sleep advances and Now reads.
 */
#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// Hands out one shared context by reference. A FakePlatform copies it when it is built, so later
// changes reach only the fakes built after them.
AppContext& SuiteAppContext()
{
    static AppContext suite;
    return suite;
}

void FakePrompts::ReportUnscriptedPrompt(const std::string& message)
{
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        // A non-fatal failure: the test goes on and the box still gets its fallback answer.
        ADD_FAILURE() << message;
        return;
    }
    // Outside a GoogleTest test nothing else would notice.
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}

void FakePrompts::unscripted(const PromptCall& call)
{
    if (onUnscripted)
        onUnscripted("unscripted " + call.kind + ": \"" + call.text + "\"");
}

int FakePrompts::MsgBox(const ScreenText& screen, MsgButtons buttons, MsgIcon icon, const ScreenText& title)
{
    const std::string text = LogText(screen);
    calls.push_back({"msgbox", text, buttons, icon, LogText(title), {}, {}, screen});
    // The hook runs before the queue is looked at, so it can still script the answer to this very
    // box.
    if (whileOpen)
        whileOpen(text);
    if (answers.empty()) {
        unscripted(calls.back());
        return buttons == MsgButtons::OkCancel || buttons == MsgButtons::YesNoCancel ? vbCancel
               : buttons == MsgButtons::YesNo                                      ? vbNo
                                                                                   : vbOK;
    }
    int a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> FakePrompts::nextInput(const PromptCall& call)
{
    if (inputs.empty()) {
        unscripted(call);
        return std::nullopt;
    }
    // A scripted none returns the same value as an empty queue, but without a report.
    auto v = inputs.front().value;
    inputs.pop_front();
    return v;
}

std::optional<std::string> FakePrompts::InputBox(const std::string& prompt, const std::string& title,
                                                 const std::string&)
{
    calls.push_back({"input", prompt, MsgButtons::OkCancel, MsgIcon::None, title});
    return nextInput(calls.back());
}

std::optional<Path> FakePrompts::nextFile(const PromptCall& call)
{
    const std::optional<std::string> chosen = nextInput(call);
    return chosen ? std::optional<Path>(Path(*chosen)) : std::nullopt;
}

std::optional<Path> FakePrompts::OpenFileDialog(const std::string& title, const std::string& filter,
                                                const Path& initialDir, const Path& fileName)
{
    calls.push_back({"open", fileName.Bytes(), MsgButtons::OkCancel, MsgIcon::None, title, filter, initialDir.Bytes()});
    return nextFile(calls.back());
}

std::optional<Path> FakePrompts::SaveFileDialog(const std::string& title, const std::string& filter,
                                                const Path& initialDir, const Path& fileName)
{
    calls.push_back({"save", fileName.Bytes(), MsgButtons::OkCancel, MsgIcon::None, title, filter, initialDir.Bytes()});
    return nextFile(calls.back());
}

std::vector<std::string> FakePrompts::boxTexts() const
{
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.kind == "msgbox")
            out.push_back(c.text);
    return out;
}

void VirtualClock::DoEvents()
{
    ++doEventsCalls;
    if (onDoEvents)
        onDoEvents();
}

void VirtualClock::Sleep(int n)
{
    // Time moves first, so the hook sees the clock as it stands after the sleep.
    ms += n;
    if (onSleep)
        onSleep(n);
}

void VirtualClock::ShowBusyPointer()
{
    busyPointer = true;
    pointerLog.push_back("busy");
}

void VirtualClock::RestorePointer()
{
    busyPointer = false;
    pointerLog.push_back("restore");
}

LocalDateTime VirtualClock::Now() const
{
    // Whole seconds of virtual time added to the start, carried no further than the hour.
    LocalDateTime t = start;
    // Start 09:30:00 with `ms` at 5400000 gives 34200 + 5400 = 39600 seconds, so 11:00:00. Past
    // midnight the hour starts again at 0 and the date stays.
    std::int64_t secs = t.second + 60 * (t.minute + 60 * std::int64_t(t.hour)) + ms / 1000;
    t.second = int(secs % 60);
    t.minute = int(secs / 60 % 60);
    t.hour = int(secs / 3600 % 24);
    return t;
}

std::optional<DriveFacts> FakeSystem::Drive(const Path& path) const
{
    // The interface's method is const, so noting the query needs the cast; the object itself must
    // not be declared const.
    const_cast<FakeSystem*>(this)->driveQueries.push_back(path.Bytes());
    return drive;
}

std::vector<std::string> RecordingOutput::texts() const
{
    std::vector<std::string> out;
    for (const auto& l : lines)
        out.push_back(l.text);
    return out;
}
