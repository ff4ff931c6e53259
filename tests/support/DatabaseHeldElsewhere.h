#pragma once
// Another process that opens a database and holds it until released, for
// tests of the interlock between programs. No sleeps: the two sides talk
// through pipes.
#include "platform/dao.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>

class DatabaseHeldElsewhere {
public:
    DatabaseHeldElsewhere(const std::string& path, bool exclusive, bool readOnly)
    {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            char c = 'e';
            try {
                dao::Database db(path, exclusive, readOnly);
                c = 'k';
                (void)!write(ready[1], &c, 1);
                (void)!read(release[0], &c, 1);
                db.Close();
            } catch (...) {
                (void)!write(ready[1], &c, 1);
            }
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char c = 0;
        holding_ = read(ready[0], &c, 1) == 1 && c == 'k';
        close(ready[0]);
    }
    ~DatabaseHeldElsewhere() { Release(); }
    DatabaseHeldElsewhere(const DatabaseHeldElsewhere&) = delete;
    DatabaseHeldElsewhere& operator=(const DatabaseHeldElsewhere&) = delete;

    // True once the other process has the database open.
    bool Holding() const { return holding_; }

    // Lets the other process close the database and waits until it has ended.
    void Release()
    {
        if (pid_ <= 0) return;
        close(release_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        holding_ = false;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};
