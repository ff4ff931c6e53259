/*
 * Turns a caught exception into a number and a text for the user. The type is tested before the
 * message, and 0 means that no number is known. CauseText builds on the other two and gives words
 * even when the exception's own text is blank.
 */
#include "platform/RuntimeErrorNumber.h"

#include "base/FileIO.h"
#include "platform/MasterValue.h"
#include "platform/dao.h"

#include <new>

int ErrorNumber(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const dao::Error*>(&e)) return d->Number();
    if (const auto* f = dynamic_cast<const WorkFileError*>(&e)) return f->Number();
    // Matched by type, since the text of a bad_alloc differs between standard libraries.
    if (dynamic_cast<const std::bad_alloc*>(&e)) return 7;
    const std::string text = e.what();
    if (text == RuntimeError::InvalidArgument) return 5;
    if (text == RuntimeError::Overflow) return 6;
    if (text == RuntimeError::OutOfRange) return 9;
    if (text == RuntimeError::DivisionByZero) return 11;
    if (text == RuntimeError::TypeMismatch) return 13;
    if (text == RuntimeError::InvalidUseOfNull) return 94;
    return 0;
}

std::string ErrorText(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "メモリが不足しています。";
    // The database names its tables and fields as a developer knows them.
    if (dynamic_cast<const dao::Error*>(&e)) return MasterErrorWords(e.what());
    return e.what();
}

std::string NumberedErrorText(const std::exception& e)
{
    const int number = ErrorNumber(e);
    return number == 0 ? ErrorText(e) : std::to_string(number) + ":" + ErrorText(e);
}

std::string CauseText(const std::exception& e)
{
    std::string text = ErrorText(e);
    if (text.find_first_not_of(" \r\n") != std::string::npos) return text;
    const int number = ErrorNumber(e);
    // A file error without text is raised again from its number to borrow the text that goes with
    // it; if that call returns normally, the general sentence below is used.
    if (dynamic_cast<const WorkFileError*>(&e)) {
        try {
            RaiseFileErrorNumber(number);
        } catch (const WorkFileError& named) {
            return named.what();
        }
    }
    return "予期しないエラーです (" + std::to_string(number) + ")。";
}
