#pragma once
// The number and text under which a failure is shown to the user, as the
// original runtime numbered its errors ("number:text" in error messages).
#include <exception>
#include <string>

// The error's number as the runtime numbered it; 0 when it has none.
int ErrorNumber(const std::exception& e);
// The error's text as it is shown.
std::string ErrorText(const std::exception& e);
// "number:text", or the text alone for an error the runtime never numbered
// (a file our own checks refuse), as the failure boxes show it.
std::string NumberedErrorText(const std::exception& e);
// What went wrong, in words: the error's own text (a file our checks refuse
// names the file and the run that makes it again), or for a file error
// raised without one, the words of its number. No number is shown.
std::string CauseText(const std::exception& e);
