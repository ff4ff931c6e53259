#pragma once
// Which sign picture the status bar shows for a message-box style.

enum StatusPicture : int {
    kPictureBlank = 2001,
    kPictureError = 2002,
    kPictureQuestion = 2003,
    kPictureWarning = 2004,
    kPictureInformation = 2005,
};

// 48 (both the error and the question bit) is the warning, then 16 error,
// 32 question, anything else information. Only meaningful for a style other than 0.
inline StatusPicture StatusSignPicture(int style)
{
    if ((style & 48) == 48) return kPictureWarning;
    if ((style & 16) == 16) return kPictureError;
    if ((style & 32) == 32) return kPictureQuestion;
    return kPictureInformation;
}
