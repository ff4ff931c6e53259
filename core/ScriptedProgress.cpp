#include "core/ScriptedProgress.h"

std::vector<std::string> ScriptedProgress::Texts(Kind kind) const
{
    std::vector<std::string> texts;
    for (const Call& call : calls_)
        if (call.kind == kind) texts.push_back(call.text);
    return texts;
}

void ScriptedProgress::SetMessageTitle(const std::string& text)
{
    title_ = text;
    calls_.push_back({Kind::Title, text});
}

void ScriptedProgress::SetMessage(const std::string& text)
{
    message_ = text;
    calls_.push_back({Kind::Message, text});
}

void ScriptedProgress::DrawGauge(int16_t maximum, int16_t& position)
{
    calls_.push_back({Kind::Gauge, {}, maximum, position});
    ++gauges_;
    AdvanceGaugePosition(position);
}

bool ScriptedProgress::StopStatus()
{
    ++polls_;
    if (events_) events_();
    return (stopAt_ > 0 && gauges_ >= stopAt_) || (stopAtPoll_ > 0 && polls_ >= stopAtPoll_);
}
