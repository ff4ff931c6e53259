#pragma once
// The progress dialog as an engine sees it: the phase title, the item being
// worked on, the percentage bar, and the user's request to stop. The window
// side implements it; tests pass ScriptedProgress. Engines reach it only
// through these members, so any program can drive a run without a window.
#include <cstdint>
#include <string>

class CalcProgress {
public:
    virtual ~CalcProgress() = default;

    // Setting either text shows it at once, without waiting for the event queue.
    virtual std::string MessageTitle() const = 0;
    virtual void SetMessageTitle(const std::string& text) = 0;
    virtual std::string Message() const = 0;
    virtual void SetMessage(const std::string& text) = 0;

    // Shows position of maximum on the bar and advances position by one, also
    // when the bar did not change. A position of 32767 cannot advance: VrkError
    // with the runtime's overflow text, which the engine's own handling receives.
    virtual void DrawGauge(int16_t maximum, int16_t& position) = 0;

    // Lets pending window events run first (the stop button is served there),
    // then tells whether the user has confirmed a stop.
    virtual bool StopStatus() = 0;

    // An engine that shows its own refusal of the run's inputs and returns
    // False marks it here, so that the run's frame leaves the stage undone
    // (a refusal raised as an error counts so anyway; a stop or a No to a
    // question does not).
    void NoteRefused() { refused_ = true; }
    bool Refused() const { return refused_; }

private:
    bool refused_ = false;
};

// What the bar shows for position of maximum on a bar of `width` pixels: the
// truncated percentage and the filled width; a position at or past the
// maximum (or a maximum of 0 or less) is 100 % and the whole width.
struct GaugeFill {
    int Percent = 0;
    int Width = 0;
    bool operator==(const GaugeFill&) const = default;
};
GaugeFill GaugeFillFor(int16_t maximum, int16_t position, int width);

// Adds one to a gauge position; at 32767 raises the runtime's overflow error.
void AdvanceGaugePosition(int16_t& position);

// The progress of work done without a dialog of its own (the print
// preview's pages, a check that reads the catalogue): it shows no text and
// is never stopped.
class NoProgressDialog : public CalcProgress {
public:
    std::string MessageTitle() const override { return {}; }
    void SetMessageTitle(const std::string&) override {}
    std::string Message() const override { return {}; }
    void SetMessage(const std::string&) override {}
    void DrawGauge(int16_t, int16_t& position) override { AdvanceGaugePosition(position); }
    bool StopStatus() override { return false; }
};
