// One maintenance session without windows: make the working copy, store one
// coefficient as an editor does, write back. Usage:
//   vrkm_kill_helper <MasterDir> <kill at step> <coefficient ID> <value>
// The process sends itself SIGKILL at the given step (counted from 0 over the
// session's points: before and after every file step, inside the copy of the
// master, and around the editor's store); a negative step runs to the end and
// prints the number of steps. Exit 2: the opening failed; 3: the write-back
// was abandoned.
#include "core/modGlobal.h"
#include "master/base/WorkingCopy.h"
#include "platform/dao.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

class KillingFiles : public vrkm::WorkingCopyFiles {
public:
    explicit KillingFiles(int killAt) : killAt_(killAt) {}
    int Count() const { return count_; }

    void Point()
    {
        if (count_++ == killAt_) raise(SIGKILL);
    }

    void CopyFile(const std::string& from, const std::string& to) override
    {
        Point();
        if (count_++ == killAt_) {
            // Killed halfway through the copy: half the bytes are there.
            std::ifstream in(from, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (fd >= 0) (void)!::write(fd, bytes.data(), bytes.size() / 2);
            raise(SIGKILL);
        }
        WorkingCopyFiles::CopyFile(from, to);
        Point();
    }
    void SyncFile(const std::string& path) override
    {
        Point();
        WorkingCopyFiles::SyncFile(path);
        Point();
    }
    void Rename(const std::string& from, const std::string& to) override
    {
        Point();
        WorkingCopyFiles::Rename(from, to);
        Point();
    }
    void RenameNoReplace(const std::string& from, const std::string& to) override
    {
        Point();
        WorkingCopyFiles::RenameNoReplace(from, to);
        Point();
    }
    void Remove(const std::string& path) override
    {
        Point();
        WorkingCopyFiles::Remove(path);
        Point();
    }
    void SyncFolder(const std::string& folder) override
    {
        Point();
        WorkingCopyFiles::SyncFolder(folder);
        Point();
    }

private:
    int killAt_;
    int count_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) return 64;
    const std::string dir = argv[1];
    App().AppPath = dir;
    App().MasterDir = dir;
    KillingFiles files(std::atoi(argv[2]));
    const int id = std::atoi(argv[3]);
    const double value = std::atof(argv[4]);

    vrkm::WorkingCopy copy(dir, files);
    std::string message;
    files.Point();
    if (!copy.Open(message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }
    files.Point();
    try {
        // The editor's save: one workspace transaction on the copy.
        dao::BeginTrans();
        dao::Database db(copy.CopyPath(), true, false);
        dao::Recordset rs = db.OpenTable("CalcKeisuu");
        rs.SetIndex("MainKey");
        rs.Seek("=", {id});
        rs.Edit();
        rs.Set("Value", value);
        files.Point();
        rs.Update();
        files.Point();
        rs.Close();
        db.Close();
        files.Point();
        dao::CommitTrans();
        files.Point();
    } catch (const dao::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 4;
    }
    if (!copy.WriteBack()) return 3;
    files.Point();
    std::printf("%d\n", files.Count());
    return 0;
}
