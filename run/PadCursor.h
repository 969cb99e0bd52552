#pragma once
// A cursor over a short list of entries moved by the pad's directions: it stops at either end.
namespace corvane {

class PadCursor {
public:
    explicit PadCursor(int count) : count_(count) {}
    int Pos() const { return pos_; }
    int Count() const { return count_; }
    // Moves by step, not past either end; whether it moved.
    bool Move(int step) {
        const int next = pos_ + step;
        if (next < 0 || next >= count_)
            return false;
        pos_ = next;
        return true;
    }
    void Set(int pos) { pos_ = pos < 0 ? 0 : (pos >= count_ ? count_ - 1 : pos); }

private:
    int count_;
    int pos_ = 0;
};

} // namespace corvane
