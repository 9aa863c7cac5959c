#pragma once
// The history of changes to the project: undo and redo, and the one notice every window
// listens to when the project changes.
//
// The history keeps an image of every record as it was at the last step (a strang with
// its sections, a valve slot, the header and basics). Images are shared and never
// changed: a step holds the images before and after of the records it touched, and a
// record nobody touched is the same image in every state, so a step costs about what it
// changed, not a copy of the project. A window changes the project in place as before and
// then says which records it may have touched; the history compares those with their
// images and keeps what differs as one step.

#include "project.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class Session;

// What a change may have touched. A window names as little as it can: the comparison
// costs what it looks at.
struct ChangeScope {
    bool head = false;                       // header texts and basics
    bool valves = false;                     // valve slots 1..6
    qint16 firstStrang = 0, lastStrang = -1; // strangs first..last (none when last < first)
    // Within a single strang only this section and the strang's own slot (0: all).
    qint16 section = 0;

    static ChangeScope everything() { return {true, true, 1, kStrangs, 0}; }
    static ChangeScope headOnly() { return {true, false, 1, 0, 0}; }
    static ChangeScope valveSlots() { return {false, true, 1, 0, 0}; }
    static ChangeScope strang(int i) { return {false, false, qint16(i), qint16(i), 0}; }
    static ChangeScope sectionOf(int i, int j) {
        return {false, false, qint16(i), qint16(i), qint16(j)};
    }
    static ChangeScope allStrangs() { return {false, false, 1, kStrangs, 0}; }
};

// What changed, as the windows hear of it.
struct ChangeNotice {
    enum class Kind : quint8 {
        Edit,  // a step was recorded
        Undo,  // a step was taken back
        Redo,  // a step was done again
        Reset, // another project (new, open, import): everything
        Saved, // nothing in the project changed, but whether it counts as changed did
    };
    Kind kind = Kind::Edit;
    // The window (or other object) that made the change, so that it need not show it
    // again; null for undo, redo and reset.
    const void* source = nullptr;
    bool head = false, valves = false;
    // The strangs whose records changed, as a range (none when last < first).
    qint16 firstStrang = 0, lastStrang = -1;
    // A single section changed within a single strang (0: not known or several).
    qint16 section = 0;

    bool touches(int strang) const { return strang >= firstStrang && strang <= lastStrang; }
    bool structural() const { return lastStrang > firstStrang; }
};

class ChangeHistory : public QObject {
    Q_OBJECT
  public:
    explicit ChangeHistory(Session& s);
    ~ChangeHistory() override;

    // The project now is the start of a new history: nothing to undo, nothing changed.
    void reset();
    // Records what the records in `scope` changed since the last step as one step named
    // `label` ("Löschen Teilstrecke 1.3"). Only a change of an input is a step; results a
    // calculation found are taken into the images without one. True when a step was made.
    bool record(const QString& label, const ChangeScope& scope, const void* source = nullptr);
    // The records in `scope` as they are now count as unchanged: what a window fills in
    // when it shows them (a section's default flow, a table's values) is no step.
    void absorb(const ChangeScope& scope);
    // The project as it is now was saved: undoing back to here counts as unchanged.
    void markSaved();
    // No state of the history is the file's (a recovered copy): nothing undoes back to
    // an unchanged project.
    void markUnsaved();

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < steps_.size(); }
    QString undoLabel() const { return canUndo() ? steps_[index_ - 1].label : QString(); }
    QString redoLabel() const { return canRedo() ? steps_[index_].label : QString(); }
    // False when there was nothing to undo (redo).
    bool undo();
    bool redo();

    // How many steps are kept; the oldest go first.
    void setLimit(std::size_t steps);
    std::size_t limit() const { return limit_; }
    std::size_t size() const { return steps_.size(); }
    // The bytes the kept steps hold beyond the images of the present project.
    std::size_t memoryUse() const;

    // Images, shared between states.
    struct StrangImage;
    using SectionPtr = std::shared_ptr<const Section>;
    using StrangPtr = std::shared_ptr<const StrangImage>;
    struct HeadImage;
    using HeadPtr = std::shared_ptr<const HeadImage>;
    using ValvePtr = std::shared_ptr<const ValveSlot>;

  Q_SIGNALS:
    // The project changed (or whether it counts as changed did): every window that shows
    // project figures shows them again.
    void changed(const ChangeNotice& notice);

  private:
    struct Step {
        QString label;
        std::vector<std::pair<qint16, std::pair<StrangPtr, StrangPtr>>> strangs;
        std::vector<std::pair<qint16, std::pair<ValvePtr, ValvePtr>>> valves;
        std::pair<HeadPtr, HeadPtr> head;
        qint16 section = 0;
    };
    void apply(const Step& step, bool forward);
    // Forgets the oldest steps beyond the limit.
    void dropOldest();
    // The step that brings the images of `scope` to the project as it is, and whether an
    // input changed. The images are taken over.
    Step take(const ChangeScope& scope, bool& inputChanged);
    ChangeNotice noticeOf(const Step& step, ChangeNotice::Kind kind) const;

    Session& s;
    std::array<StrangPtr, kStrangs + 1> strangs_{}; // strang 0 holds the project slot
    std::array<ValvePtr, kValveSlots + 1> valves_{};
    HeadPtr head_;
    std::vector<Step> steps_;
    std::size_t index_ = 0; // steps before it are done, from it on undone
    // The index at which the project was saved; none when that state has left the history.
    static constexpr std::size_t kNone = std::size_t(-1);
    std::size_t saved_ = 0;
    std::size_t limit_ = 1000;
};
