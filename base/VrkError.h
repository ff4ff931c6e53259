#pragma once
// The error every layer below the windows raises; its text is shown to the user as is.
#include <stdexcept>
#include <string>

class VrkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The texts of the run-time errors the original runtime raised by itself.
namespace RuntimeError {
inline const char* const InvalidArgument = "プロシージャの呼び出し、または引数が不正です。";
inline const char* const Overflow = "オーバーフローしました。";
inline const char* const DivisionByZero = "0 で除算しました。";
inline const char* const OutOfRange = "インデックスが有効範囲にありません。";
inline const char* const TypeMismatch = "型が一致しません。";
inline const char* const InvalidUseOfNull = "Null の使い方が不正です。";
}  // namespace RuntimeError
