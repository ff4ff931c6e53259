#pragma once
// The scripted message service with its failures reported to GoogleTest:
//   ScriptedPrompts prompts;
//   prompts.AnswerMsgBox("この行を削除します。", vb::vbYes);
// A prompt nobody scripted, or an answer never used, fails the test.
#include "platform/ScriptedMessages.h"

#include <gtest/gtest.h>

class ScriptedPrompts : public ScriptedMessages {
public:
    ScriptedPrompts() : ScriptedMessages([](const std::string& what) { ADD_FAILURE() << what; }) {}
};
