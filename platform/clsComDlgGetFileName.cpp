#include "platform/clsComDlgGetFileName.h"

#include "base/cp932.h"

namespace {

// Cuts UTF-8 text to at most n Shift-JIS bytes without splitting a character.
std::string CutSjisBytes(const std::string& text, int n)
{
    int bytes = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t len = 1;
        int width = cp932::CharByteWidth(text, pos, &len);
        if (bytes + width > n) break;
        bytes += width;
        pos += len;
    }
    return text.substr(0, pos);
}

std::string NameWithoutFolder(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void clsComDlgGetFileName::SetFileName(const std::string& name)
{
    fileName_ = CutSjisBytes(name, kMaxFileName);
}

bool clsComDlgGetFileName::Show(bool save, WindowHandle owner)
{
    FileDialogRequest request;
    request.save = save;
    request.owner = owner;
    request.title = dialogTitle_;
    request.filter = filter_;
    request.filterIndex = static_cast<int>(filterIndex_);
    request.initDir = initDir_;
    request.defaultExt = defaultExt_;
    request.fileName = fileName_;
    request.flags = flags_;
    std::optional<FileDialogResult> result = Messages().FileDialog(request);
    if (!result || result->fileName.empty()) return false;
    // A chosen path longer than the name buffer cannot be handed back whole;
    // cut, it would name another file, so the dialog counts as failed.
    if (static_cast<int>(cp932::ToSjis(result->fileName).size()) > kMaxFileName) return false;
    SetFileName(result->fileName);
    fileTitle_ = NameWithoutFolder(fileName_);
    filterIndex_ = result->filterIndex;
    flags_ = result->flags;
    return true;
}
