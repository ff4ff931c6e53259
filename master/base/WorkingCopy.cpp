#include "master/base/WorkingCopy.h"

#include "platform/MasterValue.h"

#include "base/VrkError.h"
#include "core/modFileMaster.h"
#include "master/base/modVrkMasterUtility.h"
#include "platform/MessageService.h"

#include <ctime>

namespace vrkm {

namespace {

const char* const kAccessTail = "他のｱﾌﾟﾘｹｰｼｮﾝが使用している場合は先に終了してください。";

// Clears the status text however the step ends.
class StatusText {
public:
    explicit StatusText(const char* text) { Messages().SetStatusMessage(text, 0, false); }
    ~StatusText() { Messages().SetStatusMessage("", 0, false); }
};

}  // namespace

WorkingCopy::WorkingCopy(std::string masterDir, WorkingCopyFiles& files) : dir_(std::move(masterDir)), files_(files)
{
}

WorkingCopy::~WorkingCopy() = default;

std::string WorkingCopy::KeptCopyName() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return dir_ + "Vrk33." + stamp + ".~db";
}

bool WorkingCopy::KeepCopy(std::string& message, bool thisSession)
{
    std::string kept = KeptCopyName();
    for (int n = 2;; ++n) {
        try {
            files_.RenameNoReplace(CopyPath(), kept);
            break;
        } catch (const VrkError& e) {
            // Two copies kept within one second: the later one gets a number.
            if (n < 100 && files_.Stamp(kept)) {
                kept = KeptCopyName();
                kept.insert(kept.size() - 4, "-" + std::to_string(n));
                continue;
            }
            message = CopyPath() + " にアクセスできません。\r\n\r\n" + e.what() + "\r\n\r\n" + kAccessTail;
            return false;
        }
    }
    // A journal that the engine could not apply belongs to the kept copy and
    // must never meet the next copy.
    const std::string journal = CopyPath() + "-journal";
    if (files_.Stamp(journal)) {
        try {
            files_.RenameNoReplace(journal, kept + "-journal");
        } catch (const VrkError&) {
        }
    }
    try {
        files_.SyncFolder(dir_);
    } catch (const VrkError&) {
    }
    // Said of the edits as the user knows them: an earlier session's, or the
    // ones just made and not written back.
    MasterMsgBox(kept + "\r\n\r\n" +
                     (thisSession ? "今回のマスターメンテナンスの変更は書き戻さずに、このファイルに残しました。"
                                  : "前回のマスターメンテナンスで書き戻されなかった変更を、このファイルに残しました。"),
                 vb::vbInformation);
    return true;
}

bool WorkingCopy::Open(std::string& message)
{
    StatusText status("マスターデータファイルを開いています...");
    message.clear();
    // The copy belongs to this program until it ends; another maintenance
    // program on the same folder would delete or overwrite it.
    try {
        copyHold_.Take(CopyPath(), true);
    } catch (const dao::Error& e) {
        // In use is one cause; a folder that cannot be written is another,
        // and its own text says so.
        message = CopyPath() + " にアクセスできません。\r\n\r\n" +
                  (e.Number() == dao::errFileInUse ? std::string(kAccessTail) : std::string(e.what()));
        return false;
    }
    auto fail = [&](std::string text) {
        message = std::move(text);
        copyHold_.Release();
        return false;
    };

    // The master stays put while it is checked and copied.
    dao::FileHold masterHold;
    try {
        masterHold.Take(MasterPath(), true);
    } catch (const dao::Error& e) {
        std::string check;
        if (!CheckMasterFile(MasterPath(), check)) return fail(check);
        return fail(e.what());
    }
    std::string check;
    if (!CheckMasterFile(MasterPath(), check)) return fail(check);

    // A copy left by a run that was killed or whose write-back was ignored.
    if (files_.Stamp(CopyPath())) {
        if (CompareMasterDatabases(CopyPath(), MasterPath(), files_)) {
            try {
                files_.Remove(CopyPath());
            } catch (const VrkError&) {
                // The copy below replaces it.
            }
        } else if (std::string kept; !KeepCopy(kept, false)) {
            return fail(kept);
        }
    }
    const std::string temporary = CopyPath() + ".tmp";
    try {
        // A journal of no copy would be applied to the new one.
        files_.Remove(CopyPath() + "-journal");
        files_.CopyFile(MasterPath(), temporary);
        files_.Rename(temporary, CopyPath());
        files_.SyncFolder(dir_);
        masterStamp_ = files_.Stamp(MasterPath());
        copyStamp_ = files_.Stamp(CopyPath());
    } catch (const VrkError& e) {
        try {
            files_.Remove(temporary);
        } catch (const VrkError&) {
        }
        return fail(e.what());
    }
    // What the copy held when made, to tell at the end whether anything was
    // edited; unknown, every difference counts as an edit.
    try {
        copied_ = DigestTables(CopyPath());
    } catch (const dao::Error&) {
        copied_.reset();
    }
    open_ = true;
    return true;
}

WorkingCopy::Step WorkingCopy::AskAccess(const std::string& path, const std::string& error)
{
    const int answer =
        MasterMsgBox(path + " にアクセスできません。\r\n\r\n" + error + "\r\n\r\n" + kAccessTail,
                     vb::vbAbortRetryIgnore + vb::vbCritical + vb::vbDefaultButton2);
    if (answer == vb::vbRetry) return Step::Retry;
    if (answer == vb::vbIgnore) return Step::Ignore;
    return Step::Abort;
}

void WorkingCopy::Finish()
{
    open_ = false;
    masterStamp_.reset();
    copyStamp_.reset();
    copied_.reset();
    copyHold_.Release();
}

bool WorkingCopy::RemoveCopy()
{
    for (;;) {
        try {
            files_.Remove(CopyPath());
            return true;
        } catch (const VrkError& e) {
            const Step step = AskAccess(CopyPath(), e.what());
            if (step == Step::Abort) return false;
            if (step == Step::Ignore) return true;  // the next start deletes it after comparing
        }
    }
}

bool WorkingCopy::CopyEdited()
{
    if (!copied_) return true;
    const auto now = files_.Stamp(CopyPath());
    if (now && copyStamp_ && *now == *copyStamp_) return false;
    try {
        return !ChangedTables(*copied_, DigestTables(CopyPath())).empty();
    } catch (const dao::Error&) {
        return true;
    }
}

bool WorkingCopy::WriteBack()
{
    if (!open_) return true;
    BusyCursor busy;
    StatusText status("マスターデータファイルを閉じています...");

    // A copy with no edit is never written back: the master may have been
    // changed by another program since, and that change stays.
    if (!CopyEdited() || CompareMasterDatabases(CopyPath(), MasterPath(), files_)) {
        if (!RemoveCopy()) return false;
        Finish();
        return true;
    }

    // The master is replaced only while nobody else has it open.
    dao::FileHold masterHold;
    for (;;) {
        try {
            masterHold.Take(MasterPath(), true);
            break;
        } catch (const dao::Error& e) {
            const Step step = AskAccess(MasterPath(), e.what());
            if (step == Step::Abort) return false;
            if (step == Step::Ignore) {
                // The copy stays; the next start keeps it under a dated name.
                Finish();
                return true;
            }
        }
    }

    // Another program (the patch tool) may have changed the master meanwhile.
    const auto now = files_.Stamp(MasterPath());
    bool changedMeanwhile = now && masterStamp_ && !(*now == *masterStamp_);
    std::string names;
    if (changedMeanwhile && copied_) {
        try {
            // Named by what they hold, as the windows call it; one name for the tables of one window.
            for (const std::string& table : ChangedTables(*copied_, DigestTables(MasterPath()))) {
                const std::string words = MasterTableWords(table);
                if (names.find(words) == std::string::npos) names += (names.empty() ? "" : "、") + words;
            }
            changedMeanwhile = !names.empty();  // touched, but holding what was copied
        } catch (const dao::Error&) {
        }
    }
    if (changedMeanwhile) {
        // Overwriting undoes the other program's change: the question names
        // what would be lost, and No is the default.
        const int answer = MasterMsgBox(
            MasterPath() + "\r\n\r\n" + "マスターメンテナンスの開始後に他のプログラムがこのファイルを変更しました。上書きしますか?" +
                (names.empty() ? std::string() : "\r\n\r\n変更されたデータ: " + names),
            vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
        if (answer != vb::vbYes) {
            masterHold.Release();
            if (std::string message; !KeepCopy(message, true)) MasterMsgBox(message, vb::vbCritical);
            Finish();
            return true;
        }
    }

    for (;;) {
        try {
            files_.SyncFile(CopyPath());
            files_.Rename(CopyPath(), MasterPath());
            break;
        } catch (const VrkError& e) {
            const Step step = AskAccess(MasterPath(), e.what());
            if (step == Step::Abort) return false;
            if (step == Step::Ignore) {
                Finish();
                return true;
            }
        }
    }
    try {
        files_.SyncFolder(dir_);
    } catch (const VrkError&) {
        // The rename has happened; a folder that cannot be flushed keeps it
        // as far as the system does.
    }
    Finish();
    return true;
}

}  // namespace vrkm
