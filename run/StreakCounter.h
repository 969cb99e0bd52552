#pragma once
// A count of events that follow one another closely: an event less than `window` seconds after the previous
// one adds one, any other starts the count again at 1. The kill streak, the air-hit combo and the scenery
// combo are each one of these.
namespace corvane {

class StreakCounter {
public:
    // last: the time of the "previous" event before any happened; far in the past starts at 1.
    explicit StreakCounter(double window, int count = 1, double last = -1000)
        : window_(window), count_(count), last_(last) {}

    // The count as an event at game time `now` makes it.
    int Count(double now) {
        count_ = now - last_ < window_ ? count_ + 1 : 1;
        last_ = now;
        return count_;
    }
    int Current() const { return count_; }
    double Last() const { return last_; }
    void SetCurrent(int count) { count_ = count; }
    void SetLast(double time) { last_ = time; }

private:
    friend class GameManager; // publishes the design's field names

    double window_;
    int count_;
    double last_;
};

} // namespace corvane
