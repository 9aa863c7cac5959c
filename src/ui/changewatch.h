#pragma once
// The change check of the editing forms: a snapshot of what the form edits is taken when
// it opens (or activates), and each check compares the model with it. The snapshot stays
// after a check, so after one real change every later check finds it again.

#include <functional>

template <class T> class ChangeWatch {
  public:
    using Take = std::function<T()>;
    using Differs = std::function<bool(const T& now, const T& before)>;

    explicit ChangeWatch(
        Take take, Differs differs = [](const T& a, const T& b) { return a != b; })
        : take_(std::move(take)), differs_(std::move(differs)) {}

    void snapshot() { snapshot_ = take_(); }
    // True when the model differs from the snapshot.
    bool changed() const { return differs_(take_(), snapshot_); }

  private:
    Take take_;
    Differs differs_;
    T snapshot_{};
};
