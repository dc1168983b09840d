/*
 * Records console actions as a list of steps and plays them back on a line. The building methods
 * return the script itself, so calls can be chained, and nothing is sent until RunScript walks the
 * steps in order. Because a script is plain data, Sends can list its bytes without a line.
 */
#include "devtools/ConsoleLine.h"

ConsoleScript& ConsoleScript::Send(std::string bytes)
{
    steps_.push_back({ConsoleStep::Kind::Send, std::move(bytes)});
    return *this;
}

ConsoleScript& ConsoleScript::Log(std::string line)
{
    steps_.push_back({ConsoleStep::Kind::Log, std::move(line)});
    return *this;
}

ConsoleScript& ConsoleScript::Dump(std::string text)
{
    steps_.push_back({ConsoleStep::Kind::Dump, std::move(text)});
    return *this;
}

ConsoleScript& ConsoleScript::Pause(int ms)
{
    steps_.push_back({ConsoleStep::Kind::Pause, {}, ms});
    return *this;
}

ConsoleScript& ConsoleScript::Yield(int times)
{
    // Adds one step per yield, so RunScript can stop between them; zero or a negative count adds
    // none.
    for (int i = 0; i < times; ++i)
        steps_.push_back({ConsoleStep::Kind::Yield, {}});
    return *this;
}

ConsoleScript& ConsoleScript::Append(const ConsoleScript& other)
{
    steps_.insert(steps_.end(), other.steps_.begin(), other.steps_.end());
    return *this;
}

std::vector<std::string> ConsoleScript::Sends() const
{
    std::vector<std::string> out;
    for (const auto& s : steps_)
        if (s.kind == ConsoleStep::Kind::Send)
            out.push_back(s.text);
    return out;
}

void RunScript(ConsoleLine& line, const ConsoleScript& script)
{
    for (const auto& s : script.Steps()) {
        // A long run (a sample file at a second a line) must not hold up the closing window.
        if (line.Closing())
            return;
        switch (s.kind) {
        case ConsoleStep::Kind::Send:
            // The steps after a failed send would only fail again, each with its box.
            if (!line.Send(s.text))
                return;
            break;
        case ConsoleStep::Kind::Log: line.Log(s.text); break;
        case ConsoleStep::Kind::Dump: line.Dump(s.text); break;
        case ConsoleStep::Kind::Pause: line.Pause(s.ms); break;
        case ConsoleStep::Kind::Yield: line.Yield(); break;
        }
    }
}

const ConsoleButton* FindButton(const std::vector<ConsoleButton>& buttons, const std::string& control)
{
    // The first match wins. The pointer refers into the caller's vector and is valid only while
    // that vector lives unchanged.
    for (const auto& b : buttons)
        if (b.control == control)
            return &b;
    return nullptr;
}
