// A single-threaded cell that checks its borrows at run time: any number of readers or one writer. A
// conflicting borrow is a programming fault and ends the program loudly instead of corrupting the state.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace brask::app {

template <typename T>
class BorrowCell {
public:
    template <typename... Args>
    explicit BorrowCell(Args&&... args) : value_(std::forward<Args>(args)...) {}
    BorrowCell(const BorrowCell&) = delete;
    BorrowCell& operator=(const BorrowCell&) = delete;

    class Ref {
    public:
        explicit Ref(const BorrowCell& cell) : cell_(&cell) {
            if (cell.writing_) fault("read while it is borrowed for writing");
            ++cell.readers_;
        }
        Ref(const Ref&) = delete;
        Ref& operator=(const Ref&) = delete;
        ~Ref() { --cell_->readers_; }
        const T& operator*() const { return cell_->value_; }
        const T* operator->() const { return &cell_->value_; }

    private:
        const BorrowCell* cell_;
    };

    class RefMut {
    public:
        explicit RefMut(BorrowCell& cell) : cell_(&cell) {
            if (cell.writing_ || cell.readers_ != 0) fault("borrowed for writing while it is borrowed");
            cell.writing_ = true;
        }
        RefMut(const RefMut&) = delete;
        RefMut& operator=(const RefMut&) = delete;
        ~RefMut() { cell_->writing_ = false; }
        T& operator*() const { return cell_->value_; }
        T* operator->() const { return &cell_->value_; }

    private:
        BorrowCell* cell_;
    };

    Ref borrow() const { return Ref(*this); }
    RefMut borrow_mut() { return RefMut(*this); }
    bool borrowed() const { return writing_ || readers_ != 0; }

private:
    [[noreturn]] static void fault(const char* what) {
        std::fprintf(stderr, "internal error: application state %s\n", what);
        std::abort();
    }

    T value_;
    mutable int readers_ = 0;
    bool writing_ = false;
};

} // namespace brask::app
