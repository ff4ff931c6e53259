#include "core/SteadyReads.h"

#include "core/CalcProgress.h"
#include "core/modFileMaster.h"

SteadyReads*& SteadyReads::Current()
{
    thread_local SteadyReads* current = nullptr;
    return current;
}

SteadyReads::SteadyReads()
{
    if (Current()) return;
    Current() = this;
    keeps_ = true;
    try {
        master_ = OpenMaster();
    } catch (const std::exception&) {
        // A master that cannot be opened is named by the check that opens it.
    }
}

SteadyReads::SteadyReads(Call)
{
    if (Current()) return;
    Current() = this;
    keeps_ = true;
}

SteadyReads::~SteadyReads()
{
    if (keeps_) Current() = nullptr;
}

CalcProgress* SteadyReads::Watch(CalcProgress* progress)
{
    SteadyReads* s = Current();
    if (!s) return nullptr;
    CalcProgress* const before = s->watched_;
    s->watched_ = progress;
    return before;
}

void SteadyReads::LookAtStop()
{
    SteadyReads* s = Current();
    if (s && s->watched_ && s->watched_->StopStatus()) throw RunStopped{};
}

void SteadyReads::Forget()
{
    if (SteadyReads* s = Current()) s->kept_.clear();
}
