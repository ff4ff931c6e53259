#pragma once
// A forked child holding copies of every descriptor this process has open,
// until released: as a child does before its exec, or a reader of
// /proc/<pid>/fd for a moment. No sleeps: the child waits on a pipe.
#include <sys/wait.h>
#include <unistd.h>

class DescriptorsHeldElsewhere {
public:
    DescriptorsHeldElsewhere()
    {
        int release[2];
        if (pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(release[1]);
            char c = 0;
            (void)!read(release[0], &c, 1);
            _exit(0);
        }
        close(release[0]);
        if (pid_ < 0) {
            close(release[1]);
            return;
        }
        release_ = release[1];
    }
    ~DescriptorsHeldElsewhere() { Release(); }
    DescriptorsHeldElsewhere(const DescriptorsHeldElsewhere&) = delete;
    DescriptorsHeldElsewhere& operator=(const DescriptorsHeldElsewhere&) = delete;

    bool Holding() const { return pid_ > 0; }

    // Lets the child end and waits until it has.
    void Release()
    {
        if (pid_ <= 0) return;
        close(release_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
};
