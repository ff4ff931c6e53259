#pragma once
// The open and save file dialogs for a window without a dialog control: set
// the properties, call ShowOpen or ShowSave, and on true read FileName and
// FileTitle. The dialogs go through the message service, so tests script them.
#include "platform/MessageService.h"

#include <string>

class clsComDlgGetFileName {
public:
    bool ShowOpen(WindowHandle owner = nullptr) { return Show(false, owner); }
    bool ShowSave(WindowHandle owner = nullptr) { return Show(true, owner); }

    long Flags() const { return flags_; }
    // The hook and template bits (32, 64, 128) are never passed on.
    void SetFlags(long flags) { flags_ = flags & ~(32L | 64L | 128L); }

    const std::string& FileName() const { return fileName_; }
    // The proposed name, cut to 260 bytes of its Shift-JIS form.
    void SetFileName(const std::string& name);
    // The chosen file's name without its folder.
    const std::string& FileTitle() const { return fileTitle_; }

    const std::string& InitDir() const { return initDir_; }
    void SetInitDir(const std::string& dir) { initDir_ = dir; }
    const std::string& DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const std::string& title) { dialogTitle_ = title; }
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::string& ext) { defaultExt_ = ext; }
    // Pairs of display text and pattern separated by "|".
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& filter) { filter_ = filter; }
    long FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(long index) { filterIndex_ = index; }

    // The longest file name the dialog holds, in Shift-JIS bytes.
    static constexpr int kMaxFileName = 260;

private:
    bool Show(bool save, WindowHandle owner);

    long flags_ = 0;
    long filterIndex_ = 0;
    std::string fileName_, fileTitle_, initDir_, dialogTitle_, defaultExt_, filter_;
};
