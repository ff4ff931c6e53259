#pragma once
// A progress dialog for tests of engines and run frames: it records every text
// and gauge call in order and can answer a stop from the k-th gauge call on.
// Plain C++, so the tests of every engine can use it.
#include "core/CalcProgress.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ScriptedProgress : public CalcProgress {
public:
    enum class Kind { Title, Message, Gauge };
    struct Call {
        Kind kind;
        std::string text;     // Title, Message
        int16_t maximum = 0;  // Gauge: the maximum and the position before the call
        int16_t position = 0;
    };

    // StopStatus answers True once `gaugeCall` (counted from 1) gauge calls
    // were made; 0 never stops.
    void StopAtGauge(int gaugeCall) { stopAt_ = gaugeCall; }
    // StopStatus answers True from its `poll`-th call (counted from 1) on,
    // for engines that only look at the stop; 0 never stops.
    void StopAtPoll(int poll) { stopAtPoll_ = poll; }
    // Runs at every StopStatus, as pending events would.
    void OnEvents(std::function<void()> events) { events_ = std::move(events); }

    const std::vector<Call>& Calls() const { return calls_; }
    // The gauge calls made, and the texts set (titles and messages), in order.
    int GaugeCalls() const { return gauges_; }
    int StopPolls() const { return polls_; }
    std::vector<std::string> Texts(Kind kind) const;

    std::string MessageTitle() const override { return title_; }
    void SetMessageTitle(const std::string& text) override;
    std::string Message() const override { return message_; }
    void SetMessage(const std::string& text) override;
    void DrawGauge(int16_t maximum, int16_t& position) override;
    bool StopStatus() override;

private:
    std::vector<Call> calls_;
    std::string title_;
    std::string message_;
    std::function<void()> events_;
    int stopAt_ = 0;
    int stopAtPoll_ = 0;
    int gauges_ = 0;
    int polls_ = 0;
};
