#pragma once
// For Qt Test programs: a box the script does not answer fails the running test function.
#include <QtTest>

#include "support/Fakes.h"

inline void FailQtTestOnUnscriptedPrompts(FakePrompts& prompts)
{
    prompts.onUnscripted = [](const std::string& message) {
        QTest::qFail(message.c_str(), __FILE__, __LINE__);
    };
}
